#!/usr/bin/env bash
# Installs the Debian 12 packages that Velmara needs and that are missing:
# those that building and running it need; with --tests first, also those
# that its tests need; then any packages named after them.
# Run as root or as a user who may use sudo.
set -euo pipefail

# The compiler, the build tools, Qt, its translation tools and Qt's own
# translations (the file dialogs' buttons in the window's language), libzip
# (found through pkg-config), which unpacks sigrok's sessions, and the
# window's font.
packages=(cmake ninja-build g++ pkgconf qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libgl-dev
    libzip-dev libftdi1-dev libgpiod-dev fonts-liberation)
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
    # window's fields are tried in; python3 runs the Python module's tests.
    packages+=(libcap2-bin util-linux dpkg-dev lintian qemu-system-x86 busybox-static cpio xz-utils
        sigrok-cli gtkwave strace adwaita-qt6 python3)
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
"${as_root[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
