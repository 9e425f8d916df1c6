#!/usr/bin/env bash
# bench-guest.sh [BUILD_FOLDER [WORK_FOLDER]]
# Times, in one boot of Debian's own kernel under QEMU (the system test's
# guest, tests/system), Velmara and perbyte-c (bench/guest/perbyte-c.c: the
# same accesses with the same busy-waits and nothing else) on each way to a
# parallel port: ppdev, raw port I/O to a printer port, a seven-port bank by
# raw port I/O. Each plays few and then many bytes; the difference of the two
# times over the bytes between them is the time of a byte, with the start
# and the end of a play cancelled out. Prints a Markdown table of the time
# per byte and the ratio, Velmara to perbyte-c, the median of the rounds;
# the guest's console stays in WORK_FOLDER. A benchmark, not a test: the
# ratios depend on the machine.
# ROUNDS, FEW and MANY (bytes) may be set in the environment.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release} work=${2:-$build/bench-guest}
rounds=${ROUNDS:-5} few=${FEW:-2000} many=${MANY:-202000}
if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >&2
fi
cmake --build "$build" --target velmara -j "$(nproc)" >&2
mkdir -p "$work"
gcc -static -O2 -pthread -Wall -Wextra -Werror -o "$work/perbyte-c" bench/guest/perbyte-c.c

kernel=$(tests/system/guest-kernel.sh)
tests/system/build-initramfs.sh "$kernel" "$build/src/velmara" bench/guest/guest-init.sh /dev/null \
    "$work/initramfs.cpio" "$work/perbyte-c" >&2

# The printer port at 378h and a second port at 300h for the bank, as in
# the system test, without the trace of every access.
rm -f "$work/console.log"
timeout 1800 qemu-system-x86_64 -machine pc,accel=tcg -cpu max -m 512 -smp 1 -nodefaults \
    -display none -no-reboot -kernel "$kernel/vmlinux" -initrd "$work/initramfs.cpio" \
    -append "console=ttyS0 quiet loglevel=3 panic=-1 ROUNDS=$rounds FEW=$few MANY=$many" \
    -chardev file,id=console,path="$work/console.log" -serial chardev:console \
    -chardev null,id=printer -device isa-parallel,chardev=printer,iobase=0x378,irq=7,index=0 \
    -chardev null,id=bank -device isa-parallel,chardev=bank,iobase=0x300,irq=5,index=1 >&2
tr -d '\r' <"$work/console.log" >"$work/console.txt"
grep -q '^guest done' "$work/console.txt" ||
    { echo "the guest did not finish; its console:" >&2; tail -n 40 "$work/console.txt" >&2; exit 1; }

# The median of a list of numbers, for awk.
median='function median(list, n,   i, j, t) {
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (list[j] < list[i]) { t = list[i]; list[i] = list[j]; list[j] = t }
    return n % 2 ? list[(n + 1) / 2] : (list[n / 2] + list[n / 2 + 1]) / 2
}'

echo "Guest: $(grep -m 1 '^loops per us' "$work/console.txt"), $(grep -m 1 '^clock source' "$work/console.txt"), $rounds rounds of $few and $many bytes"
echo
echo "| way | Velmara ns/byte | perbyte-c ns/byte | ratio | ratio per round |"
echo "|---|--:|--:|--:|---|"
for way in ppdev raw bank; do
    awk -v way="$way" -v span=$((many - few)) "$median"'
        $1 == "perbyte" && $2 == way { perbyte[$3, $4] = ($6 - $5) / span; if ($3 > n) n = $3 }
        END {
            for (r = 1; r <= n; r++) {
                program[r] = perbyte[r, "program"]; c[r] = perbyte[r, "c"]
                ratio[r] = program[r] / c[r]; rounds = rounds sprintf("%s%.3f", r > 1 ? ", " : "", ratio[r])
            }
            printf "| %s | %.0f | %.0f | %.3f | %s |\n", way, median(program, n), median(c, n), median(ratio, n), rounds
        }' "$work/console.txt"
done
# What the lock pair and the clock read, once a byte each, cost here.
awk "$median"'
    $1 == "parts" { lock[++n] = $2; clock[n] = $3 }
    END {
        printf "\nIn this guest a bank byte with a lock pair around it took %d ns more, with a clock read after it %d ns more (medians of %d rounds).\n", median(lock, n), median(clock, n), n
    }' "$work/console.txt"
