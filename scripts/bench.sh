#!/usr/bin/env bash
# Installs what is missing, builds Velmara for use, runs the playback and
# port access benchmarks, times each way to a port in the guest and counts
# the instructions per byte; the figures come out as Markdown on standard
# output, everything else on standard error. Run it on a quiet machine.
set -euo pipefail
cd "$(dirname "$0")/.."

# cyclictest (rt-tests) is the floor of the real-time worker's figures.
scripts/install-deps.sh rt-tests >&2
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >&2
cmake --build build/release --target bench_timing bench_playback bench_ports bench_realtime bench_control \
    -j "$(nproc)" >&2
build/release/bench/bench_timing
build/release/bench/bench_playback
# SCHED_FIFO for the worker and for cyclictest needs root.
if [ "$(id -u)" -eq 0 ]; then
    build/release/bench/bench_realtime
else
    echo "bench_realtime skipped: it runs as root" >&2
fi
build/release/bench/bench_ports
build/release/bench/bench_control
# Each way to a port in a real kernel under QEMU, against a C program making
# the same accesses with the same waits, in one boot.
scripts/bench-guest.sh build/release
# Instructions per byte under callgrind: counts, unmoved by the machine's load.
exec scripts/bench-perbyte.sh build/release
