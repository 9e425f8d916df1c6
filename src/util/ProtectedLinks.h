#pragma once

#include <QByteArray>

struct FollowedName {
    enum class Status {
        // `path` is the name with every symbolic link on its way replaced by
        // what it points to: absolute, with no link left in it; its last
        // parts may not exist yet.
        Followed,
        // A link that the rule below does not follow stands on the way.
        ForeignLink,
        // More links than the kernel follows in one name: a loop, most likely.
        TooManyLinks,
    };
    Status status;
    QByteArray path;
};

// Follows the links of `name` only where the kernel's protected_symlinks
// rule would, whatever that setting says on this system: a link in a folder
// that is sticky and writable by all (/tmp) is followed only when it belongs
// to the effective user or to the folder's owner. Otherwise another user
// could point a name that this one is about to write at any of this user's
// files. The program then works on the path given back, in which the kernel
// has no link left to follow. Names are bytes, as the kernel has them.
FollowedName FollowProtectedLinks(const QByteArray& name);
