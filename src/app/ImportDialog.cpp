#include "app/ImportDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "grid/GridPicture.h"
#include "sequence/ByteSequence.h"
#include "texts/Texts.h"

namespace {

// The preview shows as many bytes as fit a line of their bits.
constexpr qsizetype kPreviewBytes = 8;

QComboBox* Combo(QWidget* parent, const QString& name, const QStringList& items) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->addItems(items);
    return combo;
}

}  // namespace

ImportDialog::ImportDialog(CaptureImport& import, QWidget* parent)
    : QDialog(parent), import_(import) {
    setObjectName(QStringLiteral("ImportDialog"));
    setWindowTitle(Texts::Shown(Texts::kImportTitle));
    const QStringList& channels = import_.Channels();
    auto* form = new QFormLayout(this);

    auto* found = new QLabel(
        Texts::Shown(Texts::kImportChannels).arg(channels.size()).arg(channels.join(u", ")), this);
    found->setObjectName(QStringLiteral("ImportChannels"));
    found->setWordWrap(true);
    form->addRow(found);

    // D7 at the left, as the window's bits stand, named as the grid's rows are.
    auto* bitRow = new QGridLayout;
    for (int bit = 0; bit < CaptureImport::kBits; ++bit) {
        QComboBox* combo = Combo(this, QStringLiteral("ImportBit%1").arg(bit), {});
        if (bit > 0)
            combo->addItem(Texts::Shown(Texts::kImportNoChannel), CaptureImport::kNoChannel);
        for (int channel = 0; channel < channels.size(); ++channel)
            combo->addItem(channels[channel], channel);
        combo->setCurrentIndex(combo->findData(import_.bits[size_t(bit)]));
        const int column = CaptureImport::kBits - 1 - bit;
        bitRow->addWidget(new QLabel(RowLabel(bit), this), 0, column);
        bitRow->addWidget(combo, 1, column);
        bits_[size_t(bit)] = combo;
        connect(combo, &QComboBox::currentIndexChanged, this, [this, bit, combo] {
            import_.bits[size_t(bit)] = combo->currentData().toInt();
            ShowChoice();
        });
    }
    form->addRow(Texts::Shown(Texts::kImportBits), bitRow);

    taken_ = Combo(this, QStringLiteral("ImportTaken"),
                   {Texts::Shown(Texts::kImportOnChange), Texts::Shown(Texts::kImportOnEdge),
                    Texts::Shown(Texts::kImportEvery)});
    taken_->setCurrentIndex(int(import_.taken));
    connect(taken_, &QComboBox::currentIndexChanged, this, [this](int index) {
        import_.taken = CaptureImport::Taken(index);
        ShowChoice();
    });
    form->addRow(Texts::Shown(Texts::kImportTaken), taken_);

    clock_ = Combo(this, QStringLiteral("ImportClock"), channels);
    clock_->setCurrentIndex(import_.clock);
    connect(clock_, &QComboBox::currentIndexChanged, this, [this](int index) {
        import_.clock = index;
        ShowChoice();
    });
    edge_ = Combo(this, QStringLiteral("ImportEdge"),
                  {Texts::Shown(Texts::kImportRising), Texts::Shown(Texts::kImportFalling)});
    edge_->setCurrentIndex(import_.falling ? 1 : 0);
    connect(edge_, &QComboBox::currentIndexChanged, this, [this](int index) {
        import_.falling = index == 1;
        ShowChoice();
    });
    auto* clockRow = new QHBoxLayout;
    clockRow->addWidget(clock_, 1);
    clockRow->addWidget(edge_);
    form->addRow(Texts::Shown(Texts::kImportClock), clockRow);

    interval_ = new QDoubleSpinBox(this);
    interval_->setObjectName(QStringLiteral("ImportInterval"));
    interval_->setDecimals(3);
    interval_->setRange(0.001, 1e9);
    interval_->setValue(import_.intervalUs);
    connect(interval_, &QDoubleSpinBox::valueChanged, this, [this](double us) {
        import_.intervalUs = us;
        ShowChoice();
    });
    form->addRow(Texts::Shown(Texts::kImportInterval), interval_);

    unknown_ =
        Combo(this, QStringLiteral("ImportUnknown"), {QStringLiteral("0"), QStringLiteral("1")});
    unknown_->setCurrentIndex(import_.unknownHigh ? 1 : 0);
    connect(unknown_, &QComboBox::currentIndexChanged, this, [this](int index) {
        import_.unknownHigh = index == 1;
        ShowChoice();
    });
    form->addRow(Texts::Shown(Texts::kImportUnknown), unknown_);

    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("ImportPreview"));
    preview_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    preview_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    preview_->setWordWrap(true);
    form->addRow(preview_);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons_);
    ShowChoice();
}

void ImportDialog::ShowChoice() {
    for (int bit = 0; bit < CaptureImport::kBits; ++bit)
        bits_[size_t(bit)]->setEnabled(import_.BitChoosable(bit));
    const bool onEdge = import_.taken == CaptureImport::Taken::OnEdge;
    clock_->setEnabled(onEdge);
    edge_->setEnabled(onEdge);
    interval_->setEnabled(import_.taken == CaptureImport::Taken::Every);
    const ImportedBytes made = import_.Bytes();
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(made.problem.isEmpty());
    if (!made.problem.isEmpty()) {
        preview_->setText(Texts::Shown(Texts::kImportNoBytes).arg(made.problem));
        return;
    }
    QString text =
        Texts::Shown(Texts::kImportPreview)
            .arg(QString::number(made.bytes.size()), FirstBytesHex(made.bytes, kPreviewBytes),
                 FirstBytesBits(made.bytes, kPreviewBytes));
    if (made.truncated)
        text += u'\n' + Texts::Shown(Texts::kImportTooLong).arg(ByteSequence::kCapacity);
    if (made.stepUs) text += u'\n' + Texts::Shown(Texts::kImportStep).arg(*made.stepUs);
    preview_->setText(text);
}
