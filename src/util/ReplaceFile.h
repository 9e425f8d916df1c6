#pragma once

#include <QByteArray>
#include <QString>

enum class ReplaceResult { Written, NotAFile, ForeignLink, Failed };

// Makes the file `name` hold exactly `bytes`. Symbolic links are followed to
// their target where FollowProtectedLinks follows them; a link it refuses
// leaves everything as it was and the result is ForeignLink. Only a regular
// file is ever replaced: anything else that stands there (a device, a FIFO,
// a socket, a folder) is left exactly as it was and the result is NotAFile.
// The bytes go to a new file beside the old one that takes its place only
// once all of them are written, so a failure leaves an existing file as it
// was; the new file keeps the old one's permissions, and its owner and group
// where the process may set them. Where the folder lets no new file take the old one's place, or
// root may not give the new file the old one's owner, the old file is written where it is, once
// room for all the new bytes is reserved; the old bytes stay whole when that fails.
// The name is bytes, as the kernel has it, and so is the new file's.
ReplaceResult ReplaceFile(const QByteArray& name, const QByteArray& bytes);

struct ReplaceProbe {
    ReplaceResult result;
    QString reason;  // the system's, when the result is Failed
};

// Whether ReplaceFile could write `name` now, found out the way it would
// write it, with nothing that stands there changed: a new file beside the
// old one, with one byte in it, is made and removed again, or where no new
// file could take the old one's place, the old file is opened for writing
// where it is. Written when it could; a full disk, a folder that is missing
// or takes no new file, anything but a regular file, a link it would refuse
// fail here as they would fail the save. Room for more than the one byte is
// not known before the bytes are.
ReplaceProbe ProbeReplaceFile(const QByteArray& name);
