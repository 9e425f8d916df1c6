#!/usr/bin/env bash
# Installs what is missing, builds Velmara for use and runs the playback
# benchmark; the figures come out as Markdown on standard output. Run it on
# a quiet machine.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release --target bench_playback -j "$(nproc)"
exec build/release/bench/bench_playback
