#pragma once

#include <string>

#include "port/PortGrant.h"
#include "port/PortSurvey.h"
#include "process/StandardStreams.h"
#include "process/SystemPieces.h"

// The text of --ports: each port the kernel lists with the way to it, or
// the reason there is none and its mend, or, when none is listed, what
// keeps the kernel from listing one; each FTDI board with its chip, serial,
// USB path, kernel driver and whether this user may open it, and its way or
// the reason and mend; then raw port I/O.
std::string PortDoctorText(const PortSurvey& survey);

// The GPIO chips of --ports: each with its label and lines, the lines
// another program holds with their consumer, or why the chip is refused and
// the mend.
std::string GpioChipsText(const std::vector<GpioChip>& chips);

// The way itself, in a word or two: the ppdev device, raw port I/O, the
// simulated device; "none" for a refusal.
std::string WayName(const PortRoute& route);

// --ports on the running system: the text on standard output; done when a
// port the kernel lists or a board can be reached, an error otherwise.
int RunPortDoctor(const SystemPieces& system, const StandardStreams& streams, PortGrant raw);
