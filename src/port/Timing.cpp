#include "port/Timing.h"

#include <chrono>

namespace {

uint32_t MonotonicMilliseconds() {
    using namespace std::chrono;
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::function<uint32_t()>& TickSource() {
    static std::function<uint32_t()> source = MonotonicMilliseconds;
    return source;
}

}  // namespace

uint32_t GetTickCount() {
    return TickSource()();
}

void setTickSource(std::function<uint32_t()> source) {
    TickSource() = source ? std::move(source) : MonotonicMilliseconds;
}
