#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <csignal>

// A write lease on a file, as another program may hold one: while it is
// held, opening the file to read waits in the kernel (up to the system's
// lease-break time, 45 s by default), in any process but this one.
class FileLease {
public:
    explicit FileLease(const QString& path)
        // The holder is told of each break by SIGIO, which would end it.
        : ignoredBefore_(std::signal(SIGIO, SIG_IGN)),
          descriptor_(open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC)) {
        held_ = descriptor_ >= 0 && fcntl(descriptor_, F_SETLEASE, F_WRLCK) == 0;
    }
    ~FileLease() {
        if (descriptor_ >= 0) close(descriptor_);
        std::signal(SIGIO, ignoredBefore_);
    }
    FileLease(const FileLease&) = delete;
    FileLease& operator=(const FileLease&) = delete;

    // Not every file system keeps leases.
    bool Held() const { return held_; }

private:
    const sighandler_t ignoredBefore_;
    const int descriptor_;
    bool held_ = false;
};
