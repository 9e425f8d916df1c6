#include "sequence/ClipboardBytes.h"

#include "sequence/HexText.h"

namespace {
const QString kBytesType = QStringLiteral("application/x-velmara-bytes");
}  // namespace

std::unique_ptr<QMimeData> BytesMimeData(const QByteArray& bytes) {
    auto data = std::make_unique<QMimeData>();
    data->setData(kBytesType, bytes);
    data->setText(HexText(bytes));
    return data;
}

std::optional<QByteArray> BytesFromMimeData(const QMimeData& data) {
    if (data.hasFormat(kBytesType)) return data.data(kBytesType);
    return BytesFromHexText(data.text());
}
