#include "util/ReplaceFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QSaveFile>
#include <tuple>

namespace {

// Qt 6.4 commits a file whose buffered flush was cut short (a full disk), so
// the bytes go out unbuffered in one write whose length is checked.
constexpr auto kWriteMode = QIODevice::WriteOnly | QIODevice::Unbuffered;

bool WriteAll(QFileDevice& file, const QByteArray& bytes) {
    return file.write(bytes) == bytes.size();
}

// Only root may give a file to another user; for anyone else the new file
// stays theirs, as it would with any editor.
void KeepOwnerAndMode(int handle, const struct stat& old) {
    std::ignore = fchown(handle, old.st_uid, old.st_gid);
    // After the owner, whose change clears the set-id bits.
    fchmod(handle, old.st_mode & 07777);
}

// A sticky folder (/tmp) lets a user write another's file but not put a new
// one in its place.
bool WriteInPlace(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    return file.open(kWriteMode | QIODevice::Truncate) && WriteAll(file, bytes);
}

}  // namespace

ReplaceResult ReplaceFile(const QString& name, const QByteArray& bytes) {
    struct stat old {};
    const bool exists = stat(QFile::encodeName(name).constData(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) return ReplaceResult::NotAFile;
    QSaveFile file(name);
    // A folder where no new file may be made: the old file is written directly.
    file.setDirectWriteFallback(true);
    if (!file.open(kWriteMode) || !WriteAll(file, bytes)) return ReplaceResult::Failed;
    if (exists) KeepOwnerAndMode(file.handle(), old);
    if (file.commit()) return ReplaceResult::Written;
    if (exists && file.error() == QFileDevice::RenameError && WriteInPlace(name, bytes))
        return ReplaceResult::Written;
    return ReplaceResult::Failed;
}
