#include "texts/PortProblemText.h"

#include "texts/Texts.h"

namespace {

struct Wording {
    Texts::Text reason;  // no source: no words but the system's own
    Texts::Text mend;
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
        case Cause::NoPortSpace:
            return {Texts::kNoPortSpace, Texts::kMendListedParport};
        case Cause::Lockdown:
            return {Texts::kLockdown, Texts::kMendListedPort};
        case Cause::NoCapability:
            return {Texts::kNoCapability, Texts::kMendCommand};
        case Cause::Other:
            break;
    }
    return {};
}

// Fills in the parts of a problem that a text names; a text leaves out what
// it does not name.
QString Filled(Texts::Text text, const PortProblem& problem) {
    QString filled = Texts::Shown(text);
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
    if (!wording.reason.source) return QString::fromStdString(ProblemReason(problem));
    return Texts::Shown(Texts::kProblemWithMend)
        .arg(Filled(wording.reason, problem), Filled(wording.mend, problem));
}
