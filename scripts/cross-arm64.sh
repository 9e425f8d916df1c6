#!/usr/bin/env bash
# Cross-builds Velmara for arm64 Debian 12 (cmake/aarch64-linux-gnu.cmake,
# packages from install-deps.sh --tests) and runs the tests of its core,
# those that link no widget, under QEMU's user emulation. With --program,
# the program too, whose port doctor must then find no I/O ports on that
# processor; that costs about a minute more on two processors, which the
# test script's time budget leaves out.
# Usage: scripts/cross-arm64.sh [--program] [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."

program=false
if [ "${1:-}" = --program ]; then
    program=true
    shift
fi
export QT_QPA_PLATFORM=offscreen
jobs=${1:-$(nproc)}
dir=build/cross-arm64

# Qt 6.4 starts a child process with a clone call that QEMU 7.2's user
# emulation refuses (EINVAL), so the tests that start one cannot run there:
# those of the program itself (the settings file, the command line's play,
# stop and streams, the tracer's), the helper child of the byte file's
# replacement, sigrok-cli reading the records back, and the control
# socket's server started from outside.
starts_processes=(tst_bytefile tst_settingsfilesystem tst_sharedsettings tst_headlessstop
    tst_headlessstreams tst_traced tst_record tst_vcddump tst_headlessrecord tst_control)
# The emulation hands the kernel only the ioctls it knows, and the parallel
# port's are not among them: it answers ENOSYS for itself, so the function
# that checks the kernel's own answer on /dev/null is left out.
declare -A left_out=([tst_ppdev]=systemFiles)

# The core's tests: those that velmara_test() links to a library without
# widgets.
core=()
for test in $(sed -nE 's/^velmara_test\((tst_[a-z]+) velmara_(core|headless|played_scheduling)\)$/\1/p' \
    tests/CMakeLists.txt); do
    [[ " ${starts_processes[*]} " == *" $test "* ]] || core+=("$test")
done

# libftdi1-dev is not installable for two architectures at once, and the
# build machine's own takes its place: its header is the same for every
# processor, so the arm64 build reads it and links the arm64 library
# (libftdi1-2:arm64) by its full name.
mkdir -p "$dir/pkgconfig"
cat >"$dir/pkgconfig/libftdi1.pc" <<'PC'
Name: libftdi1
Description: libftdi1 for arm64, with the build machine's header
Requires: libusb-1.0
Version: 1.5
Libs: /usr/lib/aarch64-linux-gnu/libftdi1.so.2
Cflags: -I/usr/include/libftdi1
PC
export PKG_CONFIG_PATH=$PWD/$dir/pkgconfig
# Unoptimised and without debugging data: the emulated tests need neither,
# and the build is the most of this script's time.
cmake -S . -B "$dir" -G Ninja --toolchain cmake/aarch64-linux-gnu.cmake \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g0 \
    -DVELMARA_WERROR=ON -DVELMARA_TOOLS=OFF
targets=("${core[@]}")
if $program; then targets+=(velmara); fi
cmake --build "$dir" -j "$jobs" --target "${targets[@]}"

whole=()
for test in "${core[@]}"; do [[ -v left_out[$test] ]] || whole+=("$test"); done
ctest --test-dir "$dir" --output-on-failure -j "$jobs" -R "^($(IFS='|'; echo "${whole[*]}"))\$"
for test in "${!left_out[@]}"; do
    functions=$(qemu-aarch64-static "$dir/tests/$test" -functions |
        sed 's/()$//' | grep -vx "${left_out[$test]}")
    # shellcheck disable=SC2086 # one argument per function
    qemu-aarch64-static "$dir/tests/$test" $functions
done

$program || exit 0
# The program itself, on the build machine's kernel. The doctor claims
# every port the kernel lists, so it runs only where the kernel lists none;
# it then ends with an error, and its text must tell that raw port I/O does
# not exist on this processor.
if compgen -G "/proc/sys/dev/parport/parport*" >/dev/null; then
    echo "the build machine lists parallel ports: the arm64 port doctor is left out"
    exit 0
fi
doctor=$(qemu-aarch64-static "$dir/src/velmara" --ports || true)
if ! grep -q "this processor has no I/O ports" <<<"$doctor"; then
    printf 'the arm64 port doctor does not tell that the processor has no I/O ports:\n%s\n' \
        "$doctor" >&2
    exit 1
fi
