#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

// A process that traces this one (strace, a debugger) through ptrace.
struct Tracer {
    pid_t pid = 0;
    std::string name;  // its command name; empty where the system does not tell
};

// The tracer's id in the text of /proc/PID/status (its line "TracerPid:");
// none when the line says 0, or there is no such line.
std::optional<pid_t> TracerPidInStatus(std::string_view status);

// The tracer of this process, as the kernel tells it now; none when no one
// traces it.
std::optional<Tracer> FindTracer();
