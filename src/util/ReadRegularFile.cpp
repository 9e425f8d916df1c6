#include "util/ReadRegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

#include "util/ProtectedLinks.h"

namespace {

using Status = FileStart::Status;

constexpr qsizetype kChunk = 1 << 16;

FileStart Classify(const struct stat& entry) {
    if (S_ISDIR(entry.st_mode)) return {Status::Folder, {}};
    return {Status::NotAFile, {}, entry.st_mode & S_IFMT};
}

// Up to `maxBytes`, in chunks, so that a file that says it is empty (as many
// in /proc do) is read whole and a large one takes only what it holds. Room
// for the length the file states, and the byte that shows it ends there, is
// made at once: the bytes are not moved as they grow.
FileStart ReadUpTo(QFile& file, qsizetype maxBytes, qsizetype statedBytes) {
    QByteArray bytes;
    bytes.reserve(qMin(statedBytes + 1, maxBytes));
    for (qsizetype count = -1; count != 0 && bytes.size() < maxBytes;) {
        const qsizetype before = bytes.size();
        bytes.resize(before + qMin(kChunk, maxBytes - before));
        count = file.read(bytes.data() + before, bytes.size() - before);
        if (count < 0) return {Status::Unreadable, {}};
        bytes.truncate(before + count);
    }
    return {Status::Read, bytes};
}

}  // namespace

FileStart ReadRegularFile(const QByteArray& name, qsizetype maxBytes) {
    const FollowedName followed = FollowProtectedLinks(name);
    if (followed.status == FollowedName::Status::ForeignLink) return {Status::ForeignLink, {}};
    if (followed.status != FollowedName::Status::Followed) return {Status::Unreadable, {}};
    const QByteArray& path = followed.path;
    struct stat entry {};
    if (stat(path.constData(), &entry) != 0)
        return {errno == ENOENT || errno == ENOTDIR ? Status::Missing : Status::Unreadable, {}};
    if (!S_ISREG(entry.st_mode)) return Classify(entry);
    // Without waiting, should a FIFO have taken the file's place meanwhile.
    const int handle =
        open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (handle < 0) return {Status::Unreadable, {}};
    QFile file;
    if (!file.open(handle, QIODevice::ReadOnly | QIODevice::Unbuffered,
                   QFileDevice::AutoCloseHandle)) {
        close(handle);
        return {Status::Unreadable, {}};
    }
    if (fstat(handle, &entry) != 0) return {Status::Unreadable, {}};
    if (!S_ISREG(entry.st_mode)) return Classify(entry);
    return ReadUpTo(file, maxBytes, qsizetype(entry.st_size));
}
