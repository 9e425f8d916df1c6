#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// The sequence's edits, kept to be undone and redone back to the start of the
// program. Every edit is a splice: some bytes at one place replaced by
// others. The history keeps only the bytes that an undo puts back; undoing
// takes the bytes it removes into the redo side, and redoing back, so the
// history holds the bytes edits replaced, never a copy of the buffer, and an
// undo or redo costs what its edit cost. An edit of the whole sequence (a
// Load) hands the history the buffer it replaced, which the history keeps as
// it is and hands back. Edits are grouped into steps, the unit of an undo.
class EditHistory {
public:
    // The sequence's bytes `count` long from `at`.
    using Read = std::function<std::span<const uint8_t>(int32_t at, int32_t count)>;
    // Replaces `removeCount` bytes at `at` with `insert`.
    using Apply =
        std::function<void(int32_t at, int32_t removeCount, std::span<const uint8_t> insert)>;
    // Puts `bytes` in place of the whole sequence and gives back the bytes it
    // held.
    using Exchange = std::function<QByteArray(QByteArray bytes)>;
    struct Edits {
        Read read;
        Apply apply;
        Exchange exchange;
    };

    // Steps nest; edits recorded until the outermost step ends are undone as
    // one. Within a step, a byte stored again where the step's last edit
    // stored one becomes that edit, and one that ends as it started vanishes:
    // a byte set and set back within one step is nothing worth an undo.
    void BeginStep();
    void EndStep();
    bool InStep() const { return openSteps_ > 0; }

    // Before the edit that puts `inserted` in place of `removed` at `at`. An
    // edit outside any step is a step of its own. A step with any edit drops
    // what could be redone.
    void Record(int32_t at, std::span<const uint8_t> removed, std::span<const uint8_t> inserted);
    // After the whole sequence, now `placed` bytes long, replaced `replaced`.
    void RecordExchange(QByteArray replaced, int32_t placed);

    bool CanUndo() const { return !undo_.steps.empty(); }
    bool CanRedo() const { return !redo_.steps.empty(); }
    // Each makes one step's splices through `edits`, the undo's in reverse
    // order, reading what each replaces first. False with nothing to do, or
    // while a step is open.
    bool Undo(const Edits& edits);
    bool Redo(const Edits& edits);

    // What the history takes in memory.
    size_t MemoryBytes() const;

private:
    // `kept` bytes were replaced by `placed` ones at `at`; the stack holds
    // the kept ones. A whole sequence replaced, at kWhole, keeps them in a
    // buffer of their own.
    struct Splice {
        int32_t at;
        int32_t kept;
        int32_t placed;

        bool Whole() const { return at == kWhole; }
    };
    static constexpr int32_t kWhole = -1;
    // Splices last on top, their kept bytes one after another in `bytes` or
    // each in `wholes`, and the number of splices of each step.
    struct Stack {
        std::vector<Splice> splices;
        std::vector<uint8_t> bytes;
        std::vector<QByteArray> wholes;
        std::vector<uint32_t> steps;

        void Push(int32_t at, std::span<const uint8_t> kept, int32_t placed);
        void PushWhole(QByteArray kept, int32_t placed);
        std::span<const uint8_t> Kept() const;
        void Pop();
        void Clear();
        size_t MemoryBytes() const;
    };
    // Moves the top step of `from` onto `to`, putting its kept bytes back
    // and keeping those it replaces there.
    static void MoveStep(Stack& from, Stack& to, const Edits& edits);
    // Stores a byte again where the top splice, one byte for one, stored
    // one. False when the top splice is no such edit.
    bool RestoreOver(int32_t at, std::span<const uint8_t> removed,
                     std::span<const uint8_t> inserted);

    Stack undo_;
    Stack redo_;
    int openSteps_ = 0;
};
