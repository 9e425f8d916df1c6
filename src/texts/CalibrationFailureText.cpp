#include "texts/CalibrationFailureText.h"

#include "port/Calibration.h"
#include "process/Tracer.h"
#include "texts/Texts.h"

QString CalibrationFailureText(int32_t kept) {
    const std::optional<Tracer> tracer = FindTracer();
    if (!tracer)
        return Texts::Shown(Texts::kCalibrationBusy).arg(kCalibrationBoundMs / 1000).arg(kept);
    const QString who = tracer->name.empty() ? Texts::Shown(Texts::kTracerProcess).arg(tracer->pid)
                                             : Texts::Shown(Texts::kNamedTracer)
                                                   .arg(QString::fromStdString(tracer->name))
                                                   .arg(tracer->pid);
    return Texts::Shown(Texts::kCalibrationTraced).arg(who).arg(kept);
}
