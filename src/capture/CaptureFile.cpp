#include "capture/CaptureFile.h"

#include "capture/CsvReader.h"
#include "capture/SessionReader.h"
#include "capture/VcdReader.h"
#include "util/ReadRegularFile.h"

namespace {

bool IsDump(const QByteArray& name) {
    return name.toLower().endsWith(".vcd");
}

bool IsSession(const QByteArray& name) {
    return name.toLower().endsWith(".sr");
}

}  // namespace

bool IsCaptureFileName(const QByteArray& name) {
    return IsDump(name) || IsSession(name) || name.toLower().endsWith(".csv");
}

CaptureRead ReadCaptureFile(const QByteArray& name, std::optional<double> sampleRateHz) {
    // One byte beyond the bound tells a file that fits from one that does not.
    const FileStart file = ReadRegularFile(name, CaptureBounds::kMaxFileBytes + 1);
    switch (file.status) {
        case FileStart::Status::Read:
            break;
        case FileStart::Status::Missing:
        case FileStart::Status::Folder:
            return {std::nullopt, 0, QStringLiteral("no such file")};
        case FileStart::Status::NotAFile:
            return {std::nullopt, 0, QStringLiteral("not a regular file: left unopened")};
        case FileStart::Status::ForeignLink:
        case FileStart::Status::Unreadable:
            return {std::nullopt, 0, QStringLiteral("cannot be read")};
    }
    // A file cut off at the bound could parse as a shorter capture, so it is refused before a
    // reader sees it.
    if (file.bytes.size() > CaptureBounds::kMaxFileBytes)
        return {
            std::nullopt, 0,
            QStringLiteral("larger than %1 MiB").arg(CaptureBounds::kMaxFileBytes / (1024 * 1024))};
    if (IsDump(name)) return ReadVcd(file.bytes);
    if (IsSession(name)) return ReadSession(file.bytes, sampleRateHz);
    // The table is the fallback: a name with none of the known endings is read as one too, since
    // IsCaptureFileName is not asked here.
    return ReadCsv(file.bytes, sampleRateHz);
}
