"""The trigger example through the real headless server and through the
real window to the simulated device: the record of what the port got shows
each pulse, its byte and its length. The program's executable is in
VELMARA_EXECUTABLE, the window's, whose ports are the simulated device's,
in VELMARA_WINDOW_EXECUTABLE."""

import csv
import os
import queue
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest

import velmara

PATIENCE = 60.0
EXAMPLE = os.path.join(os.path.dirname(__file__), "..", "..", "examples", "triggers.py")
DATA_LINES = [f"D{bit}" for bit in range(8)]


def data_bytes(dump):
    """The byte on D0..D7 after each time of the value change dump `dump`
    at which it changed, as (ns, byte), and the dump's step in ns."""
    units = {"ns": 1, "us": 1000, "ms": 1000000, "s": 1000000000}
    names, levels, changes = {}, {}, []
    step_ns = time_ns = 0

    def settle():
        if all(line in levels for line in DATA_LINES):
            byte = sum(levels[line] << bit for bit, line in enumerate(DATA_LINES))
            if not changes or changes[-1][1] != byte:
                changes.append((time_ns, byte))

    for line in dump.splitlines():
        words = line.split()
        if not words:
            continue
        if words[0] == "$timescale":
            step_ns = int(words[1]) * units[words[2]]
        elif words[0] == "$var":
            names[words[3]] = words[4]
        elif words[0].startswith("#"):
            settle()
            time_ns = int(words[0][1:]) * step_ns
        elif words[0][0] in "01" and names.get(words[0][1:]) in DATA_LINES:
            levels[names[words[0][1:]]] = int(words[0][0])
    settle()
    return changes, step_ns


def pulses(changes):
    """Each stretch of a byte other than 0 that 0 follows, as (byte, ns)."""
    return [(byte, changes[n + 1][0] - start) for n, (start, byte) in enumerate(changes[:-1])
            if byte != 0 and changes[n + 1][1] == 0]


def answers(path):
    """Whether a program listens at `path`."""
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as probe:
        try:
            probe.connect(path)
            return True
        except OSError:
            return False


class Program:
    """A program that serves scripts, started in a runtime folder of its own,
    its standard error kept to tell why it failed."""

    def __init__(self, runtime, command, environment):
        self.environment = dict(os.environ, XDG_RUNTIME_DIR=runtime, **environment)
        self.environment.pop("VELMARA_SOCKET", None)
        self.process = subprocess.Popen(
            command, env=self.environment, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.PIPE, text=True)
        self._lines = queue.Queue()
        self._reader = threading.Thread(
            target=lambda: [self._lines.put(line) for line in self.process.stderr] +
            [self._lines.put("")], daemon=True)
        self._reader.start()
        self.said = []
        try:
            self.socket = self.listening()
        except BaseException:
            self.process.kill()
            self.process.wait()
            self.process.stderr.close()
            raise

    def listening(self):
        """The path of the socket, once the program listens on it."""
        raise NotImplementedError

    def end(self):
        self.process.send_signal(signal.SIGTERM)
        status = self.process.wait(PATIENCE)
        self._reader.join(PATIENCE)
        self.process.stderr.close()
        self.said += list(iter(self._lines.get, ""))
        return status


class Server(Program):
    """`velmara --serve` on the simulated device."""

    def __init__(self, runtime, folder):
        super().__init__(
            runtime, [os.environ["VELMARA_EXECUTABLE"], "--serve", "--simulate", "--port", "378"],
            {})

    def listening(self):
        while True:
            line = self._lines.get(timeout=PATIENCE)
            if not line:
                raise AssertionError(f"the server ended before it listened: {''.join(self.said)}")
            self.said.append(line)
            if line.startswith("velmara: serving on "):
                return line[len("velmara: serving on "):].strip()


class Window(Program):
    """The window, offscreen, with settings of its own; the kernel's refusal
    of raw port I/O played, so that its ports are the simulated device's."""

    def __init__(self, runtime, folder):
        home = os.path.join(folder, "home")
        os.mkdir(home)
        super().__init__(
            runtime, [os.environ["VELMARA_WINDOW_EXECUTABLE"]],
            {"QT_QPA_PLATFORM": "offscreen", "HOME": home,
             "XDG_CONFIG_HOME": os.path.join(home, ".config")})

    def listening(self):
        # The window says nothing when it listens: its socket answers.
        path = os.path.join(self.environment["XDG_RUNTIME_DIR"], "velmara",
                            f"{self.process.pid}.sock")
        deadline = time.monotonic() + PATIENCE
        while not answers(path):
            if self.process.poll() is not None:
                self.said += list(iter(self._lines.get, ""))
                raise AssertionError(f"the window ended before it listened: {''.join(self.said)}")
            if time.monotonic() > deadline:
                raise AssertionError(f"no socket at {path}")
            time.sleep(0.05)
        return path


class TriggersThroughTheProgram(unittest.TestCase):
    def test_hundred_pulses_in_the_record(self):
        for name, starts in (("server", Server), ("window", Window)):
            with self.subTest(name):
                self.hundred_pulses(starts)

    def hundred_pulses(self, starts):
        with tempfile.TemporaryDirectory() as folder:
            runtime = os.path.join(folder, "run")
            os.mkdir(runtime, 0o700)
            served = starts(runtime, folder)
            try:
                with velmara.Velmara(served.socket, timeout=PATIENCE) as program:
                    program.set(port="378")
                    program.record_start()
                    log = os.path.join(folder, "triggers.csv")
                    ran = subprocess.run(
                        [sys.executable, EXAMPLE, "--count", "100", "--codes",
                         ",".join(str(code) for code in range(1, 101)), "--hold-ms", "2",
                         "--gap-ms", "1", "--socket", served.socket, "--log", log],
                        env=served.environment, capture_output=True, text=True, timeout=PATIENCE)
                    self.assertEqual(ran.returncode, 0, ran.stderr)
                    self.assertEqual(program.record_stop()["lost"], 0)
                    dump = os.path.join(folder, "pulses.vcd")
                    program.record_save(dump)
            finally:
                self.assertEqual(served.end(), 0, "".join(served.said))
            self.assertFalse(os.path.exists(served.socket))

            with open(log, encoding="utf-8") as rows:
                logged = list(csv.DictReader(rows))
            self.assertEqual([int(row["code"]) for row in logged], list(range(1, 101)))
            # How close a hold comes to 2 ms is the busy-wait's accuracy, the
            # benchmark's to tell; here each pulse has to be a hold of that
            # order, not a glitch nor the byte left standing.
            self.assertEqual([row for row in logged if float(row["held_us"]) < 1000], [])

            with open(dump, encoding="ascii") as text:
                changes, _ = data_bytes(text.read())
            seen = pulses(changes)
            self.assertEqual([byte for byte, _ in seen], list(range(1, 101)))
            self.assertEqual([(byte, ns) for byte, ns in seen if ns < 1000000], [])


class DumpReading(unittest.TestCase):
    """The test's own reading of a dump, on dumps as the program writes them."""

    HEADER = "$timescale 100 ns $end\n" + "".join(
        f"$var wire 1 {chr(ord('!') + bit)} D{bit} $end\n" for bit in range(8)) + \
        "$var wire 1 ) STROBE $end\n$enddefinitions $end\n"

    def test_pulses_read_from_a_dump(self):
        low = "".join(f"0{chr(ord('!') + bit)}\n" for bit in range(8))
        cases = [
            ("one pulse", "#0\n" + low + "#10\n1!\n1#\n#30\n1)\n#50\n0!\n0#\n", [(5, 4000)]),
            ("strobe alone changes no byte", "#0\n" + low + "#10\n1(\n#20\n1)\n#25\n0)\n#40\n0(\n",
             [(128, 3000)]),
            ("a byte that 0 does not follow", "#0\n" + low + "#10\n1!\n#20\n1\"\n0!\n#30\n0\"\n",
             [(2, 1000)]),
            ("unknown lines first", "#0\n#5\n" + low + "#10\n1\"\n#12\n0\"\n", [(2, 200)]),
        ]
        for name, body, expected in cases:
            with self.subTest(name):
                changes, step_ns = data_bytes(self.HEADER + body)
                self.assertEqual(step_ns, 100)
                self.assertEqual(pulses(changes), expected)


if __name__ == "__main__":
    unittest.main()
