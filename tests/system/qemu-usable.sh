# shellcheck shell=bash
# Sourced by the guests' test scripts.

# skip_without_qemu QEMU MACHINE: exits 77 (skipped) where QEMU cannot start
# a MACHINE at all on this machine, so that a test that needs it is skipped
# rather than failed.
skip_without_qemu() {
    if ! echo quit | timeout 60 "$1" -machine "$2",accel=tcg -nodefaults -display none -S -monitor stdio \
        >/dev/null 2>&1; then
        echo "SKIP: $1 cannot start on this machine"
        exit 77
    fi
}
