#include "headless/HeadlessImport.h"

#include <cmath>

#include "capture/CaptureBytes.h"
#include "capture/CaptureFile.h"
#include "headless/FileProblems.h"
#include "headless/HeadlessExit.h"
#include "headless/HeadlessReport.h"
#include "sequence/ByteSequence.h"
#include "settings/DesignValues.h"
#include "util/FileNameText.h"
#include "util/ReplaceFile.h"

namespace {

QString HowTaken(const CaptureOptions& options) {
    if (!options.clock.isEmpty())
        return QStringLiteral("one at each %1 edge of %2")
            .arg(options.falling ? u"falling" : u"rising", options.clock);
    if (options.intervalUs) return QStringLiteral("one every %1 us").arg(*options.intervalUs);
    return QStringLiteral("one at each change");
}

qint64 StepOf(double intervalSeconds) {
    return std::clamp<qint64>(std::llround(intervalSeconds * 1e6), kMinStepUs, kMaxStepUs);
}

QString Summary(const Capture& capture, const ByteChoice& choice, const CaptureBytes& made,
                const CaptureOptions& options) {
    QStringList names;
    for (const uint32_t channel : choice.bits) names << capture.channels[channel];
    QString text = QStringLiteral("%1 bytes of %2 (D0 first), %3")
                       .arg(made.bytes.size())
                       .arg(names.join(u','), HowTaken(options));
    if (made.medianIntervalSeconds)
        text += QStringLiteral("; median interval %1 us: --step %2 plays them at its pace")
                    .arg(*made.medianIntervalSeconds * 1e6, 0, 'g', 6)
                    .arg(StepOf(*made.medianIntervalSeconds));
    return text;
}

}  // namespace

QString ReadProblem(const QString& name, const CaptureRead& read) {
    if (read.capture) return {};
    return read.line > 0 ? QStringLiteral("%1: line %2: %3")
                               .arg(name, QString::number(read.line), read.problem)
                         : name + ": " + read.problem;
}

ImportedBytes ImportCapture(const QByteArray& file, const CaptureOptions& options,
                            qsizetype capacity) {
    const QString name = ShownFileName(file);
    const CaptureRead read = ReadCaptureFile(file, options.sampleRateHz);
    if (!read.capture) return ImportedBytes::Refused(ReadProblem(name, read));
    return BytesOfImport(*read.capture, name, options, capacity);
}

ImportedBytes BytesOfImport(const Capture& capture, const QString& name,
                            const CaptureOptions& options, qsizetype capacity) {
    const ChosenBits chosen = ChooseBits(capture.channels, options.channels);
    if (!chosen.problem.isEmpty()) return ImportedBytes::Refused(name + ": " + chosen.problem);
    if (chosen.bits.empty()) return ImportedBytes::Refused(name + ": no channel");
    ByteChoice choice{.bits = chosen.bits};
    if (!options.clock.isEmpty()) {
        const std::optional<uint32_t> clock = ChannelNamed(capture.channels, options.clock);
        if (!clock) return ImportedBytes::Refused(name + ": no channel is named " + options.clock);
        choice.taken = ByteChoice::Taken::OnEdge;
        choice.clock = *clock;
        choice.falling = options.falling;
    } else if (options.intervalUs) {
        choice.taken = ByteChoice::Taken::Every;
        choice.intervalTicks = capture.TicksIn(*options.intervalUs * 1e-6);
    }
    choice.unknownHigh = options.unknownHigh;
    CaptureBytes made = BytesOfCapture(capture, choice, capacity);
    if (made.bytes.isEmpty())
        return ImportedBytes::Refused(name + ": the capture gives no byte: " + HowTaken(options) +
                                      " finds none");
    const QString summary = name + ": " + Summary(capture, choice, made, options);
    std::optional<qint64> step;
    if (made.medianIntervalSeconds) step = StepOf(*made.medianIntervalSeconds);
    return {std::move(made.bytes), made.truncated, {}, summary, step};
}

int ImportFromCommandLine(const ImportOptions& options) {
    const ImportedBytes imported =
        ImportCapture(options.file, options.capture, ByteSequence::kCapacity);
    if (!imported.problem.isEmpty()) {
        Report(imported.problem + ": nothing was written");
        return kExitError;
    }
    Report(imported.summary);
    if (const QString problem = SavedFileProblem(ReplaceFile(options.to, imported.bytes),
                                                 options.to, "no bytes written");
        !problem.isEmpty()) {
        Report(problem);
        return kExitError;
    }
    // The byte file's rule: the first bytes, and a word that says so.
    if (imported.truncated)
        Report(QStringLiteral("%1: more than %2 bytes: the first %2 were written to %3")
                   .arg(ShownFileName(options.file), QString::number(ByteSequence::kCapacity),
                        ShownFileName(options.to)));
    return kExitDone;
}
