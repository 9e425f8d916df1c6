#include "app/WindowControl.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>

#include "app/FindControl.h"
#include "app/HandlerErrors.h"
#include "app/Messages.h"
#include "app/PortRouteText.h"
#include "app/Unit1.h"
#include "app/controls/FileNameEdit.h"
#include "app/controls/RadioGroup.h"
#include "record/DumpStep.h"

namespace {

QString Disabled(const char* does) {
    return QStringLiteral("the window's %1 is disabled").arg(QLatin1String(does));
}

// Refused, naming the member, when `value` lies outside what `spin` takes.
std::optional<QString> OutOfRange(const QSpinBox& spin, const std::optional<int32_t>& value,
                                  const char* member) {
    if (!value || (*value >= spin.minimum() && *value <= spin.maximum())) return std::nullopt;
    return QStringLiteral("%1 must be from %2 to %3")
        .arg(QLatin1String(member))
        .arg(spin.minimum())
        .arg(spin.maximum());
}

}  // namespace

WindowControl::WindowControl(TForm1& form, Messages& messages, HandlerErrors& errors)
    : form_(form), messages_(messages), errors_(errors) {}

template <class Control>
Control* WindowControl::Find(const char* name) const {
    return FindControl<Control>(form_, QString::fromLatin1(name));
}

Instrument& WindowControl::Driven() {
    return form_.Driven();
}

QString WindowControl::Kind() const {
    return QStringLiteral("window");
}

QString WindowControl::FileName() const {
    return Find<TFilenameEdit>("FileName")->text();
}

QString WindowControl::PortText() const {
    return Find<QLineEdit>("Port")->text();
}

QString WindowControl::RouteLine() const {
    return RouteDescription(form_.Driven().Output(), form_.Driven().Route());
}

ControlAnswer WindowControl::Gathered(const std::function<void()>& action) {
    // An error escaping the action is one the window would show as well.
    const QStringList shown = messages_.Gather([&] { errors_.ReportErrors(action); });
    return shown.isEmpty() ? ControlAnswer::Ok()
                           : ControlAnswer::Refused(shown.join(QLatin1Char(' ')));
}

ControlAnswer WindowControl::Click(const char* button, const char* does) {
    auto* clicked = Find<QAbstractButton>(button);
    if (!clicked->isEnabled()) return ControlAnswer::Refused(Disabled(does));
    return Gathered([clicked] { clicked->click(); });
}

// As Load does with the file's bytes: one step back gives the sequence
// before, and the list shows no item selected. The file's name goes into the
// file field, so that Save writes back to it.
ControlAnswer WindowControl::Load(const QByteArray& bytes, const QString& fromFile) {
    if (!Find<QAbstractButton>("LoadBtn")->isEnabled())
        return ControlAnswer::Refused(Disabled("load"));
    const bool truncated = bytes.size() > ByteSequence::kCapacity;
    if (!fromFile.isEmpty()) Find<TFilenameEdit>("FileName")->setText(fromFile);
    const ControlAnswer loaded =
        Gathered([&] { form_.Driven().Load(bytes.left(ByteSequence::kCapacity)); });
    if (!loaded.error.isEmpty()) return loaded;
    return ControlAnswer::Ok({{"length", form_.Sequence().ByteCount()}, {"truncated", truncated}});
}

ControlAnswer WindowControl::Checked(const ControlSettings& changes) const {
    if (auto why = OutOfRange(*Find<QSpinBox>("Step"), changes.stepUs, "step_us"))
        return ControlAnswer::Refused(*why);
    if (auto why = OutOfRange(*Find<QSpinBox>("NBytes"), changes.cycleLength, "cycle_length"))
        return ControlAnswer::Refused(*why);
    // Sync is a choice of the worker's: its box is disabled while Thrd is off.
    const bool threaded = changes.threaded.value_or(Find<QCheckBox>("ThreadBox")->isChecked());
    if (changes.synchronized.value_or(false) && !threaded)
        return ControlAnswer::Refused(
            QStringLiteral("synchronized: the window's Sync box is disabled while Thrd is off"));
    return ControlAnswer::Ok();
}

ControlAnswer WindowControl::Set(const ControlSettings& changes) {
    if (ControlAnswer refused = Checked(changes); !refused.error.isEmpty()) return refused;
    return Gathered([&] { Apply(changes); });
}

// Thrd before Sync: ticking Thrd ticks Sync as well.
void WindowControl::Apply(const ControlSettings& changes) {
    const auto tick = [this](const char* box, const std::optional<bool>& checked) {
        if (checked) Find<QCheckBox>(box)->setChecked(*checked);
    };
    if (changes.port) Find<QLineEdit>("Port")->setText(*changes.port);
    tick("Busy", changes.busyTest);
    tick("Ack", changes.ackTest);
    tick("Port7Mode", changes.bankMode);
    if (changes.stepUs) Find<QSpinBox>("Step")->setValue(*changes.stepUs);
    if (changes.cycleLength) Find<QSpinBox>("NBytes")->setValue(*changes.cycleLength);
    tick("ThreadBox", changes.threaded);
    tick("SynchronizeBox", changes.synchronized);
    if (changes.outputs) ChooseRow(PortSelection::Setup, *changes.outputs);
    if (changes.writeTo) ChooseRow(PortSelection::Write, *changes.writeTo);
}

void WindowControl::ChooseRow(int mode, const std::array<bool, PortSelection::kPorts>& ports) {
    auto* modes = Find<TRadioGroup>("PortMode");
    const int shown = modes->ItemIndex();
    modes->SetItemIndex(mode);
    for (int port = 0; port < PortSelection::kPorts; ++port)
        FindControl<QCheckBox>(form_, QStringLiteral("CheckBox%1").arg(port + 10))
            ->setChecked(ports[size_t(port)]);
    modes->SetItemIndex(shown);
}

QJsonObject WindowControl::Position() const {
    const int32_t position = form_.Cursor().Position();
    const ByteSequence& bytes = form_.Sequence();
    return {{"position", position},
            {"byte", position < bytes.ByteCount() ? QJsonValue(bytes.At(position))
                                                  : QJsonValue(QJsonValue::Null)}};
}

ControlAnswer WindowControl::Step(bool forward) {
    ControlAnswer stepped =
        forward ? Click("NextBtn", "step forward") : Click("PrevBtn", "step back");
    if (stepped.error.isEmpty()) stepped.members = Position();
    return stepped;
}

// The play loops run in the click's handler until playing ends: the click
// waits for the event loop, so that the answer goes out first.
ControlAnswer WindowControl::Play(bool forward) {
    auto* button = Find<QAbstractButton>(forward ? "ForwardBtn" : "BackwardBtn");
    if (!button->isEnabled())
        return ControlAnswer::Refused(Disabled(forward ? "play forward" : "play backward"));
    QTimer::singleShot(0, button, &QAbstractButton::click);
    return ControlAnswer::Ok();
}

// The button toggles; a script says which it means.
ControlAnswer WindowControl::Pause(bool pause) {
    if (pause && !form_.IsPlaying()) return ControlAnswer::Refused(QStringLiteral("not playing"));
    if (pause && form_.IsPaused()) return ControlAnswer::Refused(QStringLiteral("already paused"));
    if (!pause && !form_.IsPaused()) return ControlAnswer::Refused(QStringLiteral("not paused"));
    return Click("PauseBtn", "pause");
}

ControlAnswer WindowControl::Stop() {
    return Click("StopBtn", "stop");
}

ControlAnswer WindowControl::Cycle(bool next) {
    ControlAnswer moved =
        next ? Click("NextCycle", "next cycle") : Click("PrevCycle", "previous cycle");
    if (moved.error.isEmpty()) moved.members = {{"cycle_start", form_.Cursor().CycleStart}};
    return moved;
}

ControlAnswer WindowControl::StartRecording(std::optional<int64_t> stepNs) {
    if (stepNs && (*stepNs < kFinestDumpStep || *stepNs > kCoarsestDumpStep))
        return ControlAnswer::Refused(QStringLiteral("step_ns must be from %1 to %2")
                                          .arg(kFinestDumpStep)
                                          .arg(kCoarsestDumpStep));
    if (!Find<QAction>("RecordStartAction")->isEnabled())
        return ControlAnswer::Refused(form_.Driven().IsRecording()
                                          ? QStringLiteral("already recording")
                                          : QStringLiteral("no valid port is set"));
    return Gathered([&] { form_.StartRecord(stepNs.value_or(kCoarsestDumpStep)); });
}

// The window tells of lost accesses in a box; the answer counts them.
ControlAnswer WindowControl::StopRecording() {
    if (!form_.Driven().IsRecording())
        return ControlAnswer::Refused(QStringLiteral("not recording"));
    messages_.Gather([this] { Find<QAction>("RecordStopAction")->trigger(); });
    return ControlAnswer::Ok(
        {{"accesses", qint64(form_.Record()->accesses)}, {"lost", qint64(form_.Record()->lost)}});
}

ControlAnswer WindowControl::SaveRecording(const QString& path) {
    if (!Find<QAction>("RecordSaveAction")->isEnabled())
        return ControlAnswer::Refused(QStringLiteral("no record to save"));
    ControlAnswer saved = Gathered([&] { form_.SaveRecord(path); });
    if (saved.error.isEmpty()) saved.members = {{"file", path}};
    return saved;
}
