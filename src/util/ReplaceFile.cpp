#include "util/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <tuple>

#include "util/ProtectedLinks.h"

namespace {

// Qt 6.4 commits a file whose buffered flush was cut short (a full disk), so
// the bytes go out unbuffered in one write whose length is checked.
constexpr auto kWriteMode = QIODevice::WriteOnly | QIODevice::Unbuffered;

bool WriteAll(QFileDevice& file, const QByteArray& bytes) {
    return file.write(bytes) == bytes.size();
}

// Only root may give a file to another user; for anyone else the new file
// stays theirs, as it would with any editor. Root without that right (the
// program gives up its capabilities) must not take another user's file over.
bool KeepOwnerAndMode(int handle, const struct stat& old) {
    if (fchown(handle, old.st_uid, old.st_gid) != 0 && (errno != EPERM || geteuid() == 0))
        return false;
    // After the owner, whose change clears the set-id bits.
    return fchmod(handle, old.st_mode & 07777) == 0;
}

// Names tried for the new file before the folder counts as taking none.
constexpr int kNewNameAttempts = 64;

// A file of a name no other has, beside `name` and named after it: its
// handle, or -1. Made by the bytes of the name, which QSaveFile would take
// as text and turn into another name where they are no UTF-8.
int CreateBeside(const QByteArray& name, mode_t mode, QByteArray& created) {
    for (int attempt = 0; attempt < kNewNameAttempts; ++attempt) {
        created = name + '.' + QByteArray::number(QRandomGenerator::system()->generate(), 36);
        const int handle =
            open(created.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, mode);
        if (handle >= 0 || errno != EEXIST) return handle;
    }
    return -1;
}

// The old file, opened for writing where it is.
int OpenInPlace(const QByteArray& name) {
    return open(name.constData(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
}

// What stands where the name leads: a regular file or nothing may be
// written; `refused` says why anything else may not.
struct Target {
    ReplaceResult refused = ReplaceResult::Written;
    QByteArray path;
    bool exists = false;
    struct stat old {};
};

Target FindTarget(const QByteArray& name) {
    Target target;
    // The new file would be made beside no name, in the current folder.
    if (name.isEmpty()) {
        target.refused = ReplaceResult::Failed;
        return target;
    }
    const FollowedName followed = FollowProtectedLinks(name);
    if (followed.status == FollowedName::Status::ForeignLink)
        target.refused = ReplaceResult::ForeignLink;
    else if (followed.status != FollowedName::Status::Followed)
        target.refused = ReplaceResult::Failed;
    if (target.refused != ReplaceResult::Written) return target;
    target.path = followed.path;
    target.exists = stat(target.path.constData(), &target.old) == 0;
    if (target.exists && !S_ISREG(target.old.st_mode)) target.refused = ReplaceResult::NotAFile;
    return target;
}

// A sticky folder (/tmp) lets only the owner of a file, or of the folder,
// put another file in the file's place.
bool StickyFolderKeeps(const QByteArray& path, const struct stat& old) {
    struct stat folder {};
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray parent = slash > 0 ? path.first(slash) : QByteArray("/");
    return stat(parent.constData(), &folder) == 0 && (folder.st_mode & S_ISVTX) &&
           old.st_uid != geteuid() && folder.st_uid != geteuid();
}

enum class NewFile { Written, TakesNoPlace, Failed };

// The bytes go to a new file beside the old one, which takes its place only
// once all of them are written and on the disk.
NewFile WriteNewFile(const QByteArray& name, const QByteArray& bytes, const struct stat* old) {
    QByteArray created;
    // Another user's only once it has their bytes; a new file as any other
    // the user makes.
    const int handle = CreateBeside(name, old ? 0600 : 0666, created);
    if (handle < 0) return NewFile::TakesNoPlace;
    QFile file;
    if (!file.open(handle, kWriteMode, QFileDevice::AutoCloseHandle)) {
        close(handle);
        unlink(created.constData());
        return NewFile::Failed;
    }
    auto removeCreated = qScopeGuard([&created] { unlink(created.constData()); });
    if (!WriteAll(file, bytes) || fdatasync(handle) != 0) return NewFile::Failed;
    if (old && !KeepOwnerAndMode(handle, *old)) return NewFile::TakesNoPlace;
    if (std::rename(created.constData(), name.constData()) != 0) return NewFile::TakesNoPlace;
    removeCreated.dismiss();
    return NewFile::Written;
}

// A sticky folder (/tmp) lets a user write another's file but not put a new
// one in its place. Room for every new byte is taken before the first is
// written, so that a full disk fails the write with the old bytes whole.
bool WriteInPlace(const QByteArray& name, const QByteArray& bytes) {
    const int handle = OpenInPlace(name);
    if (handle < 0) return false;
    QFile file;
    if (!file.open(handle, kWriteMode, QFileDevice::AutoCloseHandle)) {
        close(handle);
        return false;
    }
    struct stat now {};
    if (fstat(handle, &now) != 0 || !S_ISREG(now.st_mode)) return false;
    const off_t size = bytes.size();
    // Only the growth: glibc makes up for a file system without fallocate by
    // writing a zero into each new block, which must not land on old bytes.
    if (size > now.st_size && posix_fallocate(handle, now.st_size, size - now.st_size) != 0) {
        // A reservation cut short may have left the file longer.
        std::ignore = ftruncate(handle, now.st_size);
        return false;
    }
    return WriteAll(file, bytes) && file.resize(size);
}

}  // namespace

ReplaceResult ReplaceFile(const QByteArray& name, const QByteArray& bytes) {
    const Target target = FindTarget(name);
    if (target.refused != ReplaceResult::Written) return target.refused;
    switch (WriteNewFile(target.path, bytes, target.exists ? &target.old : nullptr)) {
        case NewFile::Written:
            return ReplaceResult::Written;
        case NewFile::TakesNoPlace:
            if (target.exists && WriteInPlace(target.path, bytes)) return ReplaceResult::Written;
            break;
        case NewFile::Failed:
            break;
    }
    return ReplaceResult::Failed;
}

ReplaceProbe ProbeReplaceFile(const QByteArray& name) {
    const Target target = FindTarget(name);
    if (target.refused == ReplaceResult::Failed)
        return {ReplaceResult::Failed,
                QString::fromLocal8Bit(std::strerror(name.isEmpty() ? ENOENT : ELOOP))};
    if (target.refused != ReplaceResult::Written) return {target.refused, {}};
    QByteArray created;
    const int handle = CreateBeside(target.path, 0600, created);
    int error = errno;
    if (handle >= 0) {
        const auto remove = qScopeGuard([&] {
            close(handle);
            unlink(created.constData());
        });
        // As the save writes: a full disk fails here, with no old file
        // written in place after it.
        if (write(handle, "", 1) != 1 || fdatasync(handle) != 0)
            return {ReplaceResult::Failed, QString::fromLocal8Bit(std::strerror(errno))};
        if (!target.exists ||
            (KeepOwnerAndMode(handle, target.old) && !StickyFolderKeeps(target.path, target.old)))
            return {ReplaceResult::Written, {}};
        error = EPERM;
    }
    // Where no new file takes the old one's place, the save writes the old one.
    if (target.exists) {
        const int inPlace = OpenInPlace(target.path);
        if (inPlace >= 0) {
            close(inPlace);
            return {ReplaceResult::Written, {}};
        }
        error = errno;
    }
    return {ReplaceResult::Failed, QString::fromLocal8Bit(std::strerror(error))};
}
