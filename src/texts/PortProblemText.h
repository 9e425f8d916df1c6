#pragma once

#include <QString>

#include "port/PortProblem.h"

// Why a port cannot be reached and how to mend it, in the window's words.
QString PortProblemText(const PortProblem& problem);
