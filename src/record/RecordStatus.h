#pragma once

#include <QString>
#include <cstdint>

#include "record/PortRecording.h"

// What the window tells of its record, beside how the port is reached: that
// one runs, for how long and with how many accesses (and lost ones), then
// that it waits to be saved, then where it was saved, until the next one
// starts or the port changes: then the route is the news.
class RecordStatus {
public:
    void Started();
    // The running record's progress at `now` (steady clock, nanoseconds).
    void Update(const RecordingProgress& progress, int64_t now);
    void Stopped();
    void SavedTo(const QString& file);
    void RouteChanged();

    // Short enough for the status bar's panel; empty while there is no news.
    QString PanelText() const;
    // At more length, for the panel's tooltip; empty likewise.
    QString Description() const;

private:
    enum class Phase { None, Running, Unsaved, Saved };

    Phase phase_ = Phase::None;
    int64_t elapsed_ = 0;
    uint64_t accesses_ = 0;
    uint64_t lost_ = 0;
    QString file_;
};

// A span of time in whole seconds, minutes or hours as the window writes it:
// "12 с", "3 мин 05 с", "1 ч 02 мин".
QString DurationText(int64_t ns);
