#pragma once

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>

#include "WindowDriver.h"
#include "app/controls/ListBox.h"
#include "port/Calibration.h"

using Kind = PortAccess::Kind;

inline PortAccess In(uint16_t address, uint8_t value) {
    return {Kind::In, address, value};
}
inline PortAccess Out(uint16_t address, uint8_t value) {
    return {Kind::Out, address, value};
}
inline PortAccess Init(int printer) {
    return {Kind::Init, 0, uint8_t(printer)};
}

inline char* toString(const PortAccess& access) {
    const char* kind = access.kind == Kind::In ? "In" : access.kind == Kind::Out ? "Out" : "Init";
    return QTest::toString(
        QStringLiteral("%1(%2, %3)")
            .arg(kind, QString::number(access.address, 16), QString::number(access.value, 16)));
}

// The window driver with calibration clocks that the calibration's own
// passes drive, so that 10,000,000 iterations take `tickStep` ms and every
// calibration measures 10000 / tickStep (0: a tick that never moves), as
// long as the thread has the whole processor (`processorShare` 1).
class FormFixture : public WindowDriver {
public:
    uint64_t tickUs = 0;
    uint32_t tickStep = 16;
    double processorShare = 1;

    FormFixture() {
        calibrationClocks = {[this] {
                                 const auto ms = uint32_t(tickUs / 1000);
                                 const uint64_t passUs =
                                     uint64_t{tickStep} * 1000 * kCalibrationPassLoops / 10'000'000;
                                 cpuNsAtTick_ = cpuNs_;
                                 tickUs += passUs;
                                 cpuNs_ += int64_t(double(passUs) * 1000 * processorShare);
                                 return ms;
                             },
                             [this] { return cpuNsAtTick_; }};
    }

    static QCheckBox* DataBit(TForm1& form, int position) {
        return Child<QCheckBox>(form, QStringLiteral("CheckBox%1").arg(position + 1));
    }
    static void SetDataBits(TForm1& form, uint8_t value) {
        for (int i = 0; i < 8; ++i) DataBit(form, i)->setChecked(value & (0x80 >> i));
    }
    static int DataBitsValue(TForm1& form) {
        int value = 0;
        for (int i = 0; i < 8; ++i) value = value << 1 | (DataBit(form, i)->isChecked() ? 1 : 0);
        return value;
    }
    // Builds a sequence as a user would: Add, then the bits of the new byte.
    static void AddBytes(TForm1& form, std::initializer_list<uint8_t> values) {
        for (uint8_t value : values) {
            Click(form, "AddBtn");
            SetDataBits(form, value);
        }
    }
    // The gap that the style leaves between a push button's picture and its
    // caption.
    static constexpr int kPictureGap = 4;
    // Where a button's caption ends: a check box's or a radio item's right
    // of its indicator, a push button's after its picture and the style's gap
    // before it, in the middle of the room inside its frame.
    static QRect CaptionRoom(const QAbstractButton& button) {
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = button.text();
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        if (qobject_cast<const QCheckBox*>(&button))
            contents = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<const QRadioButton*>(&button))
            contents = QStyle::SE_RadioButtonContents;
        return button.style()->subElementRect(contents, &option, &button);
    }
    static int CaptionWidth(const QAbstractButton& button) {
        const bool picture = qobject_cast<const QPushButton*>(&button) && !button.icon().isNull();
        return button.fontMetrics().horizontalAdvance(button.text()) +
               (picture ? button.iconSize().width() + kPictureGap : 0);
    }
    static int CaptionEnd(const QAbstractButton& button) {
        return CaptionRoom(button).left() + CaptionWidth(button);
    }
    // The caption is drawn whole inside the button.
    static bool CaptionFits(const QAbstractButton& button) {
        return button.text().isEmpty() || CaptionWidth(button) <= CaptionRoom(button).width();
    }
    static TListBox* List(TForm1& form) { return Child<TListBox>(form, "ListBox1"); }
    static QStringList Items(TForm1& form) {
        QStringList items;
        const QAbstractItemModel* model = List(form)->model();
        for (int row = 0; row < model->rowCount(); ++row)
            items << model->index(row, 0).data().toString();
        return items;
    }
    static QList<int> Bytes(const TForm1& form) {
        QList<int> bytes;
        for (int i = 0; i < form.Sequence().ByteCount(); ++i) bytes << form.Sequence().At(i);
        return bytes;
    }
    // The bytes that reached the data register of printer port `base`.
    QList<int> TakeWritten(uint16_t base = 0x378) {
        QList<int> written;
        for (const PortAccess& access : port.takeLog())
            if (access.kind == Kind::Out && access.address == base) written << access.value;
        return written;
    }

private:
    int64_t cpuNs_ = 0;
    int64_t cpuNsAtTick_ = 0;
};
