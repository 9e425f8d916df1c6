#include "sequence/EditHistory.h"

#include <algorithm>

void EditHistory::Stack::Push(int32_t at, std::span<const uint8_t> removed,
                              std::span<const uint8_t> inserted) {
    splices.push_back({at, int32_t(removed.size()), int32_t(inserted.size())});
    bytes.insert(bytes.end(), removed.begin(), removed.end());
    bytes.insert(bytes.end(), inserted.begin(), inserted.end());
}

std::span<const uint8_t> EditHistory::Stack::Removed() const {
    const Splice& top = splices.back();
    return std::span(bytes)
        .last(size_t(top.removed) + size_t(top.inserted))
        .first(size_t(top.removed));
}

std::span<const uint8_t> EditHistory::Stack::Inserted() const {
    return std::span(bytes).last(size_t(splices.back().inserted));
}

void EditHistory::Stack::Pop() {
    const Splice& top = splices.back();
    bytes.resize(bytes.size() - size_t(top.removed) - size_t(top.inserted));
    splices.pop_back();
}

void EditHistory::Stack::MoveTopTo(Stack& other) {
    other.Push(splices.back().at, Removed(), Inserted());
    Pop();
}

void EditHistory::Stack::Clear() {
    splices.clear();
    bytes.clear();
    steps.clear();
}

size_t EditHistory::Stack::MemoryBytes() const {
    return splices.capacity() * sizeof(Splice) + bytes.capacity() +
           steps.capacity() * sizeof(uint32_t);
}

void EditHistory::BeginStep() {
    if (openSteps_++ == 0) undo_.steps.push_back(0);
}

void EditHistory::EndStep() {
    if (--openSteps_ > 0) return;
    if (undo_.steps.back() == 0)
        undo_.steps.pop_back();
    else
        redo_.Clear();
}

void EditHistory::Record(int32_t at, std::span<const uint8_t> removed,
                         std::span<const uint8_t> inserted) {
    if (std::ranges::equal(removed, inserted)) return;
    BeginStep();
    if (!RestoreOver(at, removed, inserted)) {
        undo_.Push(at, removed, inserted);
        ++undo_.steps.back();
    }
    EndStep();
}

bool EditHistory::RestoreOver(int32_t at, std::span<const uint8_t> removed,
                              std::span<const uint8_t> inserted) {
    if (undo_.steps.back() == 0 || removed.size() != 1 || inserted.size() != 1) return false;
    const Splice& top = undo_.splices.back();
    if (top.at != at || top.removed != 1 || top.inserted != 1) return false;
    undo_.bytes.back() = inserted.front();
    if (undo_.Removed().front() == inserted.front()) {
        undo_.Pop();
        --undo_.steps.back();
    }
    return true;
}

bool EditHistory::Undo(const Apply& apply) {
    if (InStep() || !CanUndo()) return false;
    const uint32_t count = undo_.steps.back();
    undo_.steps.pop_back();
    for (uint32_t i = 0; i < count; ++i) {
        apply(undo_.splices.back().at, undo_.splices.back().inserted, undo_.Removed());
        undo_.MoveTopTo(redo_);
    }
    redo_.steps.push_back(count);
    return true;
}

bool EditHistory::Redo(const Apply& apply) {
    if (InStep() || !CanRedo()) return false;
    const uint32_t count = redo_.steps.back();
    redo_.steps.pop_back();
    for (uint32_t i = 0; i < count; ++i) {
        apply(redo_.splices.back().at, redo_.splices.back().removed, redo_.Inserted());
        redo_.MoveTopTo(undo_);
    }
    undo_.steps.push_back(count);
    return true;
}

size_t EditHistory::MemoryBytes() const {
    return undo_.MemoryBytes() + redo_.MemoryBytes();
}
