#!/usr/bin/env bash
# gpio-test.sh WORK_FOLDER GPIO_CHECK
# Boots Debian's own arm64 kernel under QEMU on the aarch64 virt board, whose
# PL061 GPIO controller has eight lines, with the arm64 GPIO_CHECK inside,
# and runs the rows of the table gpio-rows (beside this script) in the
# guest. QEMU traces the controller's register writes; each row's writes and
# what the guest saw are compared with the row's expectation, side by side
# where they differ. Exits 77 (skipped) only where QEMU cannot start at all.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
work=$1
checker=$(realpath "$2")
qemu="qemu-system-aarch64"
mkdir -p "$work"
cd "$work"

# shellcheck source=tests/system/qemu-usable.sh
source "$here/qemu-usable.sh"
skip_without_qemu "$qemu" virt

started=$SECONDS
kernel=$("$here/guest-kernel.sh" arm64)
image=gpio-initramfs.cpio
for input in "$checker" "$here/gpio-init.sh" "$here/gpio-rows" "$here/build-gpio-initramfs.sh" \
    "$here/initramfs.sh" "$here/guest-start.sh" "$kernel/Image"; do
    [ -f $image ] && [ $image -nt "$input" ] || rm -f $image
done
[ -f $image ] || "$here/build-gpio-initramfs.sh" "$kernel" "$here/gpio-init.sh" "$here/gpio-rows" $image "$checker"

# Without UEFI firmware and ACPI, as here, the board has its PL061 at
# 9030000h. Nothing but the row that wants line 3 held loads the power
# key's driver. Only the writes are traced: the trace costs some 2 KB a
# byte played.
rm -f console.log trace.log
guest_started=$SECONDS
timeout 300 "$qemu" -machine virt,accel=tcg -cpu cortex-a57 -m 512 -smp 1 -nodefaults -display none -no-reboot \
    -kernel "$kernel/Image" -initrd $image \
    -append "console=ttyAMA0 quiet loglevel=3 panic=-1 modprobe.blacklist=gpio_keys" \
    -chardev file,id=console,path=console.log -serial chardev:console \
    -trace pl061_write -trace fw_cfg_select -D trace.log ||
    { echo "QEMU failed or timed out; the guest's console:"; tail -n 40 console.log; exit 1; }
echo "guest $(grep -a -m 1 '^booted in' console.log); guest run $((SECONDS - guest_started))s"

# What the controller's registers show in row N: the trace between its
# marker (the firmware configuration's selector set to N) and the next. The
# data register's offset is a mask of the lines written (bits 2 to 9); the
# direction register is at 400h, a bit set for each output. Shown: the
# direction register's last value, "outputs BYTE"; then, after the last
# direction write and the data write that follows it (the driver writes a
# line's level before and after it makes the line an output), the lines'
# levels each time line 7, the last of the eight, is written: "bytes
# BYTE..."; with no write at all, "none".
writes_of_row() {
    awk -v row="$(printf '0x%04x' "$1")" '
        function hex(text,   i, n) {
            text = tolower(substr(text, 3))
            for (i = 1; i <= length(text); i++) n = n * 16 + index("0123456789abcdef", substr(text, i, 1)) - 1
            return n
        }
        function bit(value, b) { return int(value / 2 ^ b) % 2 }
        $1 == "fw_cfg_select" { inside = $4 == row; next }
        $1 != "pl061_write" { next }
        {
            offset = hex($4); value = hex($6)
            if (offset < 1024) {
                mask = offset / 4
                for (b = 0; b < 8; b++) if (bit(mask, b)) level[b] = bit(value, b)
            }
        }
        !inside { next }
        { written = 1 }
        offset == 1024 { direction = value; directed = 1; bytes = ""; requesting = 1; next }
        offset < 1024 && requesting { requesting = 0; next }
        offset < 1024 && bit(mask, 7) {
            byte = 0
            for (b = 0; b < 8; b++) byte += level[b] * 2 ^ b
            bytes = bytes sprintf(" %02x", byte)
        }
        END {
            if (directed) printf "outputs %02x\n", direction
            if (bytes != "") print "bytes" bytes
            if (!written) print "none"
        }' trace.log
}

# What the guest saw in row N.
shows_of_row() {
    tr -d '\r' <console.log | awk -v row="$1" '$1 == "row" && $2 == row { inside = 1; next }
        $0 == "row end" { inside = 0 } inside'
}

failed=0
row=0
while IFS='|' read -r name _ _ _ _ shows writes; do
    row=$((row + 1))
    name=$(echo $name)
    {
        echo "$shows" | sed 's/^ *//; s/ *$//; s| / |\n|g'
        echo "$writes" | sed 's/^ *//; s/ *$//; s| / |\n|g'
    } >"expected-$name"
    { shows_of_row $row; writes_of_row $row; } >"seen-$name"
    if ! cmp -s "expected-$name" "seen-$name"; then
        failed=1
        echo "FAIL: row $name"
        printf '%-70s   %s\n' expected "seen in the guest and QEMU's trace"
        diff -y -t -W 146 "expected-$name" "seen-$name" || true
    fi
done < <(grep -v '^#' "$here/gpio-rows")
grep -q '^guest done' console.log || { echo "FAIL: the guest did not finish its rows"; failed=1; }
echo "rows: $row; whole test ${SECONDS}s (kernel and image ready after $((guest_started - started))s)"
exit $failed
