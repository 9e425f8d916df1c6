#!/usr/bin/env bash
# system-test.sh PROGRAM WORK_FOLDER FTDI_CHIP FTDI_CHECK
# Boots Debian's own kernel under QEMU with the program inside and runs the
# rows of the table `rows` (beside this script) in the guest: the ways to a
# real parallel port (ppdev, raw port I/O, the privilege drop before them,
# group lp) against Linux's own drivers, and an FTDI chip of the test's own
# (FTDI_CHIP, on the kernel's dummy USB controllers) through libftdi and
# usbfs, checked first by FTDI_CHECK. QEMU traces every access to its
# emulated ports; each row's accesses and what the guest saw are compared
# with the row's expectation, side by side where they differ. Exits 77
# (skipped) only where QEMU cannot start at all.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1") work=$2
guest_programs=("$(realpath "$3")" "$(realpath "$4")")
qemu=qemu-system-x86_64
mkdir -p "$work"
cd "$work"

# shellcheck source=tests/system/qemu-usable.sh
source "$here/qemu-usable.sh"
skip_without_qemu "$qemu" pc

started=$SECONDS
kernel=$("$here/guest-kernel.sh")
image=initramfs.cpio
for input in "$program" "${guest_programs[@]}" "$here/guest-init.sh" "$here/rows" "$here/build-initramfs.sh" \
    "$here/initramfs.sh" "$here/guest-start.sh" \
    "$kernel/vmlinux" "$here/../../python/velmara.py" "$here/../../examples/triggers.py"; do
    [ -f $image ] && [ $image -nt "$input" ] || rm -f $image
done
[ -f $image ] ||
    "$here/build-initramfs.sh" "$kernel" "$program" "$here/guest-init.sh" "$here/rows" $image "${guest_programs[@]}"

# The printer port at 378h, for the port bank a second one at 300h, and a
# third at D010h where a PCIe card's firmware may put its port. An
# emulated printer passes no byte on, since the program strobes with nInit
# held low, as a printer held in reset prints nothing: the trace is the
# capture.
rm -f console.log trace.log
guest_started=$SECONDS
timeout 300 "$qemu" -machine pc,accel=tcg -cpu max -m 512 -smp 1 -nodefaults -display none -no-reboot \
    -kernel "$kernel/vmlinux" -initrd $image -append "console=ttyS0 quiet loglevel=3 panic=-1" \
    -chardev file,id=console,path=console.log -serial chardev:console \
    -chardev null,id=printer -device isa-parallel,chardev=printer,iobase=0x378,irq=7,index=0 \
    -chardev null,id=bank -device isa-parallel,chardev=bank,iobase=0x300,irq=5,index=1 \
    -chardev null,id=card -device isa-parallel,chardev=card,iobase=0xd010,irq=3,index=2 \
    -trace parallel_ioport_write -trace parallel_ioport_read -D trace.log ||
    { echo "QEMU failed or timed out; the guest's console:"; tail -n 40 console.log; exit 1; }
echo "guest $(grep -a -m 1 '^booted in' console.log); guest run $((SECONDS - guest_started))s"

# The accesses of row N: the trace between its marker (a write of N to
# register 3 of a port) and the next, as "write REGISTER VALUE" or
# "read REGISTER" (what a read gives depends on the emulated printer).
accesses_of_row() {
    awk -v row="$(printf '0x%02x' "$1")" '
        / addr 0x03 val / && $2 == "write" { inside = $NF == row; next }
        inside && $2 == "write" { print "write " substr($5, 4) " " substr($7, 3) }
        inside && $2 == "read" { print "read " substr($5, 4) }' trace.log
}

# What the guest saw in row N.
shows_of_row() {
    tr -d '\r' <console.log | awk -v row="$1" '$1 == "row" && $2 == row { inside = 1; next }
        $0 == "row end" { inside = 0 } inside'
}

# The accesses that a word of the table's accesses column stands for.
expand() {
    local word code
    for word in $1; do
        case $word in
            # ppdev's claim: parport_pc sets the control register, twice.
            claim) printf 'write 2 0c\nwrite 2 0c\n' ;;
            # The printer's init pulse, nInit low for a moment.
            pulse) printf 'write 2 08\nwrite 2 0c\n' ;;
            # A printer byte: status polled, data written and read back,
            # strobed.
            byte:*) printf 'read 1\nwrite 0 %s\nread 0\nwrite 2 0a\nwrite 2 0b\n' "${word#byte:}" ;;
            # A byte of the port bank with an empty selection table: seven
            # times to its base.
            bank:*) for _ in 1 2 3 4 5 6 7; do printf 'write 0 %s\n' "${word#bank:}"; done ;;
            # The trigger example's codes 1 to N, each a printer byte and
            # then 0.
            pulses:*) for code in $(seq 1 "${word#pulses:}"); do expand "byte:$(printf %02x "$code") byte:00"; done ;;
            *) echo "unknown word in the accesses column: $word" ;;
        esac
    done
}

# The dump that row N recorded, as the guest printed it after the row.
dump_of_row() {
    tr -d '\r' <console.log | awk -v row="$1" '$1 == "row" && $2 != "end" { inside = $2 == row; next }
        inside && $1 == "vcd" { sub(/^vcd /, ""); print }'
}

# The data and control pins' changes, "LINE=LEVEL" a line, that row N's
# writes make from the program's first reset on (ppdev's claim comes before
# the record starts), every pin low before.
pins_of_trace() {
    accesses_of_row "$1" | awk '
        function hex(text,   i, n) {
            for (i = 1; i <= length(text); i++) n = n * 16 + index("0123456789abcdef", substr(text, i, 1)) - 1
            return n
        }
        function bit(value, b) { return int(value / 2 ^ b) % 2 }
        function set(line, level) { if (now[line] + 0 != level) { now[line] = level; print line "=" level } }
        $1 == "write" && $2 == "2" && $3 == "08" { started = 1 }
        !started || $1 != "write" { next }
        $2 == "0" { for (b = 0; b < 8; b++) set("D" b, bit(hex($3), b)) }
        $2 == "2" {
            value = hex($3)
            set("STROBE", 1 - bit(value, 0)); set("AUTOFEED", 1 - bit(value, 1))
            set("INIT", bit(value, 2)); set("SELECT_IN", 1 - bit(value, 3))
        }'
}

# The same pins' changes in the dump FILE as sigrok-cli reads it, in time
# order (a line not yet known reads low).
pins_of_dump() {
    sigrok-cli -I vcd -i "$1" -O vcd | awk '
        $1 == "$var" { name[$4] = $5; next }
        $1 ~ /^#/ && $1 != "#0" {
            for (i = 2; i <= NF; i++) {
                line = name[substr($i, 2)]
                if (line ~ /^(D[0-7]|STROBE|AUTOFEED|INIT|SELECT_IN)$/) print line "=" substr($i, 1, 1)
            }
        }'
}

# The pulses in the dump FILE, as the trigger example's Python test reads
# them: "BYTE held" for each held 1 ms or more, "BYTE held NS ns" for a
# shorter one.
pulses_of_dump() {
    PYTHONPATH="$here/../../python:$here/../python" PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 -c '
import sys, test_triggers
with open(sys.argv[1], encoding="ascii") as dump:
    changes, _ = test_triggers.data_bytes(dump.read())
for byte, ns in test_triggers.pulses(changes):
    print(byte, "held" if ns >= 1000000 else f"held {ns} ns")' "$1"
}

failed=0
row=0
while IFS='|' read -r name _ _ run arguments shows accesses; do
    row=$((row + 1))
    name=$(echo $name) run=$(echo $run)
    {
        echo "$shows" | sed 's/^ *//; s/ *$//; s| / |\n|g'
        expand "$accesses"
    } >"expected-$name"
    { shows_of_row $row; accesses_of_row $row; } >"seen-$name"
    if ! cmp -s "expected-$name" "seen-$name"; then
        failed=1
        echo "FAIL: row $name (registers: 0 data, 1 status, 2 control)"
        printf '%-100s   %s\n' expected "seen in the guest and QEMU's trace"
        diff -y -t -W 206 "expected-$name" "seen-$name" || true
    fi
    if [[ $arguments == *--record* ]]; then
        dump_of_row $row >"dump-$name.vcd"
        pins_of_trace $row >"trace-pins-$name"
        if ! pins_of_dump "dump-$name.vcd" >"dump-pins-$name" || [ ! -s "trace-pins-$name" ] ||
            ! cmp -s "trace-pins-$name" "dump-pins-$name"; then
            failed=1
            echo "FAIL: row $name: the dump's pins against the trace's writes"
            diff -y -t -W 80 "trace-pins-$name" "dump-pins-$name" || true
        fi
    fi
    # The trigger example's codes 1 to 100, each a pulse of its own.
    if [ "$run" = triggers ] && ! cmp -s <(seq 1 100 | sed 's/$/ held/') <(pulses_of_dump "dump-$name.vcd"); then
        failed=1
        echo "FAIL: row $name: the dump's pulses against the codes sent, each held 2 ms"
        diff -y -t -W 80 <(seq 1 100 | sed 's/$/ held/') <(pulses_of_dump "dump-$name.vcd") || true
    fi
done < <(grep -v '^#' "$here/rows")
grep -q '^guest done' console.log || { echo "FAIL: the guest did not finish its rows"; failed=1; }
echo "rows: $row; whole test ${SECONDS}s (kernel and image ready after $((guest_started - started))s)"
exit $failed
