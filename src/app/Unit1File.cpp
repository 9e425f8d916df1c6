// The byte file: loading the sequence from a file and saving it to one; and
// importing a capture as the sequence.
#include <QAction>
#include <QFileDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include "app/ImportDialog.h"
#include "app/Messages.h"
#include "app/Unit1.h"
#include "app/controls/FileNameEdit.h"
#include "app/controls/ListBox.h"
#include "headless/CaptureImport.h"
#include "sequence/ByteFile.h"
#include "sequence/ByteFileMessages.h"
#include "texts/Texts.h"
#include "util/FileNameText.h"
#include "util/ReplaceFile.h"

void TForm1::WireFile() {
    On(LoadBtn, &QPushButton::clicked, &TForm1::LoadBtnClick);
    On(SaveBtn, &QPushButton::clicked, &TForm1::SaveBtnClick);
    // Beside Load, in the file name field's menu: the form keeps its layout.
    auto* import = new QAction(Texts::Shown(Texts::kImport), this);
    import->setObjectName(QStringLiteral("ImportAction"));
    FileName->addAction(import);
    On(import, &QAction::triggered, &TForm1::ImportClick);
}

std::optional<QByteArray> TForm1::ExactFileName(const QString& name) {
    TextFileName file = FileNameOfText(name);
    if (!file.refused) return std::move(file.bytes);
    messages_.Show(InexactNameMessage(name, *file.refused));
    return std::nullopt;
}

void TForm1::LoadOnceShown(const QString& name) {
    // From the event loop: by then the shown window has restored the
    // field's last name, which this one replaces, and a message of the load
    // has the window to stand over.
    QTimer::singleShot(0, this, [this, name] {
        FileName->setText(name);
        LoadBtn->click();
    });
}

void TForm1::LoadBtnClick() {
    LoadBtn->setEnabled(false);
    const auto enableAgain = qScopeGuard([this] { LoadBtn->setEnabled(true); });
    const QString name = ByteFileName(FileName->text());
    // The sequence stays: no file was read.
    const std::optional<QByteArray> file = ExactFileName(name);
    if (!file) return;
    LoadedBytes loaded = LoadByteFile(*file, ByteSequence::kCapacity);
    // A new sequence: the list has no item selected afterwards.
    instrument_.Load(std::move(loaded.bytes));
    const QString message = LoadMessage(loaded.status, name, ByteSequence::kCapacity);
    if (!message.isEmpty()) messages_.Show(message);
}

// The file name field keeps its name: a save goes on to the byte file, not
// over the capture.
void TForm1::ImportClick() {
    const QString name = QFileDialog::getOpenFileName(
        this, Texts::Shown(Texts::kImportTitle), {},
        Texts::Shown(Texts::kImportFilter) + QStringLiteral(";;") + Texts::Shown(Texts::kAllFiles));
    if (name.isEmpty()) return;
    const std::optional<QByteArray> file = ExactFileName(name);
    if (!file) return;
    CaptureImport import = CaptureImport::Read(*file);
    if (!import.Problem().isEmpty()) {
        messages_.Show(Texts::Shown(Texts::kImportRefused).arg(import.Problem()));
        return;
    }
    ImportDialog dialog(import, this);
    if (dialog.exec() != QDialog::Accepted) return;
    ImportedBytes made = import.Bytes();
    if (!made.problem.isEmpty()) return;
    // As a load: one step back gives the sequence before.
    instrument_.Load(std::move(made.bytes));
    if (made.truncated)
        messages_.Show(Texts::Shown(Texts::kImportTooLong).arg(ByteSequence::kCapacity));
}

void TForm1::SaveBtnClick() {
    SaveBtn->setEnabled(false);
    const auto enableAgain = qScopeGuard([this] { SaveBtn->setEnabled(true); });
    const std::span<const uint8_t> sequence = instrument_.Bytes().Bytes();
    if (sequence.empty()) {
        messages_.Show(Texts::Shown(Texts::kEnterOneByte));
        return;
    }
    const QString name = ByteFileName(FileName->text());
    const std::optional<QByteArray> file = ExactFileName(name);
    if (!file) return;
    // The list's item texts are drawn from these very bytes, so the file gets
    // what the items show without a detour through their texts. Only this
    // thread edits the sequence.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(sequence.data()),
                                                     qsizetype(sequence.size()));
    const QString message = SaveMessage(ReplaceFile(*file, bytes), name);
    if (!message.isEmpty()) {
        messages_.Show(message);
        return;
    }
    ListBox1->Select(int(sequence.size()) - 1);
}
