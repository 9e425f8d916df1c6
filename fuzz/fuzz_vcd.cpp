#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "CaptureChecks.h"
#include "capture/VcdReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckCaptureRead(ReadVcd(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))));
    return 0;
}
