#pragma once

#include "control/ControlActions.h"
#include "record/PortRecording.h"

class Instrument;

// The program without a window as a script drives it: the instrument alone,
// playing on a worker of its own.
class ServedInstrument : public ControlActions {
public:
    // `portText` is the port the instrument was given.
    ServedInstrument(Instrument& instrument, QString portText, QString fileName);
    ~ServedInstrument() override;  // the worker ended

    Instrument& Driven() override { return instrument_; }
    QString Kind() const override { return QStringLiteral("server"); }
    QString FileName() const override { return fileName_; }
    QString PortText() const override { return portText_; }
    QString RouteLine() const override;
    ControlAnswer Load(const QByteArray& bytes, const QString& fromFile) override;
    ControlAnswer Set(const ControlSettings& changes) override;
    ControlAnswer Step(bool forward) override;
    ControlAnswer Play(bool forward) override;
    ControlAnswer Pause(bool pause) override;
    ControlAnswer Stop() override;
    ControlAnswer Cycle(bool next) override;
    ControlAnswer StartRecording(std::optional<int64_t> stepNs) override;
    ControlAnswer StopRecording() override;
    ControlAnswer SaveRecording(const QString& path) override;

private:
    Instrument& instrument_;
    QString portText_;
    QString fileName_;
    std::optional<PortRecord> record_;
};
