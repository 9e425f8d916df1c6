#include "process/StandardStreams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

bool IsClosed(int descriptor) {
    return fcntl(descriptor, F_GETFD) == -1 && errno == EBADF;
}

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
