#include "port/PpdevPort.h"

#include <linux/ioctl.h>
#include <linux/parport.h>
#include <linux/ppdev.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "port/PortIo.h"
#include "port/PrinterPort.h"

namespace {

// The port drives the data lines as long as this control bit is clear; set,
// it would turn them to input under a device that may drive them too.
constexpr uint8_t kDataLinesInput = 0x20;
constexpr uint8_t kControlLines =
    PARPORT_CONTROL_STROBE | PARPORT_CONTROL_AUTOFD | PARPORT_CONTROL_INIT | PARPORT_CONTROL_SELECT;

}  // namespace

PpdevPort::PpdevPort(std::shared_ptr<ParportFiles> files, std::string device, uint16_t base)
    : files_(std::move(files)), device_(std::move(device)), base_(base) {
    const int fd = files_->Open(device_);
    if (fd < 0)
        throw PpdevRefused(PpdevRefused::Stage::Open, -fd, device_ + ": " + std::strerror(-fd));
    // Alone, so that no other user of the port can change a register between
    // two accesses of a byte's handshake.
    for (unsigned long request : {PPEXCL, PPCLAIM}) {
        const int result = files_->Ioctl(fd, request, nullptr);
        if (result < 0) {
            files_->Close(fd);
            throw PpdevRefused(PpdevRefused::Stage::Claim, -result,
                               device_ + ": cannot claim the port: " + std::strerror(-result));
        }
    }
    fd_ = fd;
}

PpdevPort::~PpdevPort() {
    files_->Ioctl(fd_, PPRELEASE, nullptr);
    files_->Close(fd_);
}

void PpdevPort::Refuse(uint16_t address, std::string_view reason) const {
    throw PortError(address, device_ + ": " + std::string(reason));
}

void PpdevPort::RefuseDataLinesInput(uint16_t address, uint8_t value) const {
    Refuse(address, "control value " + HexAddress(value) + " would switch the data lines to input");
}

void PpdevPort::Call(uint16_t address, unsigned long request, uint8_t& value) {
    const int result = files_->Ioctl(fd_, request, &value);
    if (result != 0) Fail(address, -result);
}

void PpdevPort::Fail(uint16_t address, int error) const {
    if (error == EIO || error == ENODEV)
        throw PortGone(address, device_ + ": " + std::strerror(error));
    Refuse(address, std::strerror(error));
}

uint8_t PpdevPort::In(uint16_t address) {
    static constexpr unsigned long kReads[] = {PPRDATA, PPRSTATUS, PPRCONTROL};
    uint8_t value = 0;
    Call(address, kReads[uint16_t(address - base_)], value);
    return value;
}

void PpdevPort::Out(uint16_t address, uint8_t value) {
    switch (uint16_t(address - base_)) {
        case kDataRegister:
            Call(address, PPWDATA, value);
            return;
        case kStatusRegister:
            Refuse(address, "the status register cannot be written");
        case kControlRegister: {
            if (value & kDataLinesInput) RefuseDataLinesInput(address, value);
            uint8_t lines = value & kControlLines;
            Call(address, PPWCONTROL, lines);
            return;
        }
    }
}
