/*
 * Parses a table of levels in one pass, line by line, into a list of level changes. Comment lines
 * may leave names and a sample rate behind; the first other row settles the columns, the channel
 * names and the clock; later rows are compared with the levels held so far, and a difference
 * becomes a change. What the comments gave is looked at when that first row is handled, so they
 * have to stand above it. A problem ends the parse with the number of the line reached.
 */
#include "capture/CsvReader.h"

#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "capture/RateText.h"

namespace {

using Level = Capture::Level;

// A table's times are kept in picoseconds: finer than any analyser samples.
constexpr double kTickSeconds = 1e-12;
// Times up to about 100 days, far inside the ticks' range.
constexpr double kMaxTimeSeconds = 1e7;

// A level is exactly one character: "01" and an empty field are none.
std::optional<Level> LevelOf(const QByteArray& field) {
    return field.size() == 1 ? LevelOfDigit(field.front()) : std::nullopt;
}

// Keeps a first row such as "0.5,1" from being taken for headings: First sees two numbers and,
// given a rate, hands the row to Row, which refuses 0.5 by its column.
bool IsNumber(const QByteArray& field) {
    bool ok = false;
    field.toDouble(&ok);
    return ok;
}

// The seconds in a unit of the time column's heading; none where the
// heading names no time.
std::optional<double> TimeUnitOf(const QByteArray& heading) {
    // Takes "Time", "time (us)", "t/ms", "timestamp_ns" and "Seconds"; "timer" and "time us" do
    // not match, and such a column is then a channel.
    static const QRegularExpression kPattern(
        QStringLiteral(R"(^(?:(?:time|t|timestamp)\s*(?:[\(\[/_]\s*(s|ms|us|µs|ns|ps)\s*[\)\]]?)?|)"
                       R"((seconds|milliseconds|microseconds|nanoseconds|picoseconds))$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = kPattern.match(QString::fromUtf8(heading).trimmed());
    if (!match.hasMatch()) return std::nullopt;
    // At most one of the two groups takes part in a match and the other is empty, so joining them
    // gives the unit. A bare "time" leaves it empty and falls through to 1.0.
    const QString unit = (match.captured(1) + match.captured(2)).toLower();
    if (unit.startsWith(u"milli") || unit == u"ms") return 1e-3;
    if (unit.startsWith(u"micro") || unit == u"us" || unit == u"µs") return 1e-6;
    if (unit.startsWith(u"nano") || unit == u"ns") return 1e-9;
    if (unit.startsWith(u"pico") || unit == u"ps") return 1e-12;
    return 1.0;
}

// Good for one table: Read moves the capture out at its end.
class CsvParser {
public:
    CsvParser(const QByteArray& text, std::optional<double> sampleRateHz)
        : text_(text), givenRate_(sampleRateHz) {}

    CaptureRead Read() {
        // Counts blank and comment lines too, so that a problem names the line an editor shows.
        qsizetype number = 0;
        for (qsizetype at = 0; at < text_.size();) {
            qsizetype next = text_.indexOf('\n', at);
            // The last line may lack its newline; it then ends where the text does.
            if (next < 0) next = text_.size();
            ++number;
            const QByteArray line = text_.mid(at, next - at).trimmed();
            at = next + 1;
            if (line.isEmpty()) continue;
            if (line.front() == ';' || line.front() == '#') {
                Comment(line.mid(1));
                continue;
            }
            // Counted before they are split: a row of a million commas would
            // take far more memory as fields than as text.
            const qsizetype count = line.count(',') + 1;
            // One column more than the channels is let through here, as the first may be the time;
            // First checks the exact number once it knows.
            if (columns_ < 0 && count > CaptureBounds::kMaxChannels + 1)
                return {std::nullopt, number,
                        QStringLiteral("more than %1 channels").arg(CaptureBounds::kMaxChannels)};
            if (columns_ >= 0 && count != columns_)
                return {
                    std::nullopt, number,
                    QStringLiteral("%1 fields in a table of %2 columns").arg(count).arg(columns_)};
            QByteArrayList fields = line.split(',');
            // A spreadsheet quotes its headings: "D0".
            for (QByteArray& field : fields) {
                field = field.trimmed();
                if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
                    field = field.mid(1, field.size() - 2);
            }
            const QString problem = columns_ < 0 ? First(fields) : Row(fields);
            if (!problem.isEmpty()) return {std::nullopt, number, problem};
        }
        if (columns_ < 0) return {std::nullopt, number, QStringLiteral("no row of levels")};
        // The last row lasts a sample, or a tick where the rate is not known.
        capture_.end = lastTime_ + capture_.sampleTicks.value_or(1);
        return {std::move(capture_), 0, {}};
    }

private:
    // Keeps what a comment says for First. A later comment of the same kind replaces an earlier
    // one, even where its own rate cannot be read.
    void Comment(const QByteArray& text) {
        static const QRegularExpression kChannels(
            QStringLiteral(R"(^\s*Channels \(\d+/\d+\):(.*)$)"));
        static const QRegularExpression kRate(QStringLiteral(R"(^\s*Samplerate:(.*)$)"));
        const QString line = QString::fromUtf8(text);
        if (const QRegularExpressionMatch match = kChannels.match(line); match.hasMatch()) {
            commentNames_.clear();
            const QString names = match.captured(1);
            // N names have N - 1 commas, so this many commas mean at least one name too many; the
            // list is dropped before it is split.
            if (names.count(u',') >= CaptureBounds::kMaxChannels) return;
            for (const QString& name : names.split(u',')) commentNames_ << name.trimmed();
        } else if (const QRegularExpressionMatch rate = kRate.match(line); rate.hasMatch()) {
            commentRate_ = RateFromText(rate.captured(1));
        }
    }

    QString First(const QByteArrayList& fields) {
        // One field that is neither a level nor a number makes the row a heading; an empty field
        // does so too.
        const bool heading = std::ranges::any_of(
            fields, [](const QByteArray& field) { return !LevelOf(field) && !IsNumber(field); });
        // The time column is known by its heading alone, so a table without headings has none and
        // its rows are counted as samples.
        timeUnit_ = heading ? TimeUnitOf(fields.front()) : std::nullopt;
        const qsizetype firstChannel = timeUnit_ ? 1 : 0;
        columns_ = fields.size();
        if (columns_ - firstChannel < 1) return QStringLiteral("no column of levels");
        if (columns_ - firstChannel > CaptureBounds::kMaxChannels)
            return QStringLiteral("more than %1 channels").arg(CaptureBounds::kMaxChannels);
        QStringList names;
        for (qsizetype column = firstChannel; column < columns_; ++column)
            names << (heading ? QString::fromUtf8(fields[column]) : QString());
        // sigrok heads every column with its unit, "logic", and names the
        // channels in a comment.
        const bool named = heading &&
                           QSet<QString>(names.begin(), names.end()).size() == names.size() &&
                           !names.contains(QString());
        // Headings that repeat or are empty name nothing. The comment's names serve if their
        // number fits; otherwise a channel is called by its column, counted from 1, so that after
        // a time column the first channel is "2".
        if (!named)
            for (qsizetype channel = 0; channel < names.size(); ++channel)
                names[channel] = commentNames_.size() == names.size()
                                     ? commentNames_[channel]
                                     : QString::number(channel + firstChannel + 1);
        capture_.channels = names;
        levels_.assign(size_t(names.size()), Level::Unknown);
        const std::optional<double> rate = givenRate_ ? givenRate_ : commentRate_;
        if (timeUnit_) {
            capture_.tickSeconds = kTickSeconds;
            // Here the rows' times place them, and the rate only says how long a sample lasts.
            if (rate) capture_.sampleTicks = TicksPerSample(*rate, kTickSeconds);
        } else {
            if (!rate)
                return QStringLiteral("no time column and no sample rate: the rate must be given");
            // A row is a tick: at 200 kHz a tick is 1 / 200000 = 5e-6 s, and the row of index 3
            // lies at 15 us.
            capture_.tickSeconds = 1 / *rate;
            capture_.sampleTicks = 1;
        }
        // Without headings the first row is itself the first sample.
        return heading ? QString() : Row(fields);
    }

    QString Row(const QByteArrayList& fields) {
        // The row's index is its time unless a time column replaces it below; a heading row is not
        // counted.
        int64_t time = rows_++;
        if (timeUnit_) {
            bool ok = false;
            const double seconds = fields.front().toDouble(&ok) * *timeUnit_;
            // Written as a negated comparison so that a NaN is refused along with the negative
            // times.
            if (!ok || !(seconds >= 0) || seconds > kMaxTimeSeconds)
                return QStringLiteral("the time '%1' is no number of %2 s from 0 to %3 s")
                    .arg(QString::fromUtf8(fields.front().left(40)), QString::number(*timeUnit_),
                         QString::number(kMaxTimeSeconds));
            time = std::llround(seconds / kTickSeconds);
            // Equal times pass: two rows may share a tick, and their changes keep the order of the
            // rows.
            if (time < lastTime_)
                return QStringLiteral("time runs backwards: %1 after the row before")
                    .arg(QString::fromUtf8(fields.front().left(40)));
        }
        lastTime_ = time;
        const qsizetype firstChannel = timeUnit_ ? 1 : 0;
        for (qsizetype column = firstChannel; column < columns_; ++column) {
            const std::optional<Level> level = LevelOf(fields[column]);
            if (!level)
                return QStringLiteral("column %1: '%2' is no level (0, 1, x or z)")
                    .arg(column + 1)
                    .arg(QString::fromUtf8(fields[column].left(40)));
            const size_t channel = size_t(column - firstChannel);
            // A level that stays the same is skipped before the limit is looked at, so a long
            // quiet table uses up no changes.
            if (levels_[channel] == *level) continue;
            if (capture_.changes.size() >= CaptureBounds::kMaxChanges)
                return QStringLiteral("more than %1 changes").arg(CaptureBounds::kMaxChanges);
            levels_[channel] = *level;
            capture_.changes.push_back({time, uint32_t(channel), *level});
        }
        return {};
    }

    // A reference: the text must outlive the parser.
    const QByteArray& text_;
    const std::optional<double> givenRate_;
    std::optional<double> commentRate_;
    QStringList commentNames_;
    std::optional<double> timeUnit_;
    // Stays -1 until the first row is read, which is how Read tells First from Row.
    qsizetype columns_ = -1;
    int64_t rows_ = 0;
    int64_t lastTime_ = 0;
    Capture capture_;
    // The level each channel has after the rows so far.
    std::vector<Level> levels_;
};

}  // namespace

CaptureRead ReadCsv(const QByteArray& text, std::optional<double> sampleRateHz) {
    return CsvParser(text, sampleRateHz).Read();
}
