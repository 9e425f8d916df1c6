// The playback cursor and continuous playback: single steps, cycle moves,
// Stop and Pause, the play loops on the UI thread and the worker thread.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

#include "app/ButtonShortcuts.h"
#include "app/Messages.h"
#include "app/Unit1.h"
#include "app/controls/ListBox.h"

void TForm1::WirePlayback() {
    // From the worker too, so the message waits for the UI thread.
    instrument_.WhenDeviceGone([this](const std::string& error) {
        uiCalls_.Post([this, text = QString::fromStdString(error)] { messages_.Show(text); });
    });
    On(Find<QAbstractButton>("PrevBtn"), &QAbstractButton::clicked, &TForm1::PrevBtnClick);
    On(Find<QAbstractButton>("NextBtn"), &QAbstractButton::clicked, &TForm1::NextBtnClick);
    On(Find<QAbstractButton>("StopBtn"), &QAbstractButton::clicked, &TForm1::StopBtnClick);
    On(Find<QAbstractButton>("PauseBtn"), &QAbstractButton::clicked, &TForm1::PauseBtnClick);
    On(Find<QAbstractButton>("PrevCycle"), &QAbstractButton::clicked, &TForm1::PrevCycleClick);
    On(Find<QAbstractButton>("NextCycle"), &QAbstractButton::clicked, &TForm1::NextCycleClick);
    On(Find<QAbstractButton>("BackwardBtn"), &QAbstractButton::clicked, &TForm1::BackwardBtnClick);
    On(Find<QAbstractButton>("ForwardBtn"), &QAbstractButton::clicked, &TForm1::ForwardBtnClick);
    On(ThreadBox, &QCheckBox::toggled, &TForm1::ThreadBoxClick);
    TransportKeys = AddButtonShortcuts(*this, MainWindowShortcuts());
}

void TForm1::StepForward() {
    SelectPlayed(instrument_.StepForward());
}

void TForm1::StepBack() {
    SelectPlayed(instrument_.StepBack());
}

// A selection by the program: the bit boxes keep what they show.
void TForm1::SelectPlayed(StepSelection selection) {
    switch (selection.What()) {
        case StepSelection::Kind::Keep:
            break;
        case StepSelection::Kind::Clear:
            ListBox1->Select(-1);
            break;
        case StepSelection::Kind::Select:
            ListBox1->Select(selection.Item());
            break;
    }
}

void TForm1::Delay() {
    instrument_.DelayAfterByte(endRequest_);
}

void TForm1::CutDelaysShortOn(const std::atomic<bool>& request) {
    endRequest_ = &request;
}

void TForm1::PrevBtnClick() {
    StepBack();
}

void TForm1::NextBtnClick() {
    StepForward();
}

void TForm1::StopBtnClick() {
    instrument_.Stop();
}

void TForm1::PauseBtnClick() {
    instrument_.TogglePause();
}

void TForm1::PrevCycleClick() {
    instrument_.PrevCycle();
}

void TForm1::NextCycleClick() {
    instrument_.NextCycle();
}

// The two loops test the thread box in different places on purpose: the
// backward loop stays and waits while a worker plays, and takes over again
// when the box is unticked; the forward loop hands over and returns.
void TForm1::BackwardBtnClick() {
    instrument_.PlayBackward();
    while (instrument_.IsPlaying()) {
        const bool step = !instrument_.IsPaused() && !ThreadBox->isChecked();
        if (step) {
            StepBack();
            Delay();
        }
        ProcessEvents(step);
    }
}

void TForm1::ForwardBtnClick() {
    instrument_.PlayForward();
    while (instrument_.IsPlaying() && !ThreadBox->isChecked()) {
        const bool step = !instrument_.IsPaused();
        if (step) {
            StepForward();
            Delay();
        }
        ProcessEvents(step);
    }
}

// A pass that stepped only looks at what is pending. One that did not waits
// for an event first: only an event (a click, a tick, a step handed over by
// a worker, the end of the program) can change what the next pass does, so
// a paused loop, or one waiting on a worker, sleeps instead of spinning.
void TForm1::ProcessEvents(bool stepped) {
    QApplication::processEvents(stepped ? QEventLoop::AllEvents : QEventLoop::WaitForMoreEvents);
}

void TForm1::ThreadBoxClick() {
    const bool threaded = ThreadBox->isChecked();
    if (threaded)
        instrument_.PlayOnWorker();
    else
        instrument_.StopWorker();
    SynchronizeBox->setEnabled(threaded);
    Report(&InstrumentSettings::synchronized, threaded);
}

void TForm1::WaitForWorkers() {
    instrument_.EndWorkers();
}
