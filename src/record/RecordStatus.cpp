#include "record/RecordStatus.h"

#include <QFileInfo>
#include <algorithm>

#include "texts/Texts.h"

void RecordStatus::Started() {
    *this = {};
    phase_ = Phase::Running;
}

void RecordStatus::Update(const RecordingProgress& progress, int64_t now) {
    elapsed_ = now - progress.started;
    accesses_ = progress.accesses;
    lost_ = progress.lost;
}

void RecordStatus::Stopped() {
    phase_ = Phase::Unsaved;
}

void RecordStatus::SavedTo(const QString& file) {
    phase_ = Phase::Saved;
    file_ = file;
}

void RecordStatus::RouteChanged() {
    if (phase_ == Phase::Saved) phase_ = Phase::None;
}

QString RecordStatus::PanelText() const {
    switch (phase_) {
        case Phase::None:
            break;
        case Phase::Running:
            return lost_ == 0 ? Texts::Shown(Texts::kRecordRunning)
                                    .arg(DurationText(elapsed_))
                                    .arg(accesses_)
                              : Texts::Shown(Texts::kRecordRunningLost)
                                    .arg(DurationText(elapsed_))
                                    .arg(accesses_)
                                    .arg(lost_);
        case Phase::Unsaved:
            return Texts::Shown(Texts::kRecordUnsaved);
        case Phase::Saved:
            // The panel has room for the name alone; the tooltip has the path.
            return Texts::Shown(Texts::kRecordSavedTo).arg(QFileInfo(file_).fileName());
    }
    return {};
}

QString RecordStatus::Description() const {
    switch (phase_) {
        case Phase::None:
            break;
        case Phase::Running:
            return Texts::Shown(Texts::kAboutRecordRunning)
                .arg(DurationText(elapsed_))
                .arg(accesses_)
                .arg(lost_);
        case Phase::Unsaved:
            return Texts::Shown(Texts::kAboutRecordUnsaved);
        case Phase::Saved:
            return Texts::Shown(Texts::kAboutRecordSaved).arg(file_);
    }
    return {};
}

QString DurationText(int64_t ns) {
    const int64_t seconds = std::max<int64_t>(ns, 0) / 1'000'000'000;
    const auto two = [](int64_t value) {
        return QStringLiteral("%1").arg(value, 2, 10, QChar('0'));
    };
    if (seconds < 60) return Texts::Shown(Texts::kSeconds).arg(seconds);
    if (seconds < 3600)
        return Texts::Shown(Texts::kMinutesSeconds).arg(seconds / 60).arg(two(seconds % 60));
    return Texts::Shown(Texts::kHoursMinutes).arg(seconds / 3600).arg(two(seconds / 60 % 60));
}
