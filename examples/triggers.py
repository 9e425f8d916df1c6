#!/usr/bin/python3
"""Send trigger codes through a running Velmara, as an experiment script
does for an EEG amplifier or a test rig, and log when each went out.

Each pulse sets the port's data lines to a code, holds it, returns them to
0 and waits before the next. The codes cycle through 1..255 unless given.
The log is CSV, one line a pulse: the code, the steady clock (ns) and the
wall clock (ns) when it went out, and how long it was held (us, measured).

    python3 triggers.py --count 100 --hold-ms 2 --gap-ms 50 --log triggers.csv

The window (or velmara --serve) must be stopped, with a valid port.
"""

import argparse
import csv
import itertools
import sys
import time

import velmara


def codes(text):
    """The codes of --codes, such as "1,2,4,8"."""
    values = [int(code, 0) for code in text.split(",")]
    if not values or any(not 1 <= value <= 255 for value in values):
        raise argparse.ArgumentTypeError("codes are 1..255, separated by commas")
    return values


def arguments():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--count", type=int, default=100, help="pulses to send (100)")
    parser.add_argument("--codes", type=codes, default=list(range(1, 256)),
                        help="codes to send in turn, such as 1,2,4,8 (1..255)")
    parser.add_argument("--hold-ms", type=float, default=2.0,
                        help="how long each code is held, in ms (2)")
    parser.add_argument("--gap-ms", type=float, default=50.0,
                        help="the pause after each pulse, in ms (50)")
    parser.add_argument("--port", help="set the port first, such as 378 or parport0")
    parser.add_argument("--socket", help="the program's process ID or socket path, "
                        "when more than one runs")
    parser.add_argument("--log", type=argparse.FileType("w", encoding="utf-8"), default=sys.stdout,
                        help="the CSV log's file (standard output)")
    return parser.parse_args()


def main():
    options = arguments()
    log = csv.writer(options.log, lineterminator="\n")
    log.writerow(["code", "steady_ns", "wall_ns", "held_us"])
    try:
        with velmara.Velmara(options.socket) as program:
            if options.port is not None:
                program.set(port=options.port)
            for code in itertools.islice(itertools.cycle(options.codes), options.count):
                sent = program.pulse(code, round(options.hold_ms * 1000))
                log.writerow([code, sent["steady_ns"], sent["wall_ns"], sent["held_us"]])
                time.sleep(options.gap_ms / 1000)
    except velmara.VelmaraError as error:
        print(f"triggers.py: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
