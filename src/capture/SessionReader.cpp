/*
 * Opens a zip held in memory, checks its metadata and turns the packed samples into level changes.
 * The metadata gives the sample's size, the probes and the rate; the chunk names are gathered;
 * then Unpack streams the chunks through a small buffer into one Samples object. That object
 * carries the last sample, a part-filled one and the time from piece to piece and chunk to chunk,
 * so the chunks have to come in their numbered order. Problems are passed up as text, and an empty
 * text means success.
 */
#include "capture/SessionReader.h"

#include <zip.h>

#include <QHash>
#include <QStringList>
#include <cstring>
#include <memory>
#include <vector>

#include "capture/RateText.h"

namespace {

using Level = Capture::Level;

// The metadata is a few lines of text; more is no session's.
constexpr qint64 kMaxMetadataBytes = 64 * 1024;  // said as "64 KiB"
// A sample's bytes hold every channel's bit.
constexpr qsizetype kMaxUnitBytes = CaptureBounds::kMaxChannels / 8;
// A probe's name is copied into the capture: bounded as a dump's names are.
constexpr qsizetype kLongestName = 256;
// Chunks are unpacked through a buffer of this size.
constexpr qint64 kPieceBytes = 64 * 1024;

// Discards instead of closing, since the archive is only read and there is nothing to write back.
struct ZipDiscard {
    void operator()(zip_t* zip) const { zip_discard(zip); }
};
// An entry has to be closed before its archive goes: Unpack closes it on return, while ReadSession
// still holds the archive.
struct FileClose {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Zip = std::unique_ptr<zip_t, ZipDiscard>;
using ZipFile = std::unique_ptr<zip_file_t, FileClose>;

CaptureRead Refused(const QString& problem) {
    return {std::nullopt, 0, problem};
}

// An entry's bytes, unpacked a piece at a time and handed to `take`, at most
// `most` of them whatever the entry declares (`bound` says how much that is).
// Returns why it stopped short, or nothing.
template <typename Take>
QString Unpack(zip_t* zip, const QByteArray& name, qint64 most, const QString& bound, Take&& take) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(zip, name.constData(), 0, &stat) != 0)
        return QStringLiteral("%1: not in the session").arg(QString::fromUtf8(name));
    const QString entry = QString::fromUtf8(name);
    const QString tooLarge = QStringLiteral("%1: unpacks to more than %2").arg(entry, bound);
    // An entry that admits to being too large is refused before anything is unpacked. The size may
    // be absent or untrue, so the loop below counts for itself.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > zip_uint64_t(most)) return tooLarge;
    const ZipFile file(zip_fopen(zip, name.constData(), 0));
    if (!file)
        return QStringLiteral("%1: cannot be unpacked: %2")
            .arg(entry, QString::fromUtf8(zip_strerror(zip)));
    std::vector<char> piece(static_cast<size_t>(kPieceBytes));
    qint64 total = 0;
    for (;;) {
        // One byte beyond the bound tells an entry that fits from one that
        // does not.
        const qint64 wanted = std::min(kPieceBytes, most + 1 - total);
        // With `most` at 65536 the first reads can fill the bound exactly; the next then asks for
        // 1 byte. Getting it means too large, getting 0 means the entry fits. The request is at
        // least 1, as `total` is at most `most` here.
        const zip_int64_t got = zip_fread(file.get(), piece.data(), zip_uint64_t(wanted));
        if (got < 0)
            return QStringLiteral("%1: cut short or damaged: %2")
                .arg(entry, QString::fromUtf8(zip_file_strerror(file.get())));
        if (got == 0) break;
        total += got;
        // Checked before `take`, so no byte beyond the bound is handed on.
        if (total > most) return tooLarge;
        if (const QString problem = take(piece.data(), qsizetype(got)); !problem.isEmpty())
            return entry + ": " + problem;
    }
    // The stream ended without an error, yet its length is not the declared one.
    if ((stat.valid & ZIP_STAT_SIZE) && zip_uint64_t(total) != stat.size)
        return QStringLiteral("%1: cut short: %2 of the %3 bytes it declares")
            .arg(entry)
            .arg(total)
            .arg(stat.size);
    return {};
}

// The keys of the metadata's first device, "[device 1]".
struct Metadata {
    // A key that is repeated keeps its last value.
    QHash<QString, QString> keys;
    QString problem;
};

Metadata ReadMetadata(zip_t* zip) {
    QByteArray text;
    Metadata metadata;
    metadata.problem = Unpack(zip, "metadata", kMaxMetadataBytes, QStringLiteral("64 KiB"),
                              [&](const char* bytes, qsizetype size) {
                                  text.append(bytes, size);
                                  return QString();
                              });
    if (!metadata.problem.isEmpty()) return metadata;
    // Empty until the first heading, so keys above it belong to no device and are passed over.
    QString section;
    for (const QString& line : QString::fromUtf8(text).split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u'[')) {
            section = trimmed;
            continue;
        }
        // Split at the first '=', so a value may hold more of them; a line that begins with '='
        // has no key and is left out.
        const qsizetype equals = trimmed.indexOf(u'=');
        if (section == u"[device 1]" && equals > 0)
            metadata.keys.insert(trimmed.left(equals).trimmed(), trimmed.mid(equals + 1).trimmed());
    }
    return metadata;
}

// A whole number from 1 to `most`. A missing key arrives as an empty text, which is no number, and
// gives none as well.
std::optional<qsizetype> CountOf(const QString& text, qsizetype most) {
    bool ok = false;
    const qsizetype count = text.toLongLong(&ok);
    if (!ok || count < 1 || count > most) return std::nullopt;
    return count;
}

// The samples of the chunks, folded into changes as they are unpacked.
class Samples {
public:
    // `bitOfChannel` gives, by channel, the bit's position in a sample. The capture is held by
    // reference and must outlive this object.
    Samples(Capture& capture, std::vector<int> bitOfChannel, qsizetype unitBytes)
        : capture_(capture),
          bits_(std::move(bitOfChannel)),
          unit_(unitBytes),
          last_(size_t(unitBytes), '\0'),
          sample_(size_t(unitBytes), '\0') {}

    // Pieces need not end where samples do. With samples of 3 bytes, a piece of 65536 gives 21845
    // samples and leaves 1 byte in sample_, with filled_ at 1, for the next call to go on from.
    QString Take(const char* bytes, qsizetype size) {
        for (qsizetype at = 0; at < size; ++at) {
            sample_[size_t(filled_++)] = bytes[at];
            if (filled_ < unit_) continue;
            filled_ = 0;
            if (const QString problem = Sample(); !problem.isEmpty()) return problem;
        }
        return {};
    }

    // Where the last chunk read ends within a sample: a chunk is whole samples.
    QString ChunkEnd() const {
        return filled_ == 0 ? QString()
                            : QStringLiteral("cut short: its last sample has %1 of its %2 bytes")
                                  .arg(filled_)
                                  .arg(unit_);
    }
    // The samples completed so far. As a sample is a tick, this is also the tick at which the last
    // one ends.
    int64_t Count() const { return time_; }

private:
    // Compares the completed sample with the one before and records the channels that differ. The
    // first sample records them all, whatever their level, since the zeros in last_ were never
    // captured.
    QString Sample() {
        const bool first = time_ == 0;
        // Most of the work is saved here when nothing moved. Bits of unnamed probes can still
        // differ; the loop then finds no change.
        if (first || std::memcmp(sample_.data(), last_.data(), size_t(unit_)) != 0) {
            for (size_t channel = 0; channel < bits_.size(); ++channel) {
                const int bit = bits_[channel];
                // Bit 10 is in byte 10 / 8 = 1, shifted down by 10 % 8 = 2.
                const bool high = (sample_[size_t(bit / 8)] >> (bit % 8)) & 1;
                if (!first && high == bool((last_[size_t(bit / 8)] >> (bit % 8)) & 1)) continue;
                if (capture_.changes.size() >= CaptureBounds::kMaxChanges)
                    return QStringLiteral("more than %1 changes").arg(CaptureBounds::kMaxChanges);
                capture_.changes.push_back(
                    {time_, uint32_t(channel), high ? Level::High : Level::Low});
            }
            // The old bytes that land in sample_ do no harm: Take overwrites the whole sample
            // before the next comparison.
            last_.swap(sample_);
        }
        ++time_;
        return {};
    }

    Capture& capture_;
    const std::vector<int> bits_;
    const qsizetype unit_;
    std::vector<char> last_;
    std::vector<char> sample_;
    qsizetype filled_ = 0;
    int64_t time_ = 0;
};

}  // namespace

CaptureRead ReadSession(const QByteArray& bytes, std::optional<double> sampleRateHz,
                        qint64 unpackedBytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer with the caller: libzip reads from `bytes` directly, so they must
    // stay in place while `zip` is open.
    zip_source_t* source =
        zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    Zip zip(source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr);
    if (!zip) {
        // A successful open takes the source over; after a failed one it is still ours to free.
        zip_source_free(source);
        // The message belongs to `error`, so it is copied before zip_error_fini releases it.
        const QString problem = QStringLiteral("no sigrok session: %1")
                                    .arg(QString::fromUtf8(zip_error_strerror(&error)));
        zip_error_fini(&error);
        return Refused(problem);
    }
    zip_error_fini(&error);

    const Metadata metadata = ReadMetadata(zip.get());
    if (!metadata.problem.isEmpty()) return Refused(metadata.problem);
    const QHash<QString, QString>& keys = metadata.keys;
    const QString chunks = keys.value(QStringLiteral("capturefile"));
    if (chunks.isEmpty()) return Refused(QStringLiteral("metadata: no capturefile of [device 1]"));
    const std::optional<qsizetype> unit =
        CountOf(keys.value(QStringLiteral("unitsize")), kMaxUnitBytes);
    if (!unit)
        return Refused(
            QStringLiteral("metadata: the unitsize '%1' is no number of bytes from 1 to %2")
                .arg(keys.value(QStringLiteral("unitsize")).left(40))
                .arg(kMaxUnitBytes));
    const std::optional<qsizetype> probes =
        CountOf(keys.value(QStringLiteral("total probes")), CaptureBounds::kMaxChannels);
    if (!probes)
        return Refused(QStringLiteral("metadata: the total probes '%1' is no number from 1 to %2")
                           .arg(keys.value(QStringLiteral("total probes")).left(40))
                           .arg(CaptureBounds::kMaxChannels));
    // 9 probes need a unitsize of 2; with 1, the ninth bit would lie beyond the sample's bytes.
    if (*probes > *unit * 8)
        return Refused(
            QStringLiteral("metadata: %1 probes do not fit in a unitsize of %2 (%3 bits)")
                .arg(*probes)
                .arg(*unit)
                .arg(*unit * 8));
    const std::optional<double> rate =
        sampleRateHz ? sampleRateHz : RateFromText(keys.value(QStringLiteral("samplerate")));
    if (!rate) return Refused(QStringLiteral("metadata: no samplerate: the rate must be given"));

    Capture capture;
    // A probe the session leaves out (probe3 missing) was not captured: its
    // bit is passed over.
    std::vector<int> bitOfChannel;
    // Probes count from 1 and bits from 0. With only probe1 and probe4 named, channels 0 and 1
    // come from bits 0 and 3.
    for (qsizetype probe = 1; probe <= *probes; ++probe) {
        const QString name = keys.value(QStringLiteral("probe%1").arg(probe));
        if (name.isEmpty()) continue;
        capture.channels << name.left(kLongestName);
        bitOfChannel.push_back(int(probe - 1));
    }
    if (capture.channels.isEmpty()) return Refused(QStringLiteral("metadata: no probe is named"));
    capture.tickSeconds = 1 / *rate;
    capture.sampleTicks = 1;

    // The chunks logic-1-1, logic-1-2, ... in turn; an older session keeps
    // its samples in one entry named as the capturefile.
    Samples samples(capture, std::move(bitOfChannel), *unit);
    // What the chunks may still unpack to, together. `take` lowers it as bytes arrive; Unpack got
    // its own copy at the call, so the new value counts from the next chunk on.
    qint64 left = unpackedBytes;
    const QString chunksBound = QStringLiteral("%1 MiB with the chunks before it")
                                    .arg(double(unpackedBytes) / (1024 * 1024));
    const auto take = [&](const char* piece, qsizetype size) {
        left -= size;
        return samples.Take(piece, size);
    };
    const auto exists = [&](const QByteArray& name) {
        return zip_name_locate(zip.get(), name.constData(), 0) >= 0;
    };
    QByteArrayList names;
    // The numbering ends at the first gap: with logic-1-1 and logic-1-3 present, the first alone
    // is read.
    for (int chunk = 1; exists(chunks.toUtf8() + '-' + QByteArray::number(chunk)); ++chunk)
        names << chunks.toUtf8() + '-' + QByteArray::number(chunk);
    if (names.isEmpty() && exists(chunks.toUtf8())) names << chunks.toUtf8();
    if (names.isEmpty())
        return Refused(QStringLiteral("%1-1: not in the session").arg(chunks.left(40)));
    for (const QByteArray& name : names) {
        if (const QString problem = Unpack(zip.get(), name, left, chunksBound, take);
            !problem.isEmpty())
            return Refused(problem);
        // Asked after every chunk, so that a part of a sample at one chunk's end is refused and
        // not completed with bytes of the next, which would shift the later samples.
        if (const QString problem = samples.ChunkEnd(); !problem.isEmpty())
            return Refused(QString::fromUtf8(name) + ": " + problem);
    }
    capture.end = samples.Count();
    return {std::move(capture), 0, {}};
}
