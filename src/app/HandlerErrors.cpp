#include "app/HandlerErrors.h"

#include <exception>
#include <utility>

#include "app/Messages.h"

namespace {

// Handlers and changes of controls happen on the UI thread only.
int changes = 0;
std::exception_ptr handedBack;

void Report(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        ShowMessage(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowMessage(QStringLiteral("Unknown error"));
    }
}

}  // namespace

void RunHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        if (changes == 0)
            Report(std::current_exception());
        else if (!handedBack)
            handedBack = std::current_exception();
    }
}

void ChangeControl(const std::function<void()>& change) {
    std::exception_ptr outer = std::exchange(handedBack, {});
    ++changes;
    change();
    --changes;
    if (std::exception_ptr error = std::exchange(handedBack, outer)) std::rethrow_exception(error);
}

void ReportErrors(const std::function<void()>& action) {
    try {
        action();
    } catch (...) {
        Report(std::current_exception());
    }
}
