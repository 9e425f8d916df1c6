#pragma once

#include <QByteArray>
#include <QString>

// The file name a Load or Save takes from the text of the file-name field: the whole text when it
// names an existing file (a folder is not one), otherwise its first word. Words are separated by
// runs of characters 1..32; a stretch in double quotes belongs to the word, blanks included, and
// loses its quotes. A relative name refers to the current folder.
QString ByteFileName(const QString& fieldText);

struct LoadedBytes {
    enum class Status {
        Loaded,
        // The file holds more than the capacity before its first 1Ah; the first bytes were loaded.
        Truncated,
        // Nothing by that name, a folder, or an empty name.
        NotFound,
        // A FIFO, a device or a socket: left unopened.
        NotAFile,
        // The file exists but could not be opened or read, or a symbolic link on its way is one
        // that the kernel's protected_symlinks rule would not follow; nothing was loaded.
        ReadFailed,
    };
    Status status;
    QByteArray bytes;
};

// The bytes of the file up to its first 1Ah or its end, at most `capacity` of them. The name is
// bytes, as the kernel has it.
LoadedBytes LoadByteFile(const QByteArray& name, qsizetype capacity);
