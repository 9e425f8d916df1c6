#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <span>
#include <utility>

#include "sequence/ByteSequence.h"
#include "sequence/EditHistory.h"

// What one change did to the sequence: `removed` bytes from `at` on gave way
// to `inserted` bytes.
struct SequenceChange {
    int32_t at = 0;
    int32_t removed = 0;
    int32_t inserted = 0;
    // An undo or a redo made it.
    bool fromHistory = false;

    // The bytes from `at` on were rewritten where they stand, `index` among
    // them: it still names the byte it named.
    bool RewroteInPlace(int32_t index) const {
        return removed == inserted && index >= at && index < at + inserted;
    }
};

// The list's view of the sequence, straight from the buffer, so the two
// cannot fall out of step and 100,001 items cost nothing to show. All edits
// of the sequence go through here, and each takes the sequence's lock and
// goes into the history that undoes it. Every view of the bytes follows
// `changed`, so that an edit made anywhere shows everywhere.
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
    // After each change of the bytes, an undo's and a redo's included, with
    // the sequence's lock still held: a receiver shows, it never edits.
    void changed(const SequenceChange& change);

private:
    // The buffer and the list, without the history.
    void Splice(const Held& held, int32_t at, int32_t removeCount, std::span<const uint8_t> insert);
    QByteArray Exchange(const Held& held, QByteArray bytes);
    bool ApplyHistory(bool (EditHistory::*step)(const EditHistory::Edits&));

    ByteSequence bytes_;
    EditHistory history_;     // under the sequence's lock
    bool replaying_ = false;  // an undo or a redo is running; likewise
};
