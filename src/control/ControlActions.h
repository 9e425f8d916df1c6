#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "sevenport/PortSelection.h"

class Instrument;

// What a verb answered: the members of an ok reply, or why it was refused.
struct ControlAnswer {
    QJsonObject members;
    QString error;  // empty: ok
    static ControlAnswer Ok(QJsonObject members = {});
    static ControlAnswer Refused(QString why);
};

// The settings a `set` request names; absent ones stay.
struct ControlSettings {
    std::optional<QString> port;
    std::optional<int32_t> stepUs, cycleLength;
    std::optional<bool> bankMode, busyTest, ackTest, threaded, synchronized;
    std::optional<std::array<bool, PortSelection::kPorts>> outputs, writeTo;
};

// The program a script drives, in a user's words: the window does each as its
// controls do, the headless server on the instrument alone. Called on the UI
// (event loop) thread only.
class ControlActions {
public:
    virtual ~ControlActions() = default;
    virtual Instrument& Driven() = 0;      // status, pulse and events read it
    virtual QString Kind() const = 0;      // "window" or "server"
    virtual QString FileName() const = 0;  // "" when none
    virtual QString PortText() const = 0;
    virtual QString RouteLine() const = 0;
    virtual ControlAnswer Load(const QByteArray& bytes, const QString& fromFile) = 0;
    virtual ControlAnswer Set(const ControlSettings& changes) = 0;
    virtual ControlAnswer Step(bool forward) = 0;
    virtual ControlAnswer Play(bool forward) = 0;
    virtual ControlAnswer Pause(bool pause) = 0;  // true: pause, false: resume
    virtual ControlAnswer Stop() = 0;
    virtual ControlAnswer Cycle(bool next) = 0;
    virtual ControlAnswer StartRecording(std::optional<int64_t> stepNs) = 0;
    virtual ControlAnswer StopRecording() = 0;
    virtual ControlAnswer SaveRecording(const QString& path) = 0;
};
