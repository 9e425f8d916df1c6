#pragma once

#include <cstdint>

#include "sequence/ByteSequence.h"

// Where a step leaves the list's selection: where it was while playback runs
// unpaused, else on the item played. A position outside the sequence played
// nothing, so it selects no item.
class StepSelection {
public:
    enum class Kind { Keep, Clear, Select };

    static StepSelection Keep() { return {Kind::Keep, 0}; }
    static StepSelection Clear() { return {Kind::Clear, 0}; }
    static StepSelection Select(int32_t item) { return {Kind::Select, item}; }
    static StepSelection AfterPlaying(int32_t position, const ByteSequence& sequence,
                                      bool running) {
        if (running) return Keep();
        return sequence.Contains(position) ? Select(position) : Clear();
    }

    Kind What() const { return kind_; }
    // The item to select; only for Kind::Select.
    int32_t Item() const { return item_; }

    bool operator==(const StepSelection&) const = default;

private:
    StepSelection(Kind kind, int32_t item) : kind_(kind), item_(item) {}

    Kind kind_;
    int32_t item_;
};
