#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <memory>

// Files named by bytes, as the kernel names them, past Qt, which would read
// a name that is no UTF-8 as another.

// Whether the file of the bytes `path` was made to hold `bytes`.
inline bool WriteByteNamed(const QByteArray& path, const QByteArray& bytes) {
    const int handle = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (handle < 0) return false;
    const bool written = write(handle, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return close(handle) == 0 && written;
}

inline QByteArray ReadByteNamed(const QByteArray& path) {
    const int handle = open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (handle < 0) return "(no such file)";
    QByteArray bytes;
    char chunk[4096];
    for (ssize_t count; (count = read(handle, chunk, sizeof chunk)) > 0;)
        bytes.append(chunk, count);
    close(handle);
    return bytes;
}

// The names in the folder, as bytes, sorted; "." and ".." left out.
inline QByteArrayList RawNames(const QByteArray& folder) {
    QByteArrayList names;
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(opendir(folder.constData()), &closedir);
    if (!entries) return {"(no such folder)"};
    while (const dirent* entry = readdir(entries.get())) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..") names << name;
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Removes everything in the folder, whatever bytes name it.
inline void RemoveAllIn(const QByteArray& folder) {
    for (const QByteArray& name : RawNames(folder)) {
        const QByteArray path = folder + '/' + name;
        struct stat entry {};
        if (lstat(path.constData(), &entry) != 0) continue;
        if (S_ISDIR(entry.st_mode)) {
            RemoveAllIn(path);
            rmdir(path.constData());
        } else {
            unlink(path.constData());
        }
    }
}

// A new folder of its own, removed with all it holds, where QTemporaryDir
// would leave every name that is no UTF-8, and the folder with them.
class ByteNamedFolder {
public:
    ByteNamedFolder() {
        QByteArray pattern = QFile::encodeName(QDir::tempPath()) + "/velmara-names-XXXXXX";
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ByteNamedFolder() {
        if (path_.isEmpty()) return;
        RemoveAllIn(path_);
        rmdir(path_.constData());
    }
    ByteNamedFolder(const ByteNamedFolder&) = delete;
    ByteNamedFolder& operator=(const ByteNamedFolder&) = delete;

    // Empty when none could be made.
    const QByteArray& Path() const { return path_; }

private:
    QByteArray path_;
};
