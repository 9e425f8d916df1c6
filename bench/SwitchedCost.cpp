/*
 * Measures what an extra costs playback by playing the same bytes in one window with the extra off
 * and on, and comparing medians. The window and its byte sequence are set up once; each public
 * function supplies only the two steps that switch its extra on and off. The off step must undo
 * the on step, or the next turn's off figure would include the extra.
 */
#include "SwitchedCost.h"

#include <QAction>
#include <QCheckBox>
#include <QSpinBox>
#include <functional>

#include "PlaybackCell.h"
#include "WindowDriver.h"
#include "app/DeviceForm.h"

namespace {

constexpr int kTurns = 3;
constexpr uint8_t kChangingBytes[] = {0x55, 0xAA, 0x0F, 0xF0, 0x33, 0xCC, 0x01, 0x80};

void AddChangingSequence(ShownWindow& window) {
    for (uint8_t byte : kChangingBytes) {
        window.Click("AddBtn");
        // CheckBox1 stands for the top bit: 0x0F leaves boxes 1 to 4 clear and checks 5 to 8.
        for (int i = 0; i < 8; ++i)
            window.Child<QCheckBox>(QStringLiteral("CheckBox%1").arg(i + 1))
                ->setChecked(byte & (0x80 >> i));
    }
    window.Child<QSpinBox>("NBytes")->setValue(int(std::size(kChangingBytes)));
}

SwitchedCost MeasureSwitched(Clock::duration perTurn,
                             const std::function<void(ShownWindow&)>& switchOn,
                             const std::function<void(ShownWindow&)>& switchOff) {
    ShownWindow window;
    AddChangingSequence(window);
    std::vector<double> off;
    std::vector<double> on;
    const auto measure = [&] {
        return MeasureCell(window, Place::UnsynchronisedWorker, Path::SevenPorts, 1, perTurn)
            .bytesPerSecond;
    };
    // Off and on alternate, so a slow drift in the machine's speed falls on both lists rather than
    // on one.
    for (int turn = 0; turn < kTurns; ++turn) {
        off.push_back(measure());
        switchOn(window);
        on.push_back(measure());
        switchOff(window);
    }
    return {Median(off), Median(on)};
}

void Trigger(ShownWindow& window, const char* action) {
    window.Form().findChild<QAction*>(action)->trigger();
}

}  // namespace

SwitchedCost MeasureDeviceViewCost(Clock::duration perTurn) {
    return MeasureSwitched(
        perTurn, [](ShownWindow& window) { window.Form().StatusBar1Click(); },
        [](ShownWindow& window) { window.Child<TDeviceForm>("DeviceForm")->close(); });
}

SwitchedCost MeasureRecordCost(Clock::duration perTurn) {
    return MeasureSwitched(
        perTurn, [](ShownWindow& window) { Trigger(window, "RecordStartAction"); },
        [](ShownWindow& window) { Trigger(window, "RecordStopAction"); });
}
