#pragma once

#include <array>

#include "settings/DesignValues.h"
#include "settings/StoredSetting.h"

// The main window's stored values in its section [TForm1], in the order they
// are read and written. The instrument's are the fields of its value
// (InstrumentSettings), which the window shows and the play from the command
// line reads by the same function; the window binds the others, the file
// names and the traffic meter's switch, to their controls.
namespace MainFormSettings {

inline constexpr char kSection[] = "TForm1";

// clang-format off
//                                        section   control     kind                     range
inline constexpr StoredSetting kAck      {kSection, "Ack",      StoredKind::Checked};
inline constexpr StoredSetting kBusy     {kSection, "Busy",     StoredKind::Checked};
inline constexpr StoredSetting kSpeed    {kSection, "Speed",    StoredKind::Caption};
inline constexpr StoredSetting kStep     {kSection, "Step",     StoredKind::Step,        kMinStepUs,        kMaxStepUs};
inline constexpr StoredSetting kFileName {kSection, "FileName", StoredKind::HistoryList};
inline constexpr StoredSetting kTimerBox {kSection, "TimerBox", StoredKind::Checked};
inline constexpr StoredSetting kNBytes   {kSection, "NBytes",   StoredKind::WholeNumber, kMinBytesPerCycle, kMaxBytesPerCycle};
inline constexpr StoredSetting kPort     {kSection, "Port",     StoredKind::Text};
// clang-format on

inline constexpr std::array kAll{kAck, kBusy, kSpeed, kStep, kFileName, kTimerBox, kNBytes, kPort};

}  // namespace MainFormSettings
