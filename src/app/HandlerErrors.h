#pragma once

#include <functional>

class Messages;

// Runs an event handler. An error escaping it ends it there and is shown in a
// message box; the program goes on.
void RunHandler(Messages& messages, const std::function<void()>& handler);

// Runs a change the program makes to a control. A handler that the change
// runs hands its error back here, where it is raised again, as if it had
// passed through the setter: one error ends the whole cascade of handlers
// and is shown once, by the outermost.
void ChangeControl(const std::function<void()>& change);

// Runs `action` and shows any error escaping it at once: for the window's
// own steps, such as saving the settings on close.
void ReportErrors(Messages& messages, const std::function<void()>& action);
