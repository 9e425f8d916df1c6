#pragma once

#include <sys/types.h>

#include <QByteArray>

struct FileStart {
    enum class Status {
        Read,
        // No such file, or a folder on its way that does not exist.
        Missing,
        Folder,
        // Neither a regular file nor a folder: `type` says what it is.
        NotAFile,
        // Behind a symbolic link that FollowProtectedLinks does not follow.
        ForeignLink,
        // The file exists but could not be opened or read.
        Unreadable,
    };
    Status status;
    QByteArray bytes;  // what was read
    mode_t type = 0;   // S_IFIFO, S_IFCHR, S_IFBLK or S_IFSOCK
};

// The first `maxBytes` bytes of the regular file `name`, or all of it when it
// is shorter; its links are followed as FollowProtectedLinks does. Nothing
// but a regular file is ever opened: a FIFO would hold the program until a
// writer comes, a device could feed it without end. The name is bytes, as
// the kernel has it.
FileStart ReadRegularFile(const QByteArray& name, qsizetype maxBytes);
