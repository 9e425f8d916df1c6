#!/usr/bin/env bash
# Installs the Debian 12 packages that Velmara needs and that are missing:
# those that building and running it need; with --tests first, also those
# that its tests need; then any packages named after them.
# Run as root or as a user who may use sudo.
set -euo pipefail

# The compiler, the build tools, Qt, its translation tools and Qt's own
# translations (the file dialogs' buttons in the window's language), libzip
# (found through pkg-config), which unpacks sigrok's sessions, libftdi on
# libusb, which drives USB boards (and the system test's check of its FTDI
# chip), and the window's font.
packages=(cmake ninja-build g++ pkgconf qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libgl-dev
    libzip-dev libftdi1-dev libusb-1.0-0-dev libgpiod-dev fonts-liberation)
if [ "${1:-}" = --tests ]; then
    shift
    # libcap2-bin and util-linux (setcap, setpriv) let the tests start the
    # program with a file capability or as another user; dpkg-dev and
    # lintian build and check the package; qemu-system-x86, busybox-static,
    # cpio and xz-utils boot Debian's own kernel with the program inside for
    # the system test; sigrok-cli and gtkwave (vcd2fst) read the recorded
    # plays back in the tests, and with fst2vcd make the captures that the
    # import's tests read (tests/captures/make-captures.sh); strace runs the
    # program under a tracer that stops it at each system call; adwaita-qt6
    # brings the Adwaita styles, whose wider frames and spin buttons the
    # window's fields are tried in; python3 runs the Python module's tests;
    # Debian's cross compiler, the arm64 Qt, libzip, libusb and libftdi's
    # library (its header is the build machine's: scripts/cross-arm64.sh)
    # with the arm64 pkg-config that finds them, and QEMU's user emulation
    # build the program for arm64 and run its core's tests; with libgpiod's
    # arm64 library and QEMU's aarch64 system emulation, they check the
    # lines of a GPIO controller in an arm64 guest.
    packages+=(libcap2-bin util-linux dpkg-dev lintian qemu-system-x86 busybox-static cpio xz-utils
        sigrok-cli gtkwave strace adwaita-qt6 python3
        crossbuild-essential-arm64 qt6-base-dev:arm64 libzip-dev:arm64 libftdi1-2:arm64
        libusb-1.0-0-dev:arm64 pkgconf:arm64 qemu-user-static libgpiod-dev:arm64 qemu-system-arm)
fi
packages+=("$@")
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
# Packages of another architecture install beside the machine's own
# (multiarch) once dpkg takes that architecture.
for package in "${missing[@]}"; do
    [[ $package == *:* ]] || continue
    architecture=${package##*:}
    dpkg --print-foreign-architectures | grep -qx "$architecture" ||
        "${as_root[@]}" dpkg --add-architecture "$architecture"
done
"${as_root[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
