#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// The sequence's edits, kept to be undone and redone back to the start of the
// program. Every edit is a splice: the bytes it removed at one place and the
// bytes it put there, both kept, so that undoing or redoing an edit costs what
// the edit cost and the history holds the bytes edits touched, never a copy
// of the buffer. Edits are grouped into steps, the unit of an undo.
class EditHistory {
public:
    // Replaces `removeCount` bytes at `at` with `insert`.
    using Apply =
        std::function<void(int32_t at, int32_t removeCount, std::span<const uint8_t> insert)>;

    // Steps nest; edits recorded until the outermost step ends are undone as
    // one. Within a step, a byte stored again where the step's last edit
    // stored one becomes that edit, and one that ends as it started vanishes:
    // boxes set one by one to show a byte change nothing worth an undo.
    void BeginStep();
    void EndStep();
    bool InStep() const { return openSteps_ > 0; }

    // An edit outside any step is a step of its own. A step with any edit
    // drops what could be redone.
    void Record(int32_t at, std::span<const uint8_t> removed, std::span<const uint8_t> inserted);

    bool CanUndo() const { return !undo_.steps.empty(); }
    bool CanRedo() const { return !redo_.steps.empty(); }
    // Each applies one step's splices through `apply`, the undo's in reverse
    // order. False with nothing to do, or while a step is open.
    bool Undo(const Apply& apply);
    bool Redo(const Apply& apply);

    // What the history takes in memory.
    size_t MemoryBytes() const;

private:
    struct Splice {
        int32_t at;
        int32_t removed;
        int32_t inserted;
    };
    // Splices last on top, the removed then the inserted bytes of each in
    // `bytes`, and the number of splices of each step.
    struct Stack {
        std::vector<Splice> splices;
        std::vector<uint8_t> bytes;
        std::vector<uint32_t> steps;

        void Push(int32_t at, std::span<const uint8_t> removed, std::span<const uint8_t> inserted);
        std::span<const uint8_t> Removed() const;
        std::span<const uint8_t> Inserted() const;
        void Pop();
        // Moves the top splice onto `other`.
        void MoveTopTo(Stack& other);
        void Clear();
        size_t MemoryBytes() const;
    };
    // Stores a byte again where the top splice, one byte for one, stored
    // one. False when the top splice is no such edit.
    bool RestoreOver(int32_t at, std::span<const uint8_t> removed,
                     std::span<const uint8_t> inserted);

    Stack undo_;
    Stack redo_;
    int openSteps_ = 0;
};
