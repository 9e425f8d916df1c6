#include "util/ProtectedLinks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QByteArrayList>
#include <climits>
#include <cstdlib>
#include <memory>

namespace {

// As many as the kernel follows in one name before it answers ELOOP.
constexpr int kMaxLinks = 40;

bool MayFollow(const struct stat& link, const struct stat& folder) {
    constexpr mode_t kShared = S_ISVTX | S_IWOTH;
    return (folder.st_mode & kShared) != kShared || link.st_uid == geteuid() ||
           link.st_uid == folder.st_uid;
}

QByteArray Parent(const QByteArray& path) {
    return path.left(qMax(path.lastIndexOf('/'), 0));
}

QByteArrayList Parts(const QByteArray& path) {
    return path.split('/');
}

// The current folder's bytes, which Qt's text of it might not give back;
// "." for one that has no name any more (removed), so that a relative name
// stays relative to it instead of to the root.
QByteArray CurrentFolder() {
    const std::unique_ptr<char, decltype(&std::free)> folder(getcwd(nullptr, 0), &std::free);
    return folder ? QByteArray(folder.get()) : QByteArrayLiteral(".");
}

}  // namespace

FollowedName FollowProtectedLinks(const QByteArray& given) {
    using Status = FollowedName::Status;
    if (given.isEmpty()) return {Status::Followed, given};
    // Empty for the root folder, so that each part adds "/part".
    QByteArray done = given.startsWith('/') ? QByteArray() : CurrentFolder();
    if (done == "/") done.clear();
    QByteArrayList rest = Parts(given);
    int links = 0;
    while (!rest.isEmpty()) {
        const QByteArray part = rest.takeFirst();
        if (part.isEmpty() || part == ".") continue;
        if (part == "..") {
            done = Parent(done);
            continue;
        }
        const QByteArray next = done + '/' + part;
        struct stat entry {};
        if (lstat(next.constData(), &entry) != 0 || !S_ISLNK(entry.st_mode)) {
            done = next;
            continue;
        }
        if (++links > kMaxLinks) return {Status::TooManyLinks, {}};
        struct stat folder {};
        if (stat(done.isEmpty() ? "/" : done.constData(), &folder) != 0 ||
            !MayFollow(entry, folder))
            return {Status::ForeignLink, {}};
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t size = readlink(next.constData(), target.data(), size_t(target.size()));
        // Gone or changed since it was looked at: what stands there now has
        // not been judged.
        if (size < 0 || size >= target.size()) return {Status::ForeignLink, {}};
        target.truncate(size);
        if (target.startsWith('/')) done.clear();
        rest = Parts(target) + rest;
    }
    // A name that ends in "/" asks for a folder, and so does what it becomes.
    if (done.isEmpty() || given.endsWith('/')) done += '/';
    return {Status::Followed, done};
}
