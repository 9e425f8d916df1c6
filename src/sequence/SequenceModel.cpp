#include "sequence/SequenceModel.h"

#include <algorithm>

#include "sequence/BitText.h"

SequenceModel::SequenceModel(QObject* parent) : QAbstractListModel(parent) {}

int SequenceModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : bytes_.ByteCount();
}

QVariant SequenceModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !bytes_.Contains(index.row())) return {};
    return ByteToBits(bytes_.At(index.row()));
}

void SequenceModel::Append(uint8_t value) {
    const int32_t row = bytes_.ByteCount();
    beginInsertRows({}, row, row);
    bytes_.Append(value);
    endInsertRows();
}

int32_t SequenceModel::AppendAll(const QByteArray& values) {
    const int32_t first = bytes_.ByteCount();
    const int32_t count =
        std::min<int32_t>(int32_t(values.size()), ByteSequence::kCapacity - first);
    if (count == 0) return 0;
    beginInsertRows({}, first, first + count - 1);
    bytes_.Append({reinterpret_cast<const uint8_t*>(values.data()), size_t(count)});
    endInsertRows();
    return count;
}

void SequenceModel::Set(int32_t index, uint8_t value) {
    bytes_.Set(index, value);
    emit dataChanged(this->index(index), this->index(index), {Qt::DisplayRole});
}

void SequenceModel::RemoveAt(int32_t index) {
    beginRemoveRows({}, index, index);
    bytes_.RemoveAt(index);
    endRemoveRows();
}

void SequenceModel::Clear() {
    beginResetModel();
    bytes_.Clear();
    endResetModel();
}
