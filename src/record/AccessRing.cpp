#include "record/AccessRing.h"

AccessRing::AccessRing() : slots_(new Slot[kCapacity]) {
    for (uint64_t number = 0; number < kCapacity; ++number)
        slots_[number].turn.store(number, std::memory_order_relaxed);
}

void AccessRing::Push(const RecordedAccess& access) {
    uint64_t number = pushed_.load(std::memory_order_relaxed);
    for (;;) {
        Slot& slot = slots_[number % kCapacity];
        const uint64_t turn = slot.turn.load(std::memory_order_acquire);
        if (turn == number) {
            if (pushed_.compare_exchange_weak(number, number + 1, std::memory_order_relaxed)) break;
        } else if (turn < number) {
            // Still held from the previous lap: the taker is behind.
            lost_.fetch_add(1, std::memory_order_relaxed);
            return;
        } else {
            number = pushed_.load(std::memory_order_relaxed);
        }
    }
    Slot& slot = slots_[number % kCapacity];
    slot.access = access;
    slot.turn.store(number + 1, std::memory_order_release);
}

void AccessRing::TakeAll(std::vector<RecordedAccess>& accesses) {
    for (;;) {
        Slot& slot = slots_[taken_ % kCapacity];
        if (slot.turn.load(std::memory_order_acquire) != taken_ + 1) return;
        accesses.push_back(slot.access);
        slot.turn.store(taken_ + kCapacity, std::memory_order_release);
        ++taken_;
    }
}
