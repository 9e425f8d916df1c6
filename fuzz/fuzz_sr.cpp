#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "CaptureChecks.h"
#include "capture/SessionReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray zip(reinterpret_cast<const char*>(data), qsizetype(size));
    // The session's own rate, or none, and one given over it.
    CheckCaptureRead(ReadSession(zip, std::nullopt));
    CheckCaptureRead(ReadSession(zip, 1e6));
    return 0;
}
