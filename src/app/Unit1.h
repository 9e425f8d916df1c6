#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>
#include <atomic>

#include "port/ByteWriter.h"
#include "port/PortIo.h"
#include "sevenport/PortSelection.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The main window. It owns the program's state and its controls and wires
// each control to a short handler that hands the work to the subsystem
// owning it.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    TForm1(PortIo& port, const QString& settingsFile, QWidget* parent = nullptr);
    ~TForm1() override;

    uint16_t PortAddr() const { return Writer.PortAddr; }
    int32_t LoopsPerUs() const { return Writer.LoopsPerUs; }
    uint32_t SentCount() const { return Writer.SentCount; }

public slots:
    void FormCreate();
    void FormClose();
    void QuitBtnClick();
    void PortChange();
    void CalibrateBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    template <class Control>
    Control* Find(const char* name);
    template <class Sender, class Signal>
    void On(Sender* sender, Signal signal, void (TForm1::*handler)());
    void Publish(QCheckBox* box, std::atomic<bool>& flag);
    void WireControls();
    QString AboutText() const;

    void RestoreSettings();
    void SaveSettings();
    void ClearTrafficHistory();
    void TimerBoxClick();
    void ThreadBoxClick();
    void StopWorker();

    PortIo& port_;
    const QString settingsFile_;
    bool shownOnce_ = false;

    PortSelection PortSel;
    ByteWriter Writer;
    std::atomic<bool> Playing{false};

    QPushButton* CalibrateBtn;
    QLabel* Speed;
    QSpinBox* Step;
    QCheckBox* Busy;
    QCheckBox* Ack;
    QLineEdit* Port;
    QCheckBox* Port7Mode;
    QPushButton* QuitBtn;
    QTimer Timer1;
};
