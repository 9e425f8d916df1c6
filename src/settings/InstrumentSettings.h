#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "settings/DesignValues.h"
#include "settings/StoredSetting.h"

class IniFile;

// The instrument's settings as one value: what the window shows and what the
// command line plays with, applied to the instrument whole
// (Instrument::Apply). The stored ones go to and from the settings file
// under the main window's keys (MainFormSettings); each default is what a
// start without a settings file shows.
struct InstrumentSettings {
    QString portText = QString::fromLatin1(kDesignPortText);
    // The printer handshake's waits for a ready printer.
    bool busy = kDesignBusyChecked;
    bool ack = kDesignAckChecked;
    // The busy-wait's iterations per microsecond as stored: a start that
    // still reads kUncalibratedSpeed measures them anew. Taken at the start
    // only (Instrument::TakeStoredSpeed), and replaced by a measurement.
    QString speed = QString::fromLatin1(kUncalibratedSpeed);
    int32_t stepUs = kDesignStepUs;
    int32_t cycleLength = kDesignBytesPerCycle;
    // Not stored: every start begins with these.
    bool bankMode = kDesignBankMode;
    // A worker hands its steps to the UI thread.
    bool synchronized = false;

    friend bool operator==(const InstrumentSettings&, const InstrumentSettings&) = default;
};

// The text that `setting`'s key holds for the value; none for a key that is
// not the value's.
std::optional<QString> StoredTextOf(const InstrumentSettings& settings,
                                    const StoredSetting& setting);
// The text read under `setting`'s key taken into the value; text that does
// not convert leaves it as it is. False for a key that is not the value's.
bool TakeStoredText(InstrumentSettings& settings, const StoredSetting& setting,
                    const QString& text);
// Each stored key of the value read from `file` over `settings`, as a window
// just built takes them: a missing key keeps what `settings` has.
InstrumentSettings ReadInstrumentSettings(const IniFile& file, InstrumentSettings settings = {});
