#include "port/ParportFiles.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

int SystemParportFiles::Open(const std::string& path) {
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    return fd >= 0 ? fd : -errno;
}

int SystemParportFiles::Ioctl(int fd, unsigned long request, void* argument) {
    return ioctl(fd, request, argument) == 0 ? 0 : -errno;
}

void SystemParportFiles::Close(int fd) {
    close(fd);
}
