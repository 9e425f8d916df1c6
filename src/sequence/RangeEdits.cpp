#include "sequence/RangeEdits.h"

#include <algorithm>
#include <span>

#include "sequence/SequenceModel.h"
#include "texts/Texts.h"

namespace {

std::span<const uint8_t> Span(const QByteArray& bytes) {
    return {reinterpret_cast<const uint8_t*>(bytes.data()), size_t(bytes.size())};
}

// Replaces the range with `bytes` at `at`, the range's start or its end.
QString ReplaceChecked(SequenceModel& model, int32_t at, int32_t removeCount,
                       const QByteArray& bytes) {
    const qsizetype length = qsizetype(model.Bytes().ByteCount()) - removeCount + bytes.size();
    if (length > ByteSequence::kCapacity)
        return Texts::Shown(Texts::kPasteTooLong).arg(length).arg(ByteSequence::kCapacity);
    model.Replace(at, removeCount, Span(bytes));
    return {};
}

template <class Change>
void TransformRange(SequenceModel& model, ColumnRange range, Change change) {
    QByteArray bytes = CopyRange(model.Bytes(), range);
    std::ranges::transform(bytes, bytes.begin(),
                           [&](char byte) { return char(change(uint8_t(byte))); });
    model.Replace(range.first, range.count, Span(bytes));
}

}  // namespace

void SetBit(SequenceModel& model, int32_t column, int bit, bool on) {
    const auto mask = uint8_t(1u << bit);
    const uint8_t value = model.Bytes().At(column);
    model.Set(column, on ? uint8_t(value | mask) : uint8_t(value & ~mask));
}

void FlipBit(SequenceModel& model, int32_t column, int bit) {
    model.Set(column, uint8_t(model.Bytes().At(column) ^ (1u << bit)));
}

QByteArray CopyRange(const ByteSequence& bytes, ColumnRange range) {
    const auto run = bytes.Bytes().subspan(size_t(range.first), size_t(range.count));
    return {reinterpret_cast<const char*>(run.data()), qsizetype(run.size())};
}

void DeleteRange(SequenceModel& model, ColumnRange range) {
    model.Replace(range.first, range.count, {});
}

QString PasteOver(SequenceModel& model, ColumnRange range, const QByteArray& bytes) {
    return ReplaceChecked(model, range.first, range.count, bytes);
}

QString InsertAfter(SequenceModel& model, ColumnRange range, const QByteArray& bytes) {
    return ReplaceChecked(model, range.End(), 0, bytes);
}

void InvertRange(SequenceModel& model, ColumnRange range) {
    TransformRange(model, range, [](uint8_t byte) { return uint8_t(~byte); });
}

void ShiftRangeLeft(SequenceModel& model, ColumnRange range) {
    TransformRange(model, range, [](uint8_t byte) { return uint8_t(byte << 1); });
}

void ShiftRangeRight(SequenceModel& model, ColumnRange range) {
    TransformRange(model, range, [](uint8_t byte) { return uint8_t(byte >> 1); });
}
