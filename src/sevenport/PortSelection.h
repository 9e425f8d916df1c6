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
    // The box of `port` in the row of `mode` was checked or cleared; false
    // when the table takes no note of it. In read mode only a newly checked
    // box counts: clearing the box read last keeps its flag.
    bool TakeBox(int mode, int port, bool checked);
    // Read mode reads one port at a time: `port` is the only one chosen.
    void ReadAlone(int port);
    // The boxes are about to show the row of `mode`. The write row starts
    // as the outputs when it is empty (on its first visit, or once all its
    // boxes were cleared), so that bytes go where the outputs are; read
    // mode starts with no port chosen, and nothing is read until a box is
    // checked.
    void EnterMode(int mode);
    // True when a byte written in seven-port mode goes to port `port` rather
    // than to the base port.
    bool Receives(int port) const { return Get(Setup, port) && Get(Write, port); }

private:
    std::array<std::array<std::atomic<uint8_t>, kPorts>, kRows> flags_{};
};
