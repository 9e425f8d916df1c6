#!/bin/sh
# /init of the per-byte benchmark's guest: on each way to a port, times
# Velmara and perbyte-c (the same accesses and waits, nothing else) playing
# few and then many bytes, in turns, in this one boot. The lines "perbyte
# WAY ROUND WHO FEW_NS MANY_NS" go to the console for the host to read.
. /etc/guest-start.sh
# The clock both read: without a clock source that the vDSO can read, every
# read is a system call.
echo "clock source $(cat /sys/devices/system/clocksource/clocksource0/current_clocksource)"

export QT_QPA_PLATFORM=offscreen HOME=/root XDG_RUNTIME_DIR=/run/user/0
mkdir -p /root/.config /run/user/0
chmod 0700 /run/user/0
head -c 256 /dev/urandom >/tmp/bytes.bin
rounds=${ROUNDS:-5}

insmod /modules/parport.ko
insmod /modules/parport_pc.ko io=0x378 irq=none

# Both wait with the loop rate measured here, once.
loops=$(velmara --calibrate)
echo "loops per us $loops"
printf '[TForm1]\nSpeed_Caption=%s\n' "$loops" >/root/.config/velmara.INI

# play WHO WAY BYTES: one play, timed.
play() {
    case $2 in
        ppdev | raw) port=378 ;;
        bank) port=300 ;;
    esac
    case $1 in
        c) perbyte-c time perbyte-c "$2" "$3" "$loops" ;;
        program)
            perbyte-c time velmara --play /tmp/bytes.bin --port "$port" --step 1 --no-busy --no-ack \
                --bytes "$3" 2>/tmp/stderr || cat /tmp/stderr >&2
            ;;
    esac
}

# measure WAY FEW MANY: the rounds, each timing both in turns.
measure() {
    for round in $(seq "$rounds"); do
        for who in c program; do
            echo "perbyte $1 $round $who $(play $who "$1" "$2") $(play $who "$1" "$3")"
        done
    done
}

for round in $(seq "$rounds"); do perbyte-c parts "${MANY:-202000}" "$loops"; done
# With ppdev not loaded, 378h is reached by raw port I/O.
measure raw "${FEW:-2000}" "${MANY:-202000}"
measure bank "${FEW:-2000}" "${MANY:-202000}"
insmod /modules/ppdev.ko
while [ ! -e /dev/parport0 ]; do sleep 0.1; done
measure ppdev "${FEW:-2000}" "${MANY:-202000}"
echo "guest done"
poweroff -f
