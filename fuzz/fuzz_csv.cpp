#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "CaptureChecks.h"
#include "capture/CsvReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    // A table's own rate, or none, and one given over it.
    CheckCaptureRead(ReadCsv(text, std::nullopt));
    CheckCaptureRead(ReadCsv(text, 1e6));
    return 0;
}
