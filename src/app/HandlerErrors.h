#pragma once

#include <exception>
#include <functional>

class Messages;

// Where the errors of a window's handlers end: shown in a message box, once
// for each cascade of handlers. One for each window that runs handlers;
// handlers and the changes of controls happen on the UI thread only.
class HandlerErrors {
public:
    explicit HandlerErrors(Messages& messages) : messages_(messages) {}
    HandlerErrors(const HandlerErrors&) = delete;
    HandlerErrors& operator=(const HandlerErrors&) = delete;

    // Runs an event handler. An error escaping it ends it there and is shown
    // in a message box; the program goes on.
    void RunHandler(const std::function<void()>& handler);

    // Runs a change the program makes to a control. A handler that the
    // change runs hands its error back here, where it is raised again, as if
    // it had passed through the setter: one error ends the whole cascade of
    // handlers and is shown once, by the outermost.
    void ChangeControl(const std::function<void()>& change);

    // Runs `action` and shows any error escaping it at once: for the
    // window's own steps, such as saving the settings on close.
    void ReportErrors(const std::function<void()>& action);

private:
    void Report(const std::exception_ptr& error);

    Messages& messages_;
    // Changes of controls under way, one inside the other.
    int changes_ = 0;
    // The first error of a handler that the innermost change ran.
    std::exception_ptr handedBack_;
};
