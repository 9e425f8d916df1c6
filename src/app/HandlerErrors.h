#pragma once

#include <functional>

// Runs an event handler. An error escaping it ends it there and is shown in a
// message box; the program goes on. A handler that runs inside another one,
// because the outer one set a control, leaves its error to the outer handler:
// RaiseNestedError() right after setting the control raises it there, as if it
// had passed through the setter, so one error ends the whole cascade and is
// shown once.
void RunHandler(const std::function<void()>& handler);

void RaiseNestedError();

// Runs `action` and shows any error escaping it at once, whatever handler it
// runs in: for the window's own steps, such as saving the settings on close.
void ReportErrors(const std::function<void()>& action);
