/*
 * Spawns shell loops through posix_spawnp and keeps their process ids, so that they can be killed
 * and reaped together.
 */
#include "BusyLoops.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

BusyLoops::BusyLoops(int perProcessor) {
    const long processors = sysconf(_SC_NPROCESSORS_ONLN);
    char shell[] = "sh";
    char option[] = "-c";
    char loop[] = "while :; do :; done";
    char* arguments[] = {shell, option, loop, nullptr};
    for (long i = 0; i < processors * perProcessor; ++i) {
        pid_t pid = 0;
        if (posix_spawnp(&pid, shell, nullptr, nullptr, arguments, environ) != 0) {
            // A constructor that throws gets no destructor call, so the loops already started are
            // ended here.
            Stop();
            throw std::runtime_error("cannot start a shell loop");
        }
        loops_.push_back(pid);
    }
}

BusyLoops::~BusyLoops() {
    Stop();
}

void BusyLoops::Stop() {
    for (const pid_t pid : loops_) kill(pid, SIGKILL);
    // Reaps the killed shells, which would otherwise stay as zombies.
    for (const pid_t pid : loops_) waitpid(pid, nullptr, 0);
    loops_.clear();
}
