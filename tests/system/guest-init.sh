#!/bin/sh
# /init of the system test's guest: runs the rows of /rows one after the
# other and reports on the console what each showed from inside: the exit
# status, standard error and the kernel's view of the port. QEMU's trace,
# read on the host, shows what reached the registers.
. /etc/guest-start.sh

active=/proc/sys/dev/parport/parport0/devices/active
# The window's only platform here; the command line needs none.
export QT_QPA_PLATFORM=offscreen
homes="/root /home/player /home/outsider"
# store_speed LOOPS_PER_US: the measured speed in every user's settings, so
# that no run measures the loop anew.
store_speed() {
    for home in $homes; do
        printf '[TForm1]\nSpeed_Caption=%s\n' "$1" >"$home/.config/velmara.INI"
    done
}
for home in $homes; do mkdir -p "$home/.config"; done
store_speed 100
chown -R 1000:1000 /home/player
chown -R 1001:1001 /home/outsider
for uid in 0 1000; do
    mkdir -p -m 0700 /run/user/$uid
    chown $uid /run/user/$uid
done
printf abc >/abc.bin

# The row's number as a write to the printer port's register 3, which the
# program never touches; 0 between rows.
mark() {
    printf "\\$(printf %o "$1")" | dd of=/dev/port bs=1 seek=$((0x37B)) conv=notrunc 2>/dev/null
}

load_modules() {
    case $1 in
        parport_pc)
            insmod /modules/parport.ko
            insmod /modules/parport_pc.ko io=0x378 irq=none
            ;;
        ppdev)
            # dyndbg: the kernel says when it released a port that the
            # program left claimed.
            insmod /modules/ppdev.ko dyndbg=+p
            await_devices
            ;;
        lp) insmod /modules/lp.ko ;;
    esac
}

# ppdev's device nodes as Debian's rules make them.
await_devices() {
    while [ ! -e /dev/parport0 ]; do sleep 0.1; done
    chown root:lp /dev/parport0
    chmod 0660 /dev/parport0
}

chip_log=/tmp/ftdi-chip.log

# The FTDI chip's device node, /dev/bus/usb/BUS/DEVICE, once the kernel has
# enumerated it.
chip_node() {
    for device in /sys/bus/usb/devices/*; do
        [ "$(cat "$device/idVendor" 2>/dev/null)" = 0403 ] || continue
        printf '/dev/bus/usb/%03d/%03d\n' "$(cat "$device/busnum")" "$(cat "$device/devnum")"
        return
    done
    false
}

# The USB modules in their order and gadgetfs mounted.
load_usb() {
    for module in $(cat /modules/usb.order); do insmod "/modules/$module.ko"; done
    mkdir -p /dev/gadget
    mount -t gadgetfs none /dev/gadget
}

# until CONDITION WHAT: waits until CONDITION holds, a minute at most.
until_within_a_minute() {
    tries=1200
    until $1; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || { echo "$2"; return 1; }
        sleep 0.05
    done
}

chip_configured() {
    grep -q '^configured$' $chip_log && chip_node >/dev/null
}

chip_gone() {
    ! chip_node >/dev/null
}

# start_chip [ARGUMENT...]: the chip on gadgetfs, until the host has set its
# configuration. Without udev the device node stays root's 0600; the seated
# user player gets it as the package's uaccess rule would give it.
start_chip() {
    : >$chip_log
    /bin/ftdi-chip $chip_log "$@" &
    chip_pid=$!
    until_within_a_minute chip_configured "the FTDI chip was not configured" && chown 1000 "$(chip_node)"
}

# The chip unplugged: its ep0 closed, until the kernel has let the device go.
stop_chip() {
    kill "$chip_pid"
    wait "$chip_pid"
    until_within_a_minute chip_gone "the FTDI chip stayed after it ended"
}

# The chip's log since the row began, as the row compares it: the byte
# times as whether each byte followed the one before by one period of the
# rate last set (to a nanosecond of rounding) or later; of pins read in a
# row, only the last, since how often a reader polls is its own.
report_chip() {
    [ -e $chip_log ] || return 0
    awk '
        $1 == "read" { polled = $0; next }
        polled != "" { print "chip " polled; polled = "" }
        $1 == "baudrate" { period = $NF }
        $1 == "byte" {
            line = "chip byte " $2 " " $3
            if (count++) {
                late = $4 - last - period
                line = line (late <= 1 && late >= -1 ? " +period" : " +gap")
            }
            last = $4
            print line
            next
        }
        { print "chip " $0 }
        END { if (polled != "") print "chip " polled }' $chip_log
}

# The rows at the table's end change what the earlier ones loaded: lp
# unloaded, then ppdev, then the port moved to a PCIe card's address; then
# the FTDI chip beside it, and in its place one without bit-bang.
change_modules() {
    case $1 in
        usb) load_usb && start_chip ;;
        usb-no-bitbang) stop_chip && start_chip --no-bitbang ;;
        no-lp) rmmod lp ;;
        no-ppdev) rmmod ppdev ;;
        d010)
            rmmod parport_pc
            insmod /modules/parport_pc.ko io=0xd010 irq=none
            insmod /modules/ppdev.ko dyndbg=+p
            await_devices
            ;;
    esac
}

# start AS ARGUMENTS...: the program in the background as the row's user,
# its standard error in /tmp/stderr.
# A job in the background of this shell starts with SIGINT ignored, and the
# program keeps a signal ignored as its starter asked: coreutils' env gives it
# back the default, as a terminal's foreground job has it.
start() {
    as=$1
    shift
    velmara="/usr/bin/env --default-signal=INT ${program:-velmara}"
    case $as in
        root) XDG_RUNTIME_DIR=/run/user/0 $velmara "$@" </dev/null 2>/tmp/stderr & ;;
        sudo) SUDO_UID=1000 $velmara "$@" </dev/null 2>/tmp/stderr & ;;
        *) su "$as" -c "cd && XDG_RUNTIME_DIR=/run/user/\$(id -u) exec $velmara $* 2>/tmp/stderr" </dev/null & ;;
    esac
    shell=$!
}

# The program's own process (under su, the child of the shell).
program_pid() {
    pidof velmara
}

# await CONDITION: waits until CONDITION holds, or the program has ended, or
# a minute has passed.
await() {
    tries=1200
    while kill -0 "$shell" 2>/dev/null && [ $tries -gt 0 ]; do
        $1 && return
        sleep 0.05
        tries=$((tries - 1))
    done
    false
}

# The server listens on its socket.
serving() {
    grep -qs '^velmara: serving on ' /tmp/stderr
}

# The program holds the port.
claimed() {
    [ -e $active ] && [ "$(cat $active)" != none ]
}

# The program's main thread sleeps in poll() or ppoll(), as its event loop
# does between events.
waits_for_events() {
    case $(cut -d' ' -f1 "/proc/$(program_pid)/syscall" 2>/dev/null) in 7 | 271) true ;; *) false ;; esac
}

report() {
    echo "exit $1"
    # The byte intervals' figures are times: their form counts, not their
    # values.
    # A socket is named by the process ID.
    [ -e /tmp/stderr ] && sed -E '/: byte intervals: /{s/[0-9]+ us/N us/g; s/[0-9]+ late/N late/}; s|/velmara/[0-9]+\.sock$|/velmara/PID.sock|; s/^/stderr: /' /tmp/stderr
    [ -e $active ] && echo "active after $(cat $active)"
    forgot=$(dmesg | grep -c 'released pardevice because user-space forgot')
    [ "$forgot" -eq "$forgotten" ] || echo "left claimed: released by the kernel"
    forgotten=$forgot
}

forgotten=0
modules=none
row=0
grep -v '^#' /rows | while IFS='|' read -r name wanted as run arguments _; do
    name=$(echo $name) wanted=$(echo $wanted) as=$(echo $as) run=$(echo $run)
    row=$((row + 1))
    # What the modules do to the ports as they load or go belongs to no row.
    mark 0
    # Modules add up, in the table's order, until the rows that change them.
    case $wanted in
        parport_pc | ppdev | lp)
            for step in parport_pc ppdev lp; do
                case " $modules " in
                    *" $step "*) ;;
                    *) load_modules $step && modules="$modules $step" ;;
                esac
                [ $step = "$wanted" ] && break
            done
            ;;
        "$modules") ;;
        *) change_modules "$wanted" && modules=$wanted ;;
    esac
    echo "row $row $name"
    mark $row
    rm -f /tmp/stderr
    [ -e $chip_log ] && : >$chip_log
    case $run in
        play)
            start "$as" --play /abc.bin $arguments
            await claimed && echo "active $(cat $active)"
            ;;
        interrupt)
            # A speed far above the guest's: the step after the first byte
            # lasts for hours.
            store_speed 1000000
            start "$as" --play /abc.bin $arguments
            await claimed && echo "active $(cat $active)"
            sleep 2
            kill -INT "$(program_pid)"
            ;;
        once)
            # Its standard output goes to the console, among what the row shows.
            start "$as" $arguments
            ;;
        ftdi-check)
            program=ftdi-check
            start "$as" $arguments
            program=
            ;;
        triggers)
            # The trigger example through the socket of a server that root
            # started: codes 1 to 100, each held 2 ms.
            start "$as" $arguments
            if await serving; then
                echo "active $(cat $active)"
                XDG_RUNTIME_DIR=/run/user/0 python3 -S -B /usr/lib/velmara/triggers.py --count 100 \
                    --codes "$(seq -s, 1 100)" --hold-ms 2 --gap-ms 1 --log /tmp/triggers.csv
                echo "triggers exit $?"
            fi
            kill -TERM "$(program_pid)"
            ;;
        window)
            start "$as" $arguments
            await claimed && echo "active $(cat $active)"
            await waits_for_events
            kill -TERM "$(program_pid)"
            ;;
    esac
    if [ "$as" = sudo ]; then
        pid=$(program_pid)
        grep -E '^(Uid|Gid|Groups|CapInh|CapPrm|CapEff|CapAmb):' "/proc/$pid/status" |
            tr -s '\t ' ' ' | sed 's/ $//'
    fi
    wait "$shell"
    report $?
    report_chip
    store_speed 100
    echo "row end"
    # A recorded play's dump, for the host to read back.
    if [ -e /tmp/record.vcd ]; then
        sed 's/^/vcd /' /tmp/record.vcd
        rm /tmp/record.vcd
    fi
done
echo "guest done"
poweroff -f
