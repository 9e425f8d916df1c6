#include "app/HandlerErrors.h"

#include <exception>
#include <utility>

#include "app/Messages.h"
#include "port/PortIo.h"
#include "texts/PortProblemText.h"
#include "texts/Texts.h"

namespace {

// Handlers and changes of controls happen on the UI thread only.
int changes = 0;
std::exception_ptr handedBack;

void Report(Messages& messages, const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const PortRefused& e) {
        messages.Show(Texts::Shown(Texts::kAboutRefused)
                          .arg(QString::fromStdString(e.port), PortProblemText(e.problem)));
    } catch (const std::exception& e) {
        messages.Show(QString::fromUtf8(e.what()));
    } catch (...) {
        messages.Show(QStringLiteral("Unknown error"));
    }
}

}  // namespace

void RunHandler(Messages& messages, const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        if (changes == 0)
            Report(messages, std::current_exception());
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

void ReportErrors(Messages& messages, const std::function<void()>& action) {
    try {
        action();
    } catch (...) {
        Report(messages, std::current_exception());
    }
}
