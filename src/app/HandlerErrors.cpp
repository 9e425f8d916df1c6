#include "app/HandlerErrors.h"

#include <utility>

#include "app/Messages.h"
#include "port/PortIo.h"
#include "texts/PortProblemText.h"
#include "texts/Texts.h"

void HandlerErrors::Report(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const PortRefused& e) {
        messages_.Show(Texts::Shown(Texts::kAboutRefused)
                          .arg(QString::fromStdString(e.port), PortProblemText(e.problem)));
    } catch (const std::exception& e) {
        messages_.Show(QString::fromUtf8(e.what()));
    } catch (...) {
        messages_.Show(QStringLiteral("Unknown error"));
    }
}

void HandlerErrors::RunHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        if (changes_ == 0)
            Report(std::current_exception());
        else if (!handedBack_)
            handedBack_ = std::current_exception();
    }
}

void HandlerErrors::ChangeControl(const std::function<void()>& change) {
    std::exception_ptr outer = std::exchange(handedBack_, {});
    ++changes_;
    change();
    --changes_;
    if (std::exception_ptr error = std::exchange(handedBack_, outer)) std::rethrow_exception(error);
}

void HandlerErrors::ReportErrors(const std::function<void()>& action) {
    try {
        action();
    } catch (...) {
        Report(std::current_exception());
    }
}
