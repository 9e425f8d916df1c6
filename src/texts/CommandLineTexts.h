#pragma once

#include <QString>
#include <cstdint>
#include <string>

// The command line's messages, in English, side by side: each as standard
// error shows it after the program's name, with the pieces it names filled
// in. The window's texts stand in Texts.h; the reasons a port cannot be
// reached in port/PortProblem.
namespace CommandLineTexts {

// Opening the ports: notes on what the program does without them.
std::string SimulatedForNoAccess(const std::string& refusal);
std::string NoRawOutsideListed(const std::string& problem);

// What stopped a play before its first byte.
QString NothingPlayed(const QString& problem);
QString TooLongToPlay(const QString& file, int32_t capacity);
QString NoListedPort(const QString& port);
QString NoBoardFound(const QString& port);
QString NoPort(const QString& problem);
QString CycleLongerThanFile(int32_t cycleLength, qsizetype bytes, const QString& file);
QString TraceOutputClosed();

// A server listening for scripts on its socket at `path`.
QString ServingOn(const QString& path);

// A stored value that the play cannot take: `problem` says what it is not.
QString StoredValueProblem(const QString& key, const QString& settingsFile, const QString& value,
                           const char* problem);
inline constexpr char kNamesNoListedPort[] = "names no port the kernel lists";
inline constexpr char kNamesNoBoard[] = "names no FTDI board on the USB bus";
inline constexpr char kNotAHexAddress[] = "is not a hexadecimal address";
inline constexpr char kNotANumber[] = "is not a number";

// Why the calibration failed: other programs held the processor for
// `seconds`, or a tracer, `who`, stopped the program at each system call;
// the speed can be stored under `key` in [`section`] of `settingsFile`.
QString CalibrationBusy(int seconds);
QString CalibrationTraced(const QString& who, const QString& key, const QString& section,
                          const QString& settingsFile);
QString TracerProcess(int64_t pid);
QString NamedTracer(const QString& name, int64_t pid);

// After a play.
QString WorkerScheduling(const QString& outcome);
QString RecordLost(const QString& file, uint64_t lost);

}  // namespace CommandLineTexts
