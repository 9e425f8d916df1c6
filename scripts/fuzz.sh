#!/usr/bin/env bash
# Installs what is missing, builds the libFuzzer targets with clang, replays
# the inputs that once broke them, then fuzzes each for the given number of
# seconds (default 60), the capture readers for half of it. A crash or a
# broken invariant ends it with an error and leaves the input in
# build/fuzz/artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
scripts/install-deps.sh clang-14 libclang-rt-14-dev
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMARA_SANITIZE=address,undefined -DVELMARA_FUZZ=ON \
    -DVELMARA_WERROR=ON -DVELMARA_TOOLS=OFF
cmake --build build/fuzz -j "$(nproc)" --target fuzz_settings fuzz_numbers fuzz_vcd fuzz_csv fuzz_sr

# Fuzzing adds to the corpus; a copy keeps the tree clean.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# fuzz NAME SECONDS: replays the target's regressions, then fuzzes it.
fuzz() {
    local name=$1
    local seconds=$2
    local fuzzer=build/fuzz/fuzz/fuzz_$name

    # Given files rather than a folder, libFuzzer runs each once and stops.
    mapfile -t regressions < <(find "fuzz/regressions/fuzz_$name" -type f 2>/dev/null | sort)
    if [ ${#regressions[@]} -gt 0 ]; then
        "$fuzzer" "${regressions[@]}"
    fi

    local artifacts=build/fuzz/artifacts/$name
    mkdir -p "$artifacts"
    cp -r "fuzz/corpus/$name" "$scratch/$name"
    local options=(-max_total_time="$seconds" -artifact_prefix="$artifacts/")
    if [ -f "fuzz/$name.dict" ]; then
        options+=(-dict="fuzz/$name.dict")
    fi
    "$fuzzer" "${options[@]}" "$scratch/$name"
}

# Each fuzzer runs on one processor, so the targets of a group run side by
# side, each for its full time: the settings and the numbers for the time
# given, then the three capture readers for half of it.
failed=0
fuzz_group() {
    local seconds=$1
    shift
    local pids=()
    for name in "$@"; do
        fuzz "$name" "$seconds" &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do
        wait "$pid" || failed=1
    done
}
fuzz_group "$seconds" settings numbers
fuzz_group $((seconds / 2)) vcd csv sr
exit $failed
