// The byte file: loading the sequence from a file and saving it to one.
#include <QPushButton>
#include <QScopeGuard>

#include "app/FileNameEdit.h"
#include "app/ListBox.h"
#include "app/Messages.h"
#include "app/Unit1.h"
#include "sequence/BitText.h"
#include "sequence/ByteFile.h"
#include "sequence/ByteFileMessages.h"
#include "util/ReplaceFile.h"
#include "util/TavrinUtil.h"

namespace {
const char* const kEnterOneByte = "Введите хотя бы один байт !";
}  // namespace

void TForm1::WireFile() {
    On(LoadBtn, &QPushButton::clicked, &TForm1::LoadBtnClick);
    On(SaveBtn, &QPushButton::clicked, &TForm1::SaveBtnClick);
}

void TForm1::LoadBtnClick() {
    LoadBtn->setEnabled(false);
    const auto enableAgain = qScopeGuard([this] { LoadBtn->setEnabled(true); });
    {
        std::lock_guard lock(Playback.Lock);
        Items.Clear();
        Playback.Cursor.CycleStart = 0;
    }
    const QString name = ByteFileName(FileName->text());
    const LoadedBytes loaded = LoadByteFile(name, ByteSequence::kCapacity);
    {
        std::lock_guard lock(Playback.Lock);
        Items.AppendAll(loaded.bytes);
    }
    const QString message = LoadMessage(loaded.status, name, ByteSequence::kCapacity);
    if (!message.isEmpty()) ShowMessage(message);
}

void TForm1::SaveBtnClick() {
    SaveBtn->setEnabled(false);
    const auto enableAgain = qScopeGuard([this] { SaveBtn->setEnabled(true); });
    const int count = Items.rowCount();
    if (count == 0) {
        ShowMessage(QString::fromUtf8(kEnterOneByte));
        return;
    }
    const QString name = ByteFileName(FileName->text());
    QByteArray bytes(count, '\0');
    for (int item = 0; item < count; ++item)
        bytes[item] = char(BitsToByte(CutStr(Items.index(item).data().toString(), 8)));
    const QString message = SaveMessage(ReplaceFile(name, bytes), name);
    if (!message.isEmpty()) {
        ShowMessage(message);
        return;
    }
    ListBox1->Select(count - 1);
}
