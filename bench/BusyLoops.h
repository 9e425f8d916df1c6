#pragma once

#include <sys/types.h>

#include <vector>

// Shell loops that keep processors busy, `perProcessor` for every online
// processor, as long as this lives: the load of a machine that builds or
// computes beside the program.
class BusyLoops {
public:
    explicit BusyLoops(int perProcessor);
    ~BusyLoops();
    BusyLoops(const BusyLoops&) = delete;
    BusyLoops& operator=(const BusyLoops&) = delete;

    int Count() const { return int(loops_.size()); }

private:
    void Stop();

    std::vector<pid_t> loops_;
};
