#!/usr/bin/env bash
# Cross-builds the GPIO check for arm64 (Debian's cross compiler and
# libgpiod-dev:arm64, from install-deps.sh --tests) and runs the arm64 GPIO
# guest's rows (tests/system/gpio-test.sh): Debian's arm64 kernel on QEMU's
# aarch64 virt board, whose PL061 controller's eight lines the rows drive
# and read, against QEMU's trace of its registers. BUILD (build/gpio-guest
# by default) holds the check, the guest's image and its logs.
# Usage: scripts/gpio-guest.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/gpio-guest}
mkdir -p "$build"
checker=$build/gpio-check
if [ ! -f "$checker" ] || [ "$checker" -ot tests/system/gpio-check.c ]; then
    aarch64-linux-gnu-gcc -O2 -Wall -Wextra -Werror -o "$checker" tests/system/gpio-check.c \
        $(aarch64-linux-gnu-pkg-config --cflags --libs libgpiod)
fi
tests/system/gpio-test.sh "$build" "$checker"
