#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "ftdi/FtdiCalls.h"
#include "gpio/GpioCalls.h"
#include "port/Calibration.h"
#include "port/ParportList.h"
#include "port/PortGrant.h"
#include "process/SchedulingCalls.h"

// The pieces of the system that the program meets, made once by main() and
// handed down: a test build of the program, or a test, hands down its own
// instead, so that it never asks the kernel for a real port, never waits on
// a message box, and reads a clock it drives.
struct SystemPieces {
    // The kernel's answer to the request for the whole I/O port range. The
    // permission belongs to the calling thread and passes only to threads
    // created afterwards, so it is asked for before any thread starts.
    std::function<PortGrant()> requestPorts;
    // The parallel ports the kernel lists, whose ppdev devices the program
    // claims.
    std::function<std::vector<ListedParport>()> listParports;
    // The calls that find and open the FTDI boards on the USB bus; none, and
    // no board, where empty.
    std::function<std::shared_ptr<FtdiCalls>()> ftdiCalls = {};
    // The calls that list the GPIO chips and request their lines; none, and
    // no chip, where empty.
    std::function<std::shared_ptr<GpioCalls>()> gpioCalls = {};
    // The tick that the calibration measures the busy-wait against, and the
    // processor time that tells whether it had the processor meanwhile.
    CalibrationClocks clocks;
    // How a playback worker asks to run in real time, and what the system
    // lets it.
    SchedulingCalls scheduling;
    // Takes every message of the window in place of its message box; empty
    // for the box.
    std::function<void(const QString&)> showMessage;
    // The settings file; asked for once the application object exists.
    std::function<QString()> settingsPath;
};
