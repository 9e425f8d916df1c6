#pragma once

#include <QString>
#include <atomic>
#include <cstdint>
#include <thread>

// A client of a control socket that sends `status` requests as fast as the
// program answers them, a batch ahead, on a thread of its own, from its
// making until it goes.
class StatusFlood {
public:
    explicit StatusFlood(const QString& socketPath);
    ~StatusFlood();
    StatusFlood(const StatusFlood&) = delete;
    StatusFlood& operator=(const StatusFlood&) = delete;

    uint64_t Replies() const { return replies_.load(std::memory_order_relaxed); }

private:
    void Run();

    int socket_;
    std::atomic<bool> stop_{false};
    std::atomic<uint64_t> replies_{0};
    std::thread thread_;
};
