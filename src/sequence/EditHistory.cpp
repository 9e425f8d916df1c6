#include "sequence/EditHistory.h"

#include <algorithm>
#include <utility>

void EditHistory::Stack::Push(int32_t at, std::span<const uint8_t> kept, int32_t placed) {
    splices.push_back({at, int32_t(kept.size()), placed});
    bytes.insert(bytes.end(), kept.begin(), kept.end());
}

void EditHistory::Stack::PushWhole(QByteArray kept, int32_t placed) {
    splices.push_back({kWhole, int32_t(kept.size()), placed});
    wholes.push_back(std::move(kept));
}

std::span<const uint8_t> EditHistory::Stack::Kept() const {
    return std::span(bytes).last(size_t(splices.back().kept));
}

void EditHistory::Stack::Pop() {
    if (splices.back().Whole())
        wholes.pop_back();
    else
        bytes.resize(bytes.size() - size_t(splices.back().kept));
    splices.pop_back();
}

void EditHistory::Stack::Clear() {
    splices.clear();
    bytes.clear();
    wholes.clear();
    steps.clear();
}

size_t EditHistory::Stack::MemoryBytes() const {
    size_t held = splices.capacity() * sizeof(Splice) + bytes.capacity() +
                  wholes.capacity() * sizeof(QByteArray) + steps.capacity() * sizeof(uint32_t);
    for (const QByteArray& whole : wholes) held += size_t(whole.capacity());
    return held;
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
        undo_.Push(at, removed, int32_t(inserted.size()));
        ++undo_.steps.back();
    }
    EndStep();
}

void EditHistory::RecordExchange(QByteArray replaced, int32_t placed) {
    BeginStep();
    undo_.PushWhole(std::move(replaced), placed);
    ++undo_.steps.back();
    EndStep();
}

bool EditHistory::RestoreOver(int32_t at, std::span<const uint8_t> removed,
                              std::span<const uint8_t> inserted) {
    if (undo_.steps.back() == 0 || removed.size() != 1 || inserted.size() != 1) return false;
    const Splice& top = undo_.splices.back();
    if (top.at != at || top.kept != 1 || top.placed != 1) return false;
    if (undo_.Kept().front() == inserted.front()) {
        undo_.Pop();
        --undo_.steps.back();
    }
    return true;
}

void EditHistory::MoveStep(Stack& from, Stack& to, const Edits& edits) {
    const uint32_t count = from.steps.back();
    from.steps.pop_back();
    for (uint32_t i = 0; i < count; ++i) {
        const Splice top = from.splices.back();
        if (top.Whole()) {
            to.PushWhole(edits.exchange(std::move(from.wholes.back())), top.kept);
        } else {
            to.Push(top.at, edits.read(top.at, top.placed), top.kept);
            edits.apply(top.at, top.placed, from.Kept());
        }
        from.Pop();
    }
    to.steps.push_back(count);
}

bool EditHistory::Undo(const Edits& edits) {
    if (InStep() || !CanUndo()) return false;
    MoveStep(undo_, redo_, edits);
    return true;
}

bool EditHistory::Redo(const Edits& edits) {
    if (InStep() || !CanRedo()) return false;
    MoveStep(redo_, undo_, edits);
    return true;
}

size_t EditHistory::MemoryBytes() const {
    return undo_.MemoryBytes() + redo_.MemoryBytes();
}
