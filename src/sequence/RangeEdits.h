#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

class ByteSequence;
class SequenceModel;

// A run of columns of the grid: bytes first .. first + count - 1. An empty
// one still has a place, where a paste puts its bytes.
struct ColumnRange {
    int32_t first = 0;
    int32_t count = 0;

    int32_t End() const { return first + count; }
    bool Contains(int32_t column) const { return column >= first && column < End(); }
};

// The grid's edits. Each is one edit of the model, so one undo, and a worker
// sees the range before or after it, never between. The range lies within the
// sequence.

// `bit` 0 .. 7, 7 the top line.
void SetBit(SequenceModel& model, int32_t column, int bit, bool on);
void FlipBit(SequenceModel& model, int32_t column, int bit);

QByteArray CopyRange(const ByteSequence& bytes, ColumnRange range);
void DeleteRange(SequenceModel& model, ColumnRange range);
// `bytes` in place of the range. Gives the message that refuses bytes that
// would not fit, and changes nothing then; empty when done.
QString PasteOver(SequenceModel& model, ColumnRange range, const QByteArray& bytes);
// `bytes` after the range.
QString InsertAfter(SequenceModel& model, ColumnRange range, const QByteArray& bytes);

void InvertRange(SequenceModel& model, ColumnRange range);
// Every line's pattern moves to the line above (left, towards bit 7) or below
// (right, towards bit 0); the line left behind is off, the one pushed out
// gone.
void ShiftRangeLeft(SequenceModel& model, ColumnRange range);
void ShiftRangeRight(SequenceModel& model, ColumnRange range);
