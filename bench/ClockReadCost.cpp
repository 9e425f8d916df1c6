#include "ClockReadCost.h"

#include <time.h>

#include <thread>
#include <vector>

#include "Stopwatch.h"
#include "playback/ByteIntervals.h"
#include "playback/Instrument.h"
#include "port/Calibration.h"
#include "port/SimulatedPortIo.h"
#include "port/Timing.h"
#include "process/SchedulingCalls.h"

namespace {

constexpr int kRounds = 7;
constexpr int kRecordsPerRound = 1'000'000;
constexpr auto kPlayPerRound = std::chrono::milliseconds(300);

// Nanoseconds of one record, on the thread's processor time, so that a
// preemption in the middle does not count.
double RecordNs() {
    ByteIntervals intervals(&SteadyClockNs);
    const double startUs = ThreadCpuMicroseconds();
    for (int i = 0; i < kRecordsPerRound; ++i) intervals.ByteWritten();
    return (ThreadCpuMicroseconds() - startUs) * 1000 / kRecordsPerRound;
}

double ProcessCpuNs() {
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return double(time.tv_sec) * 1e9 + double(time.tv_nsec);
}

// Nanoseconds of one byte played at Step 1 µs on the worker, on the
// process's processor time: this thread sleeps meanwhile, and the worker
// busy-waits without a pause, so the process's time is the worker's bytes'.
double ByteNs(Instrument& instrument) {
    const uint32_t sentBefore = instrument.SentCount();
    const double startNs = ProcessCpuNs();
    instrument.PlayForward();
    instrument.PlayOnWorker();
    std::this_thread::sleep_for(kPlayPerRound);
    instrument.Stop();
    instrument.EndWorkers();
    const double spentNs = ProcessCpuNs() - startNs;
    // Stop's byte is no byte of the play.
    const uint32_t played = instrument.SentCount() - sentBefore - 1;
    return spentNs / played;
}

}  // namespace

ClockReadCost MeasureClockReadCost() {
    SimulatedPortIo port(SimulatedPortIo::Log::Off);
    Instrument instrument(port, SystemCalibrationClocks(), SystemSchedulingCalls());
    // The seven-port bank: the shortest byte, the one the read weighs most on.
    instrument.SetOutput(instrument.IoBaseAt(0x300));
    instrument.SetBankMode(true);
    instrument.SetStepUs(1);
    instrument.SetSynchronized(false);
    instrument.SetCycleLength(8);
    instrument.AddBytes(QByteArray("\x01\x02\x04\x08\x10\x20\x40\x80"));
    instrument.Calibrate();
    std::vector<double> records;
    std::vector<double> bytes;
    for (int round = 0; round < kRounds; ++round) {
        records.push_back(RecordNs());
        bytes.push_back(ByteNs(instrument));
    }
    return {Median(records), Median(bytes), kRounds};
}
