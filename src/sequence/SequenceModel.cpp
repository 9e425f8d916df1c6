#include "sequence/SequenceModel.h"

#include <QScopeGuard>
#include <algorithm>
#include <functional>
#include <utility>

#include "sequence/BitText.h"

SequenceModel::Step::Step(SequenceModel& model) : model_(model) {
    const auto held = model_.Hold();
    model_.history_.BeginStep();
}

SequenceModel::Step::~Step() {
    const auto held = model_.Hold();
    model_.history_.EndStep();
}

SequenceModel::SequenceModel(QObject* parent) : QAbstractListModel(parent) {}

int SequenceModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : bytes_.ByteCount();
}

QVariant SequenceModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !bytes_.Contains(index.row())) return {};
    return ByteToBits(bytes_.At(index.row()));
}

void SequenceModel::Append(const Held& held, uint8_t value) {
    Replace(held, bytes_.ByteCount(), 0, std::span(&value, 1));
}

int32_t SequenceModel::AppendAll(const Held& held, const QByteArray& values) {
    const int32_t count =
        std::min<int32_t>(int32_t(values.size()), ByteSequence::kCapacity - bytes_.ByteCount());
    if (count > 0)
        Replace(held, bytes_.ByteCount(), 0,
                {reinterpret_cast<const uint8_t*>(values.data()), size_t(count)});
    return count;
}

void SequenceModel::Set(const Held& held, int32_t index, uint8_t value) {
    Replace(held, index, 1, std::span(&value, 1));
}

void SequenceModel::RemoveAt(const Held& held, int32_t index) {
    Replace(held, index, 1, {});
}

void SequenceModel::Clear(const Held& held) {
    Replace(held, 0, bytes_.ByteCount(), {});
}

void SequenceModel::Load(const Held& held, QByteArray bytes) {
    bytes.truncate(ByteSequence::kCapacity);
    const auto placed = int32_t(bytes.size());
    history_.RecordExchange(Exchange(held, std::move(bytes)), placed);
}

void SequenceModel::Replace(const Held& held, int32_t at, int32_t removeCount,
                            std::span<const uint8_t> insert) {
    history_.Record(at, bytes_.Bytes().subspan(size_t(at), size_t(removeCount)), insert);
    Splice(held, at, removeCount, insert);
}

void SequenceModel::Splice(const Held& held, int32_t at, int32_t removeCount,
                           std::span<const uint8_t> insert) {
    const auto insertCount = int32_t(insert.size());
    const SequenceChange change{at, removeCount, insertCount, replaying_};
    // Emptied, the list forgets its selection, as for a new sequence.
    if (removeCount > 0 && removeCount == bytes_.ByteCount() && insert.empty()) {
        beginResetModel();
        bytes_.Replace(held, at, removeCount, insert);
        endResetModel();
        emit changed(change);
        return;
    }
    const int32_t kept = std::min(removeCount, insertCount);
    if (removeCount > kept) beginRemoveRows({}, at + kept, at + removeCount - 1);
    if (insertCount > kept) beginInsertRows({}, at + kept, at + insertCount - 1);
    bytes_.Replace(held, at, removeCount, insert);
    if (removeCount > kept) endRemoveRows();
    if (insertCount > kept) endInsertRows();
    if (kept > 0) emit dataChanged(index(at), index(at + kept - 1), {Qt::DisplayRole});
    emit changed(change);
}

// A new sequence: the list forgets its selection.
QByteArray SequenceModel::Exchange(const Held& held, QByteArray bytes) {
    const int32_t inserted = int32_t(bytes.size());
    beginResetModel();
    QByteArray replaced = bytes_.Exchange(held, std::move(bytes));
    endResetModel();
    emit changed({0, int32_t(replaced.size()), inserted, replaying_});
    return replaced;
}

bool SequenceModel::Undo() {
    return ApplyHistory(&EditHistory::Undo);
}

bool SequenceModel::Redo() {
    return ApplyHistory(&EditHistory::Redo);
}

bool SequenceModel::ApplyHistory(bool (EditHistory::*step)(const EditHistory::Edits&)) {
    const auto held = Hold();
    replaying_ = true;
    const auto replayed = qScopeGuard([this] { replaying_ = false; });
    return (history_.*step)({[this](int32_t at, int32_t count) {
                                 return bytes_.Bytes().subspan(size_t(at), size_t(count));
                             },
                             std::bind_front(&SequenceModel::Splice, this, std::cref(held)),
                             std::bind_front(&SequenceModel::Exchange, this, std::cref(held))});
}
