#!/usr/bin/env bash
# Counts, with callgrind, the instructions that the program itself runs per
# byte played on each way to a port (bench_perbyte): every way played twice,
# with few bytes and with many, so that what a play costs once cancels out.
# Counts, not times: the same build gives the same figures on a busy machine.
# The figures come out as Markdown on standard output. An existing build
# directory may be named; else a release build is made.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh valgrind >&2
build=${1:-}
if [ -z "$build" ]; then
    build=build/release
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >&2
fi
cmake --build "$build" --target bench_perbyte -j "$(nproc)" >&2

few=2000
many=22000
# The instructions of one run, every thread counted.
count() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$build/bench/bench_perbyte" "$@" 2>&1 |
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

echo "| way | instructions per byte |"
echo "|---|--:|"
for way in ppdev raw bank; do
    low=$(count "$way" "$few")
    high=$(count "$way" "$many")
    echo "| $way | $(((high - low) / (many - few))) |"
done
