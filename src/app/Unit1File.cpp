// The byte file: loading the sequence from a file and saving it to one.
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include "app/Messages.h"
#include "app/Unit1.h"
#include "app/controls/FileNameEdit.h"
#include "app/controls/ListBox.h"
#include "sequence/ByteFile.h"
#include "sequence/ByteFileMessages.h"
#include "texts/Texts.h"
#include "util/FileNameText.h"
#include "util/ReplaceFile.h"

void TForm1::WireFile() {
    On(LoadBtn, &QPushButton::clicked, &TForm1::LoadBtnClick);
    On(SaveBtn, &QPushButton::clicked, &TForm1::SaveBtnClick);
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
