#pragma once

#include <linux/ioctl.h>
#include <linux/ppdev.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <cerrno>
#include <map>
#include <mutex>
#include <string>

#include "port/ParportFiles.h"
#include "port/PortDiagnosis.h"
#include "port/SimulatedPortIo.h"

// Stands in for raw port I/O: what reaches it is logged, never a real port.
class FakeRawIo : public SimulatedPortIo {
public:
    PortRoute RouteOf(uint16_t) const override { return {PortRoute::Kind::Raw, {}, {}}; }
};

// How a device of the fake driver behaves.
struct FakeDevice {
    int openError = 0;   // errno of open(); 0: it opens
    int claimError = 0;  // errno of PPCLAIM
    uint8_t status = 0x80;
    int accessError = 0;  // errno of every register access from now on
};

// A ppdev driver in memory: devices by path, each answering status reads
// with `status`, and every call recorded as a line of `trace` (a list that a
// test may share with its own records, such as the busy waits).
class FakeParportFiles : public ParportFiles {
public:
    explicit FakeParportFiles(QStringList& trace) : trace_(trace) {}

    // A path without a device does not exist.
    void Add(const std::string& path, FakeDevice device = {}) {
        std::lock_guard lock(mutex_);
        devices_[path] = device;
    }
    void SetStatus(const std::string& path, uint8_t status) {
        std::lock_guard lock(mutex_);
        devices_.at(path).status = status;
    }
    void FailAccesses(const std::string& path, int error) {
        std::lock_guard lock(mutex_);
        devices_.at(path).accessError = error;
    }
    // A list of its own, not a shared copy: a worker appending to the trace
    // may otherwise move the strings in the very array the caller reads, for
    // Qt tells "shared" by a relaxed count.
    QStringList Trace() const {
        std::lock_guard lock(mutex_);
        return QStringList(trace_.cbegin(), trace_.cend());
    }
    void ClearTrace() {
        std::lock_guard lock(mutex_);
        trace_.clear();
    }

    int Open(const std::string& path) override {
        std::lock_guard lock(mutex_);
        trace_ << QStringLiteral("open %1").arg(QString::fromStdString(path));
        const auto device = devices_.find(path);
        if (device == devices_.end()) return -ENOENT;
        if (device->second.openError) return -device->second.openError;
        const int fd = nextFd_++;
        open_[fd] = path;
        return fd;
    }

    int Ioctl(int fd, unsigned long request, void* argument) override {
        std::lock_guard lock(mutex_);
        FakeDevice& device = devices_.at(open_.at(fd));
        auto* value = static_cast<uint8_t*>(argument);
        const auto it = kNames.find(request);
        QString line = it == kNames.end() ? QStringLiteral("ioctl %1").arg(request) : it->second;
        const bool writes = request == PPWDATA || request == PPWCONTROL;
        if (writes) line += ' ' + QString::number(*value, 16).toUpper();
        trace_ << line;
        if (request == PPCLAIM && device.claimError) return -device.claimError;
        const bool access = value != nullptr;
        if (access && device.accessError) return -device.accessError;
        if (request == PPRSTATUS) *value = device.status;
        if (request == PPWDATA) data_ = *value;
        if (request == PPRDATA) *value = data_;
        if (request == PPWCONTROL) control_ = *value;
        if (request == PPRCONTROL) *value = control_;
        return 0;
    }

    void Close(int fd) override {
        std::lock_guard lock(mutex_);
        trace_ << QStringLiteral("close");
        open_.erase(fd);
    }

private:
    inline static const std::map<unsigned long, QString> kNames{
        {PPEXCL, "PPEXCL"},         {PPCLAIM, "PPCLAIM"},       {PPRELEASE, "PPRELEASE"},
        {PPRDATA, "PPRDATA"},       {PPWDATA, "PPWDATA"},       {PPRSTATUS, "PPRSTATUS"},
        {PPRCONTROL, "PPRCONTROL"}, {PPWCONTROL, "PPWCONTROL"},
    };

    mutable std::mutex mutex_;
    QStringList& trace_;
    std::map<std::string, FakeDevice> devices_;
    std::map<int, std::string> open_;
    int nextFd_ = 100;
    uint8_t data_ = 0;
    uint8_t control_ = 0;
};

// A system tree of its own (/proc, /sys, /dev, /etc) that lists parallel
// ports as the kernel does, for a user alice of no group, whose program is
// /usr/bin/velmara.
class FakeProc {
public:
    void List(int number, uint16_t base) {
        const QString folder = ParportFolder(number);
        QDir().mkpath(folder);
        Write(folder + "/base-addr",
              QByteArray::number(base) + '\t' + QByteArray::number(base ? base + 0x400 : 0) + '\n');
    }
    // A driver or program registered on parportN, as the kernel lists it.
    void Hold(int number, const QString& holder) {
        QDir().mkpath(ParportFolder(number) + "/devices/" + holder);
    }
    // The device node, in a group of /etc/group with these members.
    void AddDevice(int number, const QByteArray& group, const QByteArray& members) {
        QDir().mkpath(dir_.filePath("dev"));
        Write(dir_.filePath(QStringLiteral("dev/parport%1").arg(number)), {});
        Write(dir_.filePath("etc/group"),
              group + ":x:" + QByteArray::number(getegid()) + ':' + members + '\n');
    }
    void Write(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    }
    // Under the tree's root.
    QString FilePath(const QString& path) const { return dir_.filePath(path); }
    // The root of its /proc.
    std::string Root() const { return dir_.filePath("proc").toStdString(); }
    SystemView View() const { return {dir_.path().toStdString(), "alice", {}, "/usr/bin/velmara"}; }

private:
    QString ParportFolder(int number) const {
        return dir_.filePath(QStringLiteral("proc/sys/dev/parport/parport%1").arg(number));
    }

    QTemporaryDir dir_;
};
