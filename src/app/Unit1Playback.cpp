// The playback cursor: single steps, cycle moves, Stop and Pause.
#include <QPushButton>
#include <QSpinBox>

#include "app/ListBox.h"
#include "app/Unit1.h"

void TForm1::WirePlayback() {
    Playback.NBytes = NBytes->value();
    connect(NBytes, &QSpinBox::valueChanged, this, [this](int value) { Playback.NBytes = value; });
    On(Find<QAbstractButton>("PrevBtn"), &QAbstractButton::clicked, &TForm1::PrevBtnClick);
    On(Find<QAbstractButton>("NextBtn"), &QAbstractButton::clicked, &TForm1::NextBtnClick);
    On(Find<QAbstractButton>("StopBtn"), &QAbstractButton::clicked, &TForm1::StopBtnClick);
    On(Find<QAbstractButton>("PauseBtn"), &QAbstractButton::clicked, &TForm1::PauseBtnClick);
    On(Find<QAbstractButton>("PrevCycle"), &QAbstractButton::clicked, &TForm1::PrevCycleClick);
    On(Find<QAbstractButton>("NextCycle"), &QAbstractButton::clicked, &TForm1::NextCycleClick);
}

void TForm1::StepForward() {
    SelectPlayed(Playback.StepForward());
}

void TForm1::StepBack() {
    SelectPlayed(Playback.StepBack());
}

// A selection by the program: the bit boxes keep what they show.
void TForm1::SelectPlayed(std::optional<int32_t> item) {
    if (item) ListBox1->Select(*item);
}

void TForm1::PrevBtnClick() {
    StepBack();
}

void TForm1::NextBtnClick() {
    StepForward();
}

void TForm1::StopBtnClick() {
    Playback.Stop();
}

void TForm1::PauseBtnClick() {
    Playback.Paused = !Playback.Paused;
}

void TForm1::PrevCycleClick() {
    Playback.PrevCycle();
}

void TForm1::NextCycleClick() {
    Playback.NextCycle();
}
