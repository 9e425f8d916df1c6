#include "headless/FileProblems.h"

#include "sequence/ByteSequence.h"
#include "util/FileNameText.h"

QString PlayFileProblem(const LoadedBytes& loaded, const QByteArray& file) {
    const QString name = ShownFileName(file);
    switch (loaded.status) {
        case LoadedBytes::Status::Loaded:
            break;
        // The window keeps the first bytes; a play of a part of the file
        // would be no play of it.
        case LoadedBytes::Status::Truncated:
            return name + QStringLiteral(": longer than %1 bytes: nothing was played")
                              .arg(ByteSequence::kCapacity);
        case LoadedBytes::Status::NotFound:
            return name + QStringLiteral(": no such file");
        case LoadedBytes::Status::NotAFile:
            return name + QStringLiteral(": not a regular file: left unopened");
        case LoadedBytes::Status::ReadFailed:
            return name + QStringLiteral(": cannot be read");
    }
    if (loaded.bytes.isEmpty())
        return name + QStringLiteral(
                          ": no byte to play: the file is empty or starts with byte 1Ah (its end)");
    return {};
}

namespace {

// Why a save refuses the place it was given, the same before the play and
// after it.
QString RefusalReason(ReplaceResult result) {
    return result == ReplaceResult::NotAFile
               ? QStringLiteral("not a regular file")
               : QStringLiteral(
                     "the way to it goes through another user's symbolic link in a shared folder");
}

}  // namespace

QString SavedFileProblem(ReplaceResult result, const QByteArray& file, const char* unwritten) {
    const QString name = ShownFileName(file);
    const QString lost = QLatin1String(unwritten);
    switch (result) {
        case ReplaceResult::Written:
            return {};
        case ReplaceResult::NotAFile:
            return name + ": " + RefusalReason(result) + ": left as it was, " + lost;
        case ReplaceResult::ForeignLink:
            return name + ": " + RefusalReason(result) + ": " + lost;
        case ReplaceResult::Failed:
            break;
    }
    return name + QStringLiteral(": cannot be written: ") + lost;
}

QString RecordFileProblem(ReplaceResult result, const QByteArray& file) {
    return SavedFileProblem(result, file, "no record written");
}

QString RecordPlaceProblem(const ReplaceProbe& probe, const QByteArray& file) {
    if (probe.result == ReplaceResult::Written) return {};
    const QString reason =
        probe.result == ReplaceResult::Failed ? probe.reason : RefusalReason(probe.result);
    return QStringLiteral("cannot record to %1: %2: nothing was played")
        .arg(ShownFileName(file), reason);
}
