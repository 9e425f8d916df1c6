#include "app/HandlerErrors.h"

#include <exception>
#include <utility>

#include "app/Messages.h"

namespace {

// Handlers run on the UI thread only.
int depth = 0;
std::exception_ptr nestedError;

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
    ++depth;
    std::exception_ptr error;
    try {
        handler();
    } catch (...) {
        error = std::current_exception();
    }
    --depth;
    if (!error && depth == 0) error = std::exchange(nestedError, {});
    if (!error) return;
    if (depth > 0)
        nestedError = error;
    else
        Report(error);
}

void RaiseNestedError() {
    if (nestedError) std::rethrow_exception(std::exchange(nestedError, {}));
}

void ReportErrors(const std::function<void()>& action) {
    try {
        action();
    } catch (...) {
        Report(std::current_exception());
    }
}
