#pragma once

#include <array>

#include "settings/DesignValues.h"
#include "settings/StoredSetting.h"

// The main window's stored values in its section [TForm1], in the order they
// are read and written. The window binds each to its control; the play from
// the command line reads the ones it needs.
namespace MainFormSettings {

inline constexpr char kSection[] = "TForm1";

// clang-format off
//                                        section   control     kind                     design                  range
inline constexpr StoredSetting kAck      {kSection, "Ack",      StoredKind::Checked,     kDesignAckChecked};
inline constexpr StoredSetting kBusy     {kSection, "Busy",     StoredKind::Checked,     kDesignBusyChecked};
inline constexpr StoredSetting kSpeed    {kSection, "Speed",    StoredKind::Caption,     kUncalibratedSpeed};
inline constexpr StoredSetting kStep     {kSection, "Step",     StoredKind::Step,        kDesignStepUs,          kMinStepUs,        kMaxStepUs};
inline constexpr StoredSetting kFileName {kSection, "FileName", StoredKind::HistoryList};
inline constexpr StoredSetting kTimerBox {kSection, "TimerBox", StoredKind::Checked,     kDesignTimerBoxChecked};
inline constexpr StoredSetting kNBytes   {kSection, "NBytes",   StoredKind::WholeNumber, kDesignBytesPerCycle,   kMinBytesPerCycle, kMaxBytesPerCycle};
inline constexpr StoredSetting kPort     {kSection, "Port",     StoredKind::Text,        kDesignPortText};
// clang-format on

inline constexpr std::array kAll{kAck, kBusy, kSpeed, kStep, kFileName, kTimerBox, kNBytes, kPort};

}  // namespace MainFormSettings
