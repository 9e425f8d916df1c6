#include "texts/PortProblemText.h"

#include "texts/Texts.h"

namespace {

struct Wording {
    const char* reason;
    const char* mend;  // null: no mend but the system's own words
};

Wording WordingOf(const PortProblem& problem) {
    using Cause = PortProblem::Cause;
    switch (problem.cause) {
        case Cause::PpdevNotLoaded:
            return {Texts::kPpdevNotLoaded, Texts::kMendCommand};
        case Cause::NotInGroup:
            return {Texts::kNotInGroup, Texts::kMendNewLogin};
        case Cause::GroupNotInLogin:
            return {Texts::kGroupNotInLogin, Texts::kMendLogin};
        case Cause::HeldByLp:
            return {Texts::kHeldByLp, Texts::kMendLp};
        case Cause::HeldByOther:
            return {problem.name.empty() ? Texts::kHeldByOther : Texts::kHeldByNamed,
                    Texts::kMendHolder};
        case Cause::Lockdown:
            return {Texts::kLockdown, Texts::kMendListedPort};
        case Cause::NoCapability:
            return {Texts::kNoCapability, Texts::kMendCommand};
        case Cause::Other:
            break;
    }
    return {nullptr, nullptr};
}

// Fills in the parts of a problem that a text names; a text leaves out what
// it does not name.
QString Filled(const char* text, const PortProblem& problem) {
    QString filled = QString::fromUtf8(text);
    const QString parts[] = {
        QString::fromStdString(problem.device), QString::fromStdString(problem.name),
        QString::fromStdString(problem.user), QString::fromStdString(ProblemCommand(problem)),
        QString::fromUtf8(kLpBlacklistFile)};
    for (int i = 0; i < 5; ++i) filled.replace(QStringLiteral("%%1").arg(i + 1), parts[i]);
    return filled;
}

}  // namespace

QString PortProblemText(const PortProblem& problem) {
    const Wording wording = WordingOf(problem);
    if (!wording.reason) return QString::fromStdString(ProblemReason(problem));
    return QString::fromUtf8(Texts::kProblemWithMend)
        .arg(Filled(wording.reason, problem), Filled(wording.mend, problem));
}
