#pragma once

// The x86 port instructions and the kernel's permission for them exist only
// on x86 machines.
#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#define VELMARA_HAS_PORT_IO 1
#else
#define VELMARA_HAS_PORT_IO 0
#endif
