#include "util/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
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

// Where a save of a name goes: the path with its links followed and what
// stands there now, or why nothing may be written there.
struct Target {
    ReplaceResult refused = ReplaceResult::Written;  // Written: may be written
    QString path;
    bool exists = false;
    struct stat old {};
};

Target FindTarget(const QString& name) {
    const FollowedName followed = FollowProtectedLinks(name);
    Target target;
    if (followed.status == FollowedName::Status::ForeignLink) {
        target.refused = ReplaceResult::ForeignLink;
        return target;
    }
    if (followed.status != FollowedName::Status::Followed) {
        target.refused = ReplaceResult::Failed;
        return target;
    }
    target.path = followed.path;
    target.exists = stat(QFile::encodeName(target.path).constData(), &target.old) == 0;
    if (target.exists && !S_ISREG(target.old.st_mode)) target.refused = ReplaceResult::NotAFile;
    return target;
}

// The old file, opened for writing where it is.
int OpenInPlace(const QString& path) {
    return open(QFile::encodeName(path).constData(),
                O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
}

// A sticky folder lets only the owner of a file, or of the folder, put
// another file in its place; the program holds no capability that would
// let it anyway.
bool StickyFolderKeeps(const QString& path, const struct stat& old) {
    struct stat folder {};
    const QByteArray name = QFile::encodeName(QFileInfo(path).path());
    return stat(name.constData(), &folder) == 0 && (folder.st_mode & S_ISVTX) &&
           old.st_uid != geteuid() && folder.st_uid != geteuid();
}

enum class NewFile { Written, TakesNoPlace, Failed };

// The bytes go to a new file beside the old one, which takes its place only
// once all of them are written.
NewFile WriteNewFile(const QString& name, const QByteArray& bytes, const struct stat* old) {
    QSaveFile file(name);
    if (!file.open(kWriteMode)) return NewFile::TakesNoPlace;
    if (!WriteAll(file, bytes)) return NewFile::Failed;
    if (old && !KeepOwnerAndMode(file.handle(), *old)) return NewFile::TakesNoPlace;
    if (file.commit()) return NewFile::Written;
    return file.error() == QFileDevice::RenameError ? NewFile::TakesNoPlace : NewFile::Failed;
}

// A sticky folder (/tmp) lets a user write another's file but not put a new
// one in its place. Room for every new byte is taken before the first is
// written, so that a full disk fails the write with the old bytes whole.
bool WriteInPlace(const QString& name, const QByteArray& bytes) {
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

ReplaceResult ReplaceFile(const QString& name, const QByteArray& bytes) {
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

ReplaceProbe ProbeReplaceFile(const QString& name) {
    const Target target = FindTarget(name);
    if (target.refused == ReplaceResult::Failed)
        return {ReplaceResult::Failed, QString::fromLocal8Bit(strerror(ELOOP))};
    if (target.refused != ReplaceResult::Written) return {target.refused, {}};
    // Where the new file takes no place, the save writes the old one.
    if (target.exists) {
        const int handle = OpenInPlace(target.path);
        if (handle >= 0) {
            close(handle);
            return {ReplaceResult::Written, {}};
        }
    }
    // Never committed: the new file goes again with the object.
    QSaveFile file(target.path);
    if (!file.open(kWriteMode) || !WriteAll(file, QByteArray(1, '\0')))
        return {ReplaceResult::Failed, file.errorString()};
    if (target.exists && (!KeepOwnerAndMode(file.handle(), target.old) ||
                          StickyFolderKeeps(target.path, target.old)))
        return {ReplaceResult::Failed, QString::fromLocal8Bit(strerror(EPERM))};
    return {ReplaceResult::Written, {}};
}
