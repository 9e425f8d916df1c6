#pragma once

#include <QList>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <optional>

// A dump as the tools that people open it with read it: sigrok-cli (the
// library PulseView reads dumps with) and GTKWave's vcd2fst. A tool that is
// missing fails the test: the install script installs both.
namespace VcdReadBack {

struct Change {
    qint64 time;
    QString line;
    int level;

    bool operator==(const Change&) const = default;
};

// What `program` printed on both streams, and whether it ran and succeeded.
struct ToolRun {
    bool ok = false;
    QByteArray output;
};

inline ToolRun RunTool(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    if (!tool.waitForStarted() || !tool.waitForFinished(60000))
        return {false, program.toUtf8() + " did not run"};
    const QByteArray output = tool.readAll();
    return {tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0, output};
}

// Nanoseconds in a dump's "$timescale 100 us $end"; 0 for none.
inline qint64 TimescaleNs(const QStringList& words) {
    const QMap<QString, qint64> units{{"ns", 1}, {"us", 1000}, {"ms", 1000000}, {"s", 1000000000}};
    return words.size() == 4 && words[0] == "$timescale" ? words[1].toLongLong() * units[words[2]]
                                                         : 0;
}

// The changes that sigrok-cli reads from the dump, in time order, each
// time's in the order of the lines, times in nanoseconds; the levels it
// starts from at time 0 are left out (it reads a line not yet known as
// low). None where it failed. `end`, where given, takes its last time.
inline std::optional<QList<Change>> SigrokChanges(const QString& file, QByteArray* complaint,
                                                  qint64* end = nullptr) {
    const ToolRun run =
        RunTool(QStringLiteral("sigrok-cli"), {"-I", "vcd", "-i", file, "-O", "vcd"});
    if (!run.ok) {
        *complaint = run.output;
        return std::nullopt;
    }
    QMap<QString, QString> names;
    QList<Change> changes;
    qint64 stepNs = 0;
    for (const QByteArray& raw : run.output.split('\n')) {
        const QStringList words = QString::fromUtf8(raw).split(' ', Qt::SkipEmptyParts);
        if (words.size() == 6 && words[0] == "$var") names[words[3]] = words[4];
        if (const qint64 step = TimescaleNs(words)) stepNs = step;
        if (words.isEmpty() || !words[0].startsWith('#')) continue;
        const qint64 time = words[0].mid(1).toLongLong() * stepNs;
        if (end) *end = time;
        if (time == 0) continue;
        for (const QString& value : words.mid(1))
            changes.append({time, names.value(value.mid(1), value), value.front().digitValue()});
    }
    return changes;
}

// The bytes that sigrok-cli's parallel decoder shows on D0..D7, clocked by
// `clock`, in hexadecimal, one an item; none where it failed. Its Python
// may abort as it ends, after it has shown them all: libsigrokdecode 0.5.3
// miscounts the references to True and False (sigrok bug 1671, mended
// after that release), which Python 3.11 finds out. That counts as done.
inline std::optional<QStringList> SigrokParallel(const QString& file, const QString& clock,
                                                 QByteArray* complaint) {
    QString decoder = "parallel:clk=" + clock;
    for (int bit = 0; bit < 8; ++bit) decoder += QStringLiteral(":d%1=D%1").arg(bit);
    QProcess tool;
    tool.start(QStringLiteral("sigrok-cli"),
               {"-I", "vcd", "-i", file, "-P", decoder, "-A", "parallel=items"});
    if (!tool.waitForStarted() || !tool.waitForFinished(60000)) {
        *complaint = "sigrok-cli did not run";
        return std::nullopt;
    }
    const QByteArray errors = tool.readAllStandardError();
    const bool aborted = tool.exitCode() == 134 || tool.exitStatus() == QProcess::CrashExit;
    if ((tool.exitCode() != 0 || tool.exitStatus() != QProcess::NormalExit) &&
        !(aborted && errors.contains("Python runtime state: finalizing"))) {
        *complaint = errors;
        return std::nullopt;
    }
    QStringList items;
    for (const QByteArray& line : tool.readAllStandardOutput().split('\n'))
        if (line.startsWith("parallel-1: ")) items << QString::fromUtf8(line.mid(12));
    return items;
}

// What vcd2fst said about the dump; empty where it converted it silently.
inline QByteArray Vcd2FstComplaint(const QString& file) {
    QTemporaryDir folder;
    const ToolRun run =
        RunTool(QStringLiteral("vcd2fst"), {file, folder.filePath(QStringLiteral("dump.fst"))});
    if (!run.ok) return run.output.isEmpty() ? QByteArray("vcd2fst failed") : run.output;
    return run.output;
}

// An access as a trace tells it.
struct Access {
    bool in;
    uint16_t address;
    uint8_t value;
};

// The pins' levels that the accesses set, in order, each where it differs
// from the level before (every line starts low). A printer port's pins as
// its connector has them: STROBE, AUTOFEED and SELECT_IN inverted from their
// control bits, BUSY from its status bit.
inline QList<std::pair<QString, int>> PredictedChanges(const QList<Access>& accesses, uint16_t base,
                                                       bool printer) {
    QMap<QString, int> levels;
    QList<std::pair<QString, int>> changes;
    const auto set = [&](const QString& line, bool high) {
        if (levels.value(line, 0) == int(high)) return;
        levels[line] = int(high);
        changes.append({line, int(high)});
    };
    const auto bits = [&](const QString& prefix, uint8_t value) {
        for (int bit = 0; bit < 8; ++bit)
            set(prefix + QStringLiteral("D%1").arg(bit), (value >> bit) & 1);
    };
    for (const Access& access : accesses) {
        const int offset = uint16_t(access.address - base);
        if (printer) {
            if (!access.in && offset == 0) bits({}, access.value);
            if (!access.in && offset == 2) {
                set("STROBE", !(access.value & 0x01));
                set("AUTOFEED", !(access.value & 0x02));
                set("INIT", access.value & 0x04);
                set("SELECT_IN", !(access.value & 0x08));
            }
            if (access.in && offset == 1) {
                set("BUSY", !(access.value & 0x80));
                set("ACK", access.value & 0x40);
                set("PE", access.value & 0x20);
                set("SELECT", access.value & 0x10);
                set("ERROR", access.value & 0x08);
            }
        } else if (offset < 7) {
            bits(QStringLiteral("P%1_").arg(offset), access.value);
        } else if (offset == 7 && !access.in) {
            bits(QStringLiteral("CFG_"), access.value);
        }
    }
    return changes;
}

// Where `changes` (in time order) are the predicted ones, in their order:
// changes at one time may come in any order. Empty when they are.
inline QString Mismatch(const QList<Change>& changes,
                        const QList<std::pair<QString, int>>& predicted) {
    if (changes.size() != predicted.size())
        return QStringLiteral("%1 changes read, %2 predicted")
            .arg(changes.size())
            .arg(predicted.size());
    for (qsizetype first = 0; first < changes.size();) {
        qsizetype end = first;
        QSet<QString> read;
        QSet<QString> expected;
        for (; end < changes.size() && changes[end].time == changes[first].time; ++end) {
            read << QStringLiteral("%1=%2").arg(changes[end].line).arg(changes[end].level);
            expected
                << QStringLiteral("%1=%2").arg(predicted[end].first).arg(predicted[end].second);
        }
        if (read != expected)
            return QStringLiteral("at %1 ns: read %2, predicted %3")
                .arg(changes[first].time)
                .arg(QStringList(read.begin(), read.end()).join(' '),
                     QStringList(expected.begin(), expected.end()).join(' '));
        first = end;
    }
    return {};
}

}  // namespace VcdReadBack
