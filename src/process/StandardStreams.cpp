#include "process/StandardStreams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {

bool IsClosed(int descriptor) {
    return fcntl(descriptor, F_GETFD) == -1 && errno == EBADF;
}

// Caught rather than ignored: a program started from here gets SIGPIPE's
// default back when it starts, as the kernel resets a caught signal at exec
// but passes an ignored one on.
void OnGoneReader(int) {}

}  // namespace

StandardStreams OpenClosedStandardStreams() {
    StandardStreams found;
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (!IsClosed(descriptor)) continue;
        if (descriptor == STDOUT_FILENO) found.outputClosed = true;
        // The lowest free number is the closed one: every lower one is open.
        open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    }
    return found;
}

void FailWritesToGoneReaders() {
    struct sigaction current {};
    if (sigaction(SIGPIPE, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
    struct sigaction action {};
    action.sa_handler = OnGoneReader;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &action, nullptr);
}
