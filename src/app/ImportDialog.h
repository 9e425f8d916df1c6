#pragma once

#include <QDialog>
#include <array>

#include "headless/CaptureImport.h"

class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;

// The choice of how a capture becomes bytes, with a preview of the bytes it
// gives: the channels found, the channel of each bit, when a byte is taken,
// how x and z read. It edits `import`; OK is open while the choice gives
// bytes.
class ImportDialog : public QDialog {
    Q_OBJECT

public:
    ImportDialog(CaptureImport& import, QWidget* parent);

private:
    void ShowChoice();

    CaptureImport& import_;
    std::array<QComboBox*, CaptureImport::kBits> bits_{};
    QComboBox* taken_;
    QComboBox* clock_;
    QComboBox* edge_;
    QDoubleSpinBox* interval_;
    QComboBox* unknown_;
    QLabel* preview_;
    QDialogButtonBox* buttons_;
};
