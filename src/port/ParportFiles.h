#pragma once

#include <string>

// The file operations of the kernel's parallel-port driver (ppdev), the one
// place where the ppdev layer meets the system; tests put a fake device here.
// Like the system calls, each gives -errno on failure.
class ParportFiles {
public:
    virtual ~ParportFiles() = default;
    // A descriptor open for reading and writing, or -errno.
    virtual int Open(const std::string& path) = 0;
    // 0, or -errno.
    virtual int Ioctl(int fd, unsigned long request, void* argument) = 0;
    virtual void Close(int fd) = 0;
};

// The real ones: open(2), ioctl(2), close(2).
class SystemParportFiles : public ParportFiles {
public:
    int Open(const std::string& path) override;
    int Ioctl(int fd, unsigned long request, void* argument) override;
    void Close(int fd) override;
};
