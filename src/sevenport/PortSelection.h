#pragma once

#include <array>
#include <atomic>
#include <cstdint>

// Which of the seven ports of a port bank are outputs (row 0), receive the
// bytes written (row 1) and were chosen for reading back (row 2). The byte
// writer reads rows 0 and 1 from whichever thread plays, so every flag is an
// atomic byte of its own.
class PortSelection {
public:
    static constexpr int kRows = 3;
    static constexpr int kPorts = 7;
    enum Row { Setup = 0, Write = 1, Read = 2 };

    bool Get(int row, int port) const {
        return flags_[row][port].load(std::memory_order_relaxed) != 0;
    }
    void Set(int row, int port, bool set) {
        flags_[row][port].store(set ? 1 : 0, std::memory_order_relaxed);
    }
    bool RowEmpty(int row) const;
    void Clear();
    // True when a byte written in seven-port mode goes to port `port` rather
    // than to the base port.
    bool Receives(int port) const { return Get(Setup, port) && Get(Write, port); }

private:
    std::array<std::array<std::atomic<uint8_t>, kPorts>, kRows> flags_{};
};
