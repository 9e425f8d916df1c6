#!/usr/bin/env bash
# Installs what is missing, builds Velmara for use and runs the playback and
# port access benchmarks; the figures come out as Markdown on standard output, everything
# else on standard error. Run it on a quiet machine.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh >&2
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >&2
cmake --build build/release --target bench_timing bench_playback bench_ports -j "$(nproc)" >&2
build/release/bench/bench_timing
build/release/bench/bench_playback
exec build/release/bench/bench_ports
