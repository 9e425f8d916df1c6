#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QByteArrayList>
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
