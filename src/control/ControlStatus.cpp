#include "control/ControlStatus.h"

#include <QCoreApplication>
#include <QJsonValue>

#include "control/ControlActions.h"
#include "playback/Instrument.h"

QString PlayState(const Instrument& instrument) {
    if (!instrument.IsPlaying()) return QStringLiteral("stopped");
    return instrument.IsPaused() ? QStringLiteral("paused") : QStringLiteral("playing");
}

QString PlayDirection(const Instrument& instrument) {
    return instrument.PlaysForward() ? QStringLiteral("forward") : QStringLiteral("backward");
}

QJsonObject StatusMembers(ControlActions& actions, const QString& socketPath) {
    const Instrument& instrument = actions.Driven();
    const PlaybackCursor cursor = instrument.Cursor();
    const int32_t position = cursor.Position();
    const ByteSequence& bytes = instrument.Bytes();
    const IntervalFigures intervals = instrument.Intervals();
    return {
        {"pid", QCoreApplication::applicationPid()},
        {"kind", actions.Kind()},
        {"socket", socketPath},
        {"state", PlayState(instrument)},
        {"direction", PlayDirection(instrument)},
        {"position", position},
        {"cycle_start", cursor.CycleStart},
        {"cycle_offset", cursor.CycleOffset},
        {"length", bytes.ByteCount()},
        {"byte", bytes.Contains(position) ? QJsonValue(bytes.At(position)) : QJsonValue()},
        {"cycle_length", instrument.CycleLength()},
        {"step_us", instrument.StepUs()},
        {"sent", qint64(instrument.SentCount())},
        {"port", actions.PortText()},
        {"route", actions.RouteLine()},
        {"bank_mode", instrument.BankMode()},
        {"recording", instrument.IsRecording()},
        {"file", actions.FileName()},
        {"intervals", QJsonObject{{"count", qint64(intervals.intervals)},
                                  {"median_us", qint64(WholeMicroseconds(intervals.medianNs))},
                                  {"p99_us", qint64(WholeMicroseconds(intervals.p99Ns))},
                                  {"max_us", qint64(WholeMicroseconds(intervals.maxNs))},
                                  {"late", qint64(intervals.late)}}},
    };
}
