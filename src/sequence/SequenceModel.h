#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <span>
#include <utility>

#include "sequence/ByteSequence.h"
#include "sequence/EditHistory.h"

// The list's view of the sequence, straight from the buffer, so the two
// cannot fall out of step and 100,001 items cost nothing to show. All edits
// of the sequence go through here, and each takes the sequence's lock and
// goes into the history that undoes it.
class SequenceModel : public QAbstractListModel {
    Q_OBJECT

public:
    // The edits made while it lives are undone as one.
    class Step {
    public:
        explicit Step(SequenceModel& model);
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        SequenceModel& model_;
    };

    using Held = ByteSequence::Held;

    explicit SequenceModel(QObject* parent = nullptr);

    const ByteSequence& Bytes() const { return bytes_; }
    // Edits made with it held, through the forms that take it, are one unit
    // to a playing step.
    [[nodiscard]] Held Hold() const { return bytes_.Hold(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Each edit takes the lock, or is handed it held.
    void Append(uint8_t value) { Append(Hold(), value); }
    void Append(const Held& held, uint8_t value);
    // As many of `values` as there is room for; gives how many were taken.
    int32_t AppendAll(const QByteArray& values) { return AppendAll(Hold(), values); }
    int32_t AppendAll(const Held& held, const QByteArray& values);
    void Set(int32_t index, uint8_t value) { Set(Hold(), index, value); }
    void Set(const Held& held, int32_t index, uint8_t value);
    void RemoveAt(int32_t index) { RemoveAt(Hold(), index); }
    void RemoveAt(const Held& held, int32_t index);
    void Clear() { Clear(Hold()); }
    void Clear(const Held& held);
    // As many of `bytes` as there is room for in place of the whole
    // sequence, taken over as they are, as one edit.
    void Load(QByteArray bytes) { Load(Hold(), std::move(bytes)); }
    void Load(const Held& held, QByteArray bytes);
    // The one edit the others are made of; the caller checks the bytes
    // removed are there and the result fits.
    void Replace(int32_t at, int32_t removeCount, std::span<const uint8_t> insert) {
        Replace(Hold(), at, removeCount, insert);
    }
    void Replace(const Held& held, int32_t at, int32_t removeCount,
                 std::span<const uint8_t> insert);

    // A step undone or redone is one unit to a playing step as well. Neither
    // runs while a Step is alive.
    bool Undo();
    bool Redo();
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    size_t HistoryBytes() const { return history_.MemoryBytes(); }

signals:
    // After an undo or a redo, for what shows more than the list does.
    void historyApplied();

private:
    // The buffer and the list, without the history.
    void Splice(const Held& held, int32_t at, int32_t removeCount, std::span<const uint8_t> insert);
    QByteArray Exchange(const Held& held, QByteArray bytes);
    bool ApplyHistory(bool (EditHistory::*step)(const EditHistory::Edits&));

    ByteSequence bytes_;
    EditHistory history_;  // under the sequence's lock
};
