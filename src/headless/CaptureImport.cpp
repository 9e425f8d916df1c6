#include "headless/CaptureImport.h"

#include "capture/CaptureBytes.h"
#include "capture/CaptureFile.h"
#include "sequence/BitText.h"
#include "sequence/ByteSequence.h"
#include "sequence/HexText.h"
#include "util/FileNameText.h"

CaptureImport CaptureImport::Read(const QByteArray& file) {
    CaptureImport import;
    import.name_ = ShownFileName(file);
    CaptureRead read = ReadCaptureFile(file, std::nullopt);
    if (!read.capture) {
        import.problem_ = ReadProblem(import.name_, read);
        return import;
    }
    if (read.capture->channels.isEmpty()) {
        import.problem_ = import.name_ + ": no channel";
        return import;
    }
    import.capture_ = std::move(*read.capture);
    import.bits.fill(kNoChannel);
    const std::vector<uint32_t> chosen = ChooseBits(import.capture_.channels, {}).bits;
    for (size_t bit = 0; bit < chosen.size() && bit < kBits; ++bit)
        import.bits[bit] = int(chosen[bit]);
    // A play's record names its strobe so.
    import.clock =
        int(ChannelNamed(import.capture_.channels, QStringLiteral("STROBE")).value_or(0));
    // A byte at each sample where the capture has a rate.
    if (import.capture_.sampleTicks)
        import.intervalUs =
            double(*import.capture_.sampleTicks) * import.capture_.tickSeconds * 1e6;
    return import;
}

bool CaptureImport::BitChoosable(int bit) const {
    for (int below = 0; below < bit; ++below)
        if (bits[size_t(below)] == kNoChannel) return false;
    return true;
}

CaptureOptions CaptureImport::Options() const {
    CaptureOptions options;
    for (const int channel : bits) {
        if (channel == kNoChannel) break;
        options.channels << capture_.channels[channel];
    }
    if (taken == Taken::OnEdge) {
        options.clock = capture_.channels.value(clock);
        options.falling = falling;
    } else if (taken == Taken::Every) {
        options.intervalUs = intervalUs;
    }
    options.unknownHigh = unknownHigh;
    return options;
}

ImportedBytes CaptureImport::Bytes() const {
    if (!problem_.isEmpty()) return ImportedBytes::Refused(problem_);
    return BytesOfImport(capture_, name_, Options(), ByteSequence::kCapacity);
}

QString FirstBytesHex(const QByteArray& bytes, qsizetype count) {
    return HexText(bytes.left(count));
}

QString FirstBytesBits(const QByteArray& bytes, qsizetype count) {
    QStringList bits;
    for (const char byte : bytes.left(count)) bits << ByteToBits(uint8_t(byte));
    return bits.join(u' ');
}
