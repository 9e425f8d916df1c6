#pragma once

#include <QByteArray>
#include <QString>

enum class ReplaceResult { Written, NotAFile, Failed };

// Makes the file `name` hold exactly `bytes`. A symbolic link is followed to
// its target. Only a regular file is ever replaced: anything else that
// stands there (a device, a FIFO, a socket, a folder) is left exactly as it
// was and the result is NotAFile. The bytes go to a new file beside the old
// one that takes its place only once all of them are written, so a failure
// leaves an existing file as it was; the new file keeps the old one's
// permissions, and its owner where the process may give it. Where the folder
// lets no new file take the old one's place, the old file is written where
// it is.
ReplaceResult ReplaceFile(const QString& name, const QByteArray& bytes);
