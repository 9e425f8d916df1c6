#include "control/ControlSocketPlace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

namespace {

// A socket whose connect is refused has no program behind it any more.
bool Stale(int folder, const char* name) {
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (probe < 0) return false;
    // connectat() does not exist: the folder's descriptor names it through /proc.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path =
        QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(folder) + '/' + name;
    bool stale = false;
    if (size_t(path.size()) < sizeof address.sun_path) {
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        stale =
            ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
            errno == ECONNREFUSED;
    }
    ::close(probe);
    return stale;
}

void RemoveStaleSockets(int folder) {
    const int listed = ::dup(folder);
    if (listed < 0) return;
    DIR* entries = ::fdopendir(listed);
    if (!entries) {
        ::close(listed);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view name = entry->d_name;
        if (!name.ends_with(".sock")) continue;
        struct stat info {};
        if (::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISSOCK(info.st_mode))
            continue;
        if (Stale(folder, entry->d_name)) ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(entries);
}

QString Refused(const QString& folder, const QString& why) {
    return folder + QStringLiteral(": ") + why + QStringLiteral(": no control socket");
}

}  // namespace

ControlSocketPlace PrepareControlSocketPlace() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return {{}, QStringLiteral("XDG_RUNTIME_DIR is not set: no control socket")};
    if (!QDir::isAbsolutePath(runtime))
        return {{}, QStringLiteral("XDG_RUNTIME_DIR is not an absolute path: no control socket")};
    const QString folderPath = runtime + QStringLiteral("/velmara");
    const QByteArray folderName = QFile::encodeName(folderPath);
    const bool made = ::mkdir(folderName.constData(), 0700) == 0;
    if (!made && errno != EEXIST)
        return {{}, Refused(folderPath, QString::fromLocal8Bit(std::strerror(errno)))};
    const int folder =
        ::open(folderName.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return {{},
                Refused(folderPath, errno == ENOTDIR || errno == ELOOP
                                        ? QStringLiteral("not a folder")
                                        : QString::fromLocal8Bit(std::strerror(errno)))};
    // A folder just made may have lost bits to the umask, never gained any.
    if (made) ::fchmod(folder, 0700);
    struct stat info {};
    QString problem;
    if (::fstat(folder, &info) != 0)
        problem = QString::fromLocal8Bit(std::strerror(errno));
    else if (info.st_uid != ::getuid())
        problem = QStringLiteral("owned by another user");
    else if ((info.st_mode & 07777) != 0700)
        problem = QStringLiteral("mode %1, not 0700").arg(info.st_mode & 07777, 4, 8, QChar(u'0'));
    if (problem.isEmpty()) RemoveStaleSockets(folder);
    ::close(folder);
    if (!problem.isEmpty()) return {{}, Refused(folderPath, problem)};
    const QString path =
        folderPath + QStringLiteral("/%1.sock").arg(QCoreApplication::applicationPid());
    if (size_t(QFile::encodeName(path).size()) >= sizeof(sockaddr_un{}.sun_path))
        return {{}, Refused(folderPath, QStringLiteral("too long a path for a socket"))};
    return {path, {}};
}
