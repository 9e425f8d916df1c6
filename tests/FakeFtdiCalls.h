#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ftdi/FtdiCalls.h"

// The boards a test puts on the bus, answering as libftdi would: the bytes
// each board received, its pins, a refusal where the test sets one, and a
// board pulled out.
class FakeFtdiCalls : public FtdiCalls {
public:
    struct Board {
        std::vector<uint8_t> written;
        uint8_t pins = 0;
        bool gone = false;
        int opens = 0;
        // The rates asked, and how many bytes had come at each purge.
        std::vector<int> bauds;
        std::vector<size_t> purgedAt;
        // Called after each write with the bytes so far, on the writing thread.
        std::function<void(const std::vector<uint8_t>& written)> onWrite;
        // A write fails from this many bytes on: the board pulled out mid-play.
        size_t goneAfter = SIZE_MAX;
    };

    explicit FakeFtdiCalls(std::vector<FtdiBoard> boards) : boards_(std::move(boards)) {}

    std::vector<FtdiBoard> Find() override { return boards_; }

    std::variant<std::unique_ptr<FtdiChannel>, FtdiRefusal> Open(const FtdiBoard& board) override {
        const std::string key = board.PortText();
        if (const auto refusal = refusals.find(key); refusal != refusals.end())
            return refusal->second;
        Board& state = state_[key];
        ++state.opens;
        return std::make_unique<Channel>(state);
    }

    // The state of the board that `portText` (FtdiBoard::PortText) names.
    Board& State(const std::string& portText) { return state_[portText]; }

    std::map<std::string, FtdiRefusal> refusals;

private:
    class Channel : public FtdiChannel {
    public:
        explicit Channel(Board& board) : board_(board) {}
        bool Write(const uint8_t* bytes, int count) override {
            if (board_.gone || board_.written.size() >= board_.goneAfter) {
                board_.gone = true;
                return false;
            }
            board_.written.insert(board_.written.end(), bytes, bytes + count);
            board_.pins = bytes[count - 1];
            if (board_.onWrite) board_.onWrite(board_.written);
            return true;
        }
        bool SetBaudRate(int baud) override {
            if (board_.gone) return false;
            board_.bauds.push_back(baud);
            return true;
        }
        bool PurgeOut() override {
            if (board_.gone) return false;
            board_.purgedAt.push_back(board_.written.size());
            return true;
        }
        std::optional<uint8_t> ReadPins() override {
            if (board_.gone) return std::nullopt;
            return board_.pins;
        }

    private:
        Board& board_;
    };

    std::vector<FtdiBoard> boards_;
    std::map<std::string, Board> state_;
};

// Two boards as they are sold: a relay board of one FT245R with a serial,
// and an FT2232H module without one, whose two channels are two boards.
inline std::vector<FtdiBoard> RelayAndDualBoards() {
    return {
        {"FT245R", "A12345", "FT245R USB FIFO", 1, "1.4", 5, 0, true},
        {"FT2232H", "", "Dual RS232-HS", 3, "2", 7, 'A', true},
        {"FT2232H", "", "Dual RS232-HS", 3, "2", 7, 'B', true},
    };
}
