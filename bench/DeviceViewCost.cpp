/*
 * Builds a sequence of changing bytes in one window, then measures playback in it with the device
 * view closed and open alternately, so that a drift of the machine's speed falls on both. The
 * medians of the turns are returned.
 */
#include "DeviceViewCost.h"

#include <QCheckBox>
#include <QSpinBox>

#include "PlaybackCell.h"
#include "WindowDriver.h"
#include "app/DeviceForm.h"

namespace {

constexpr int kTurns = 3;
constexpr uint8_t kChangingBytes[] = {0x55, 0xAA, 0x0F, 0xF0, 0x33, 0xCC, 0x01, 0x80};

void AddChangingSequence(ShownWindow& window) {
    for (uint8_t byte : kChangingBytes) {
        window.Click("AddBtn");
        // CheckBox1 is the top bit: for 0x55 the boxes 2, 4, 6 and 8 are checked.
        for (int i = 0; i < 8; ++i)
            window.Child<QCheckBox>(QStringLiteral("CheckBox%1").arg(i + 1))
                ->setChecked(byte & (0x80 >> i));
    }
    window.Child<QSpinBox>("NBytes")->setValue(int(std::size(kChangingBytes)));
}

}  // namespace

DeviceViewCost MeasureDeviceViewCost(Clock::duration perTurn) {
    ShownWindow window;
    AddChangingSequence(window);
    std::vector<double> closed;
    std::vector<double> open;
    const auto measure = [&] {
        return MeasureCell(window, Place::UnsynchronisedWorker, Path::SevenPorts, 1, perTurn)
            .bytesPerSecond;
    };
    for (int turn = 0; turn < kTurns; ++turn) {
        closed.push_back(measure());
        window.Form().StatusBar1Click();
        open.push_back(measure());
        // The next turn starts with the view closed.
        window.Child<TDeviceForm>("DeviceForm")->close();
    }
    return {Median(closed), Median(open)};
}
