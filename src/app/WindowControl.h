#pragma once

#include <functional>

#include "control/ControlActions.h"

class HandlerErrors;
class Messages;
class TForm1;

// What a script asks of the window, done as the window's own controls do it:
// a setting through its control, a transport move by clicking its button as
// the button's key does, a record through the record menu's actions. The
// window shows each, and what the window would tell in a message box comes
// back as the answer's error instead.
class WindowControl : public ControlActions {
public:
    WindowControl(TForm1& form, Messages& messages, HandlerErrors& errors);

    Instrument& Driven() override;
    QString Kind() const override;
    QString FileName() const override;
    QString PortText() const override;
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
    template <class Control>
    Control* Find(const char* name) const;
    // Refused, with the messages it showed or its error, when the window
    // would have shown any.
    ControlAnswer Gathered(const std::function<void()>& action);
    // The button's click, as its key gives it; refused while it is disabled.
    ControlAnswer Click(const char* button, const char* does);
    // Refused, naming the member, where a value is out of its control's range.
    ControlAnswer Checked(const ControlSettings& changes) const;
    void Apply(const ControlSettings& changes);
    // The bank's row `mode` ticked as given, in that mode; the mode shown
    // before comes back afterwards.
    void ChooseRow(int mode, const std::array<bool, PortSelection::kPorts>& ports);
    // The cursor's byte, as the list shows it selected.
    QJsonObject Position() const;

    TForm1& form_;
    Messages& messages_;
    HandlerErrors& errors_;
};
