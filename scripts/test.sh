#!/usr/bin/env bash
# Installs what is missing, builds Velmara and runs every test: once as built
# for use, with its Debian package checked by lintian; once under
# AddressSanitizer and UndefinedBehaviorSanitizer; the tests of the playback
# threads once more under ThreadSanitizer; the core's tests once more as
# cross-built for arm64, under emulation; the lines of a GPIO controller
# driven and read in an arm64 guest under QEMU's system emulation; then
# fuzzes the settings file and number parsers for a minute each, and the
# capture readers for half a minute each.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --tests
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

# build_and_test DIR 'SELECTION' [CMAKE OPTIONS...]: the tests that CTest's
# SELECTION picks (none: every test; -L LABEL: those labelled, and only what
# they need is built; -LE LABEL: all but those).
build_and_test() {
    local dir=$1 selection=$2
    shift 2
    cmake -S . -B "build/$dir" -G Ninja "$@"
    if [[ $selection == "-L "* ]]; then
        local targets
        targets=$(ctest --test-dir "build/$dir" -N $selection | sed -n 's/^ *Test *#[0-9]*: //p')
        cmake --build "build/$dir" -j "$jobs" --target $targets
    else
        cmake --build "build/$dir" -j "$jobs"
    fi
    wait # for the system test's kernel, fetched beside the first build
    ctest --test-dir "build/$dir" --output-on-failure -j "$jobs" $selection
}

# Line tables only: a failure's backtrace still names file and line, and
# the builds take a quarter less time than with full debugging information.
optimised=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
unoptimised=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1)

# The system tests' kernels come from Debian's archive: fetched and unpacked
# while the first build compiles, they cost the tests no time of their own.
tests/system/guest-kernel.sh >/dev/null &
tests/system/guest-kernel.sh arm64 >/dev/null &

# Build folders of its own (build/test-*), so that it and the scripts that
# build to run, measure or take screenshots never reconfigure each other's.
# Only this build runs the system test (label system), which boots a kernel
# under emulation with the program inside.
# The benchmarks and the screenshot maker are left to scripts/bench.sh and
# scripts/screenshots.sh, which build them: compiling them here as well
# took the test command over its time on two processors.
build_and_test test-release "" "${optimised[@]}" -DVELMARA_WERROR=ON -DVELMARA_TOOLS=OFF

# The Debian package as a user would install it; lintian must find no error.
rm -f build/test-release/velmara_*.deb
(cd build/test-release && cpack -G DEB)
lintian --fail-on error build/test-release/velmara_*.deb
unpacked=$(mktemp -d)
dpkg-deb -x build/test-release/velmara_*.deb "$unpacked"
scripts/check-search-paths.sh "$unpacked"
rm -rf "$unpacked"
# What the package holds, read once: a grep that stops at its first match
# would end dpkg-deb with SIGPIPE, which pipefail takes for a failure.
packaged=$(dpkg-deb -c build/test-release/velmara_*.deb | awk '{print $NF}')
# Real time is the administrator's to grant: the package brings no limits
# file, nor anything else under /etc.
if grep -q '^\./etc/' <<<"$packaged"; then
    echo "the package installs files under /etc" >&2
    exit 1
fi
# The README's first play starts from the chaser, where Debian keeps
# examples; scripts import the module from where Debian's python3 looks, and
# start from the trigger example; the USB boards and the GPIO lines are the
# seated user's through the package's udev rules.
for file in usr/share/doc/velmara/examples/chaser.bin usr/lib/python3/dist-packages/velmara.py \
    usr/share/doc/velmara/examples/triggers.py usr/lib/udev/rules.d/60-velmara-ftdi.rules \
    usr/lib/udev/rules.d/60-velmara-gpio.rules; do
    if ! grep -qxF "./$file" <<<"$packaged"; then
        echo "the package does not install /$file" >&2
        exit 1
    fi
done

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
build_and_test test-asan-ubsan "-LE system" "${unoptimised[@]}" -DVELMARA_SANITIZE=address,undefined \
    -DVELMARA_WERROR=ON -DVELMARA_TOOLS=OFF

# Qt itself is not instrumented: the sanitizer sees none of its locks, so the
# copies its event queue makes through libc would be reported as races; only
# the libc calls made by uninstrumented libraries are ignored, every access
# and call of this program's own code stays seen. The suppressions name the
# test library's watchdog thread, whose whole life lies within Qt.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ignore_noninstrumented_modules=1 suppressions=$PWD/tests/tsan.supp"
build_and_test test-tsan "-L threads" "${optimised[@]}" -DVELMARA_SANITIZE=thread \
    -DVELMARA_WERROR=ON -DVELMARA_TOOLS=OFF

# The core's tests cross-built for arm64, where raw port I/O is compiled out,
# under QEMU's user emulation.
scripts/cross-arm64.sh "$jobs"

# Debian's arm64 kernel on QEMU's aarch64 virt board, its PL061 controller's
# eight lines driven and read through libgpiod against QEMU's trace: a few
# seconds, since the kernel is fetched beside the first build.
scripts/gpio-guest.sh

scripts/fuzz.sh
