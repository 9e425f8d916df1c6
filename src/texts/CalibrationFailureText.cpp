#include "texts/CalibrationFailureText.h"

#include "port/Calibration.h"
#include "process/Tracer.h"
#include "texts/Texts.h"

QString CalibrationFailureText(int32_t kept) {
    const std::optional<Tracer> tracer = FindTracer();
    if (!tracer)
        return QString::fromUtf8(Texts::kCalibrationBusy).arg(kCalibrationBoundMs / 1000).arg(kept);
    const QString who = tracer->name.empty()
                            ? QString::fromUtf8(Texts::kTracerProcess).arg(tracer->pid)
                            : QString::fromUtf8(Texts::kNamedTracer)
                                  .arg(QString::fromStdString(tracer->name))
                                  .arg(tracer->pid);
    return QString::fromUtf8(Texts::kCalibrationTraced).arg(who).arg(kept);
}
