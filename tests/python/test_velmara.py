"""The Python module against a program of the test's own on a Unix socket,
which answers each request line as the test tells it to."""

import itertools
import json
import os
import socket
import subprocess
import sys
import tempfile
import threading
import unittest
from unittest import mock

import velmara

# Long enough for a loaded machine under a sanitizer build next door; only a
# test that fails waits it out.
PATIENCE = 30.0


class FakeProgram:
    """Listens at `path`; each request line is handed to `answer(request,
    connection_number)`, which returns the chunks of bytes to send back, one
    send each (None: close the connection)."""

    def __init__(self, path, answer):
        self.path = path
        self.answer = answer
        self.lines = []
        self.connections = 0
        self._listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self._listener.bind(path)
        self._listener.listen(8)
        self._thread = threading.Thread(target=self._serve, daemon=True)
        self._thread.start()

    def close(self):
        self._listener.shutdown(socket.SHUT_RDWR)
        self._listener.close()
        self._thread.join(PATIENCE)
        os.unlink(self.path)

    def _serve(self):
        while True:
            try:
                connection, _ = self._listener.accept()
            except OSError:
                return
            self.connections += 1
            threading.Thread(target=self._talk, args=(connection, self.connections),
                             daemon=True).start()

    def _talk(self, connection, number):
        received = b""
        with connection:
            while True:
                chunk = connection.recv(4096)
                if not chunk:
                    return
                received += chunk
                while b"\n" in received:
                    line, received = received.split(b"\n", 1)
                    self.lines.append(line)
                    chunks = self.answer(json.loads(line), number)
                    if chunks is None:
                        return
                    for piece in chunks:
                        connection.sendall(piece)


def reply(request, **members):
    return (json.dumps({"id": request["id"], "ok": True, **members}) + "\n").encode()


def refusal(request, why):
    return (json.dumps({"id": request["id"], "ok": False, "error": why}) + "\n").encode()


def event(**members):
    return (json.dumps(members) + "\n").encode()


class RuntimeFolder(unittest.TestCase):
    """Each test in an XDG_RUNTIME_DIR of its own, with no VELMARA_SOCKET."""

    def setUp(self):
        runtime = tempfile.TemporaryDirectory()
        self.addCleanup(runtime.cleanup)
        self.folder = os.path.join(runtime.name, "velmara")
        os.mkdir(self.folder, 0o700)
        environment = {key: value for key, value in os.environ.items() if key != "VELMARA_SOCKET"}
        environment["XDG_RUNTIME_DIR"] = runtime.name
        patch = mock.patch.dict(os.environ, environment, clear=True)
        patch.start()
        self.addCleanup(patch.stop)
        self.pids = itertools.count(4242)

    def program(self, answer, pid=None):
        if pid is None:
            pid = next(self.pids)
        fake = FakeProgram(os.path.join(self.folder, f"{pid}.sock"), answer)
        self.addCleanup(fake.close)
        return fake

    def stale(self, pid):
        """A socket whose program ended without removing it."""
        path = os.path.join(self.folder, f"{pid}.sock")
        left = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        left.bind(path)
        left.close()
        return path

    def connect(self, answer, timeout=PATIENCE):
        fake = self.program(answer)
        connection = velmara.Velmara(fake.path, timeout=timeout)
        self.addCleanup(connection.close)
        return connection


class Framing(RuntimeFolder):
    def test_reply_however_it_arrives(self):
        whole = b'{"id": 1, "ok": true, "length": 3, "unit": "\xc2\xb5s"}'
        cases = {
            "one send": [whole + b"\n"],
            "byte by byte": [bytes([b]) for b in whole + b"\n"],
            "carriage return": [whole + b"\r\n"],
            "split inside a character": [whole[:-4], whole[-4:] + b"\n"],
            "empty line first": [b"\n", whole + b"\n"],
        }
        for name, chunks in cases.items():
            with self.subTest(name):
                connection = self.connect(lambda request, _: chunks)
                self.assertEqual(connection.status(), {"length": 3, "unit": "\u00b5s"})
                connection.close()

    def test_request_is_one_line_with_its_arguments(self):
        fake = self.program(lambda request, _: [reply(request, steady_ns=1, wall_ns=2, held_us=2000.5)])
        with velmara.Velmara() as connection:
            self.assertEqual(connection.pulse(5, 2000), {"steady_ns": 1, "wall_ns": 2, "held_us": 2000.5})
        self.assertEqual(len(fake.lines), 1)
        sent = json.loads(fake.lines[0])
        self.assertEqual({key: sent[key] for key in ("cmd", "byte", "hold_us", "then")},
                         {"cmd": "pulse", "byte": 5, "hold_us": 2000, "then": 0})

    def test_what_each_verb_sends(self):
        cases = [
            (lambda v: v.load(bytes=b"\x01\xff"), {"cmd": "load", "bytes": [1, 255]}),
            (lambda v: v.load(bytes=iter([7])), {"cmd": "load", "bytes": [7]}),
            (lambda v: v.load(hex="01 FF"), {"cmd": "load", "hex": "01 FF"}),
            (lambda v: v.load(file="seq.bin"), {"cmd": "load", "file": os.path.abspath("seq.bin")}),
            (lambda v: v.record_save("out.vcd"), {"cmd": "record_save", "file": os.path.abspath("out.vcd")}),
            (lambda v: v.record_start(), {"cmd": "record_start"}),
            (lambda v: v.record_start(step_ns=100), {"cmd": "record_start", "step_ns": 100}),
            (lambda v: v.set(outputs=(1, 0, 0, 0, 0, 0, 1)),
             {"cmd": "set", "outputs": [True, False, False, False, False, False, True]}),
            (lambda v: v.set(port="parport0", step_us=500),
             {"cmd": "set", "port": "parport0", "step_us": 500}),
            (lambda v: v.step(), {"cmd": "step", "direction": "forward"}),
            (lambda v: v.play("backward"), {"cmd": "play", "direction": "backward"}),
            (lambda v: v.cycle(), {"cmd": "cycle", "direction": "next"}),
            (lambda v: v.pulse(9, 100, then=3), {"cmd": "pulse", "byte": 9, "hold_us": 100, "then": 3}),
            (lambda v: v.subscribe(), {"cmd": "subscribe", "events": ["byte", "state", "lost"]}),
            (lambda v: v.subscribe("state"), {"cmd": "subscribe", "events": ["state"]}),
            (lambda v: v.unsubscribe(), {"cmd": "unsubscribe"}),
        ]
        fake = self.program(lambda request, _: [reply(request)])
        with velmara.Velmara() as connection:
            for number, (call, expected) in enumerate(cases):
                with self.subTest(expected):
                    call(connection)
                    sent = json.loads(fake.lines[number])
                    self.assertEqual(sent.pop("id"), number + 1)
                    self.assertEqual(sent, expected)

    def test_load_takes_exactly_one_source(self):
        fake = self.program(lambda request, _: [reply(request)])
        with velmara.Velmara() as connection:
            for given in ({}, {"bytes": [1], "hex": "01"}, {"file": "a", "bytes": b""}):
                with self.subTest(given):
                    with self.assertRaises(ValueError):
                        connection.load(**given)
        self.assertEqual(fake.lines, [])


class Replies(RuntimeFolder):
    def test_events_before_a_reply_wait_for_the_iterator(self):
        state = event(event="state", state="playing", direction="forward")
        byte = event(event="byte", position=2, byte=4, sent=3)

        def answer(request, _):
            if request["cmd"] == "subscribe":
                return [reply(request)]
            return [state, byte[:5], byte[5:] + reply(request, position=2, byte=4)[:9],
                    reply(request, position=2, byte=4)[9:]]

        connection = self.connect(answer)
        connection.subscribe()
        self.assertEqual(connection.step(), {"position": 2, "byte": 4})
        self.assertEqual(list(itertools.islice(connection.events(PATIENCE), 2)),
                         [json.loads(state), json.loads(byte)])

    def test_events_arrive_after_the_reply(self):
        sent = [event(event="byte", position=n, byte=n, sent=n) for n in range(3)]
        connection = self.connect(lambda request, _: [reply(request)] + sent)
        connection.subscribe("byte")
        self.assertEqual([e["position"] for e in itertools.islice(connection.events(PATIENCE), 3)],
                         [0, 1, 2])

    def test_a_late_reply_is_not_taken_for_the_next(self):
        held = []

        def answer(request, _):
            # The first request's reply comes only with the second's.
            held.append(reply(request, length=request["id"]))
            return held if len(held) == 2 else []

        connection = self.connect(answer, timeout=0.2)
        with self.assertRaises(velmara.VelmaraTimeout):
            connection.status()
        connection.timeout = PATIENCE
        self.assertEqual(connection.status(), {"length": 2})

    def test_refusals_raise_the_programs_sentence(self):
        cases = {
            "refused verb": refusal({"id": 1}, "playing: stop first"),
            "unknown member": refusal({"id": 1}, "unknown member \"speed\""),
        }
        for name, line in cases.items():
            with self.subTest(name):
                connection = self.connect(
                    lambda request, _, line=line: [line.replace(b'"id": 1', f'"id": {request["id"]}'.encode())]
                    if request["id"] == 1 else [reply(request, pid=7)])
                with self.assertRaises(velmara.VelmaraError) as raised:
                    connection.pulse(1, 10)
                self.assertEqual(str(raised.exception), json.loads(line)["error"])
                # The connection stays open after a refusal.
                self.assertEqual(connection.status(), {"pid": 7})
                connection.close()

    def test_connection_refused_as_a_whole(self):
        cases = {
            "too many clients": [b'{"ok": false, "error": "too many clients (16)"}\n'],
            "another user": [b'{"ok": false, "error": "refused: this program belongs to another user"}\n'],
        }
        for name, chunks in cases.items():
            with self.subTest(name):
                connection = self.connect(lambda request, _, chunks=chunks: chunks)
                with self.assertRaises(velmara.VelmaraError) as raised:
                    connection.status()
                self.assertEqual(str(raised.exception), json.loads(chunks[0])["error"])
                connection.close()

    def test_broken_answers(self):
        cases = {
            "closed without a reply": (None, "closed the connection"),
            "not JSON": ([b"oops\n"], "not JSON"),
            "not an object": ([b"[1, 2]\n"], "not an object"),
        }
        for name, (chunks, words) in cases.items():
            with self.subTest(name):
                connection = self.connect(lambda request, _, chunks=chunks: chunks)
                with self.assertRaisesRegex(velmara.VelmaraError, words):
                    connection.status()
                connection.close()

    def test_timeouts(self):
        connection = self.connect(lambda request, _: [], timeout=0.1)
        with self.assertRaises(TimeoutError):
            connection.status()
        self.assertEqual(list(connection.events(0.1)), [])


class Finding(RuntimeFolder):
    def test_which_program(self):
        def answer(request, number):
            return [reply(request)]

        cases = [
            # (live pids, stale pids, VELMARA_SOCKET, which, the socket found or words of the error)
            ([], [], None, None, "no Velmara is running"),
            ([], [11], None, None, "no Velmara is running"),
            ([11], [], None, None, "11.sock"),
            ([11], [12, 13], None, None, "11.sock"),
            ([11, 12], [], None, None, "2 Velmara programs are running"),
            ([11, 12], [], "12", None, "12.sock"),
            ([11, 12], [], None, 12, "12.sock"),
            ([11, 12], [], None, "11", "11.sock"),
            ([11, 12], [], None, "PATH 12", "12.sock"),
            ([11, 12], [], "PATH 11", 12, "12.sock"),
        ]
        for live, stale, variable, which, found in cases:
            with self.subTest(live=live, stale=stale, variable=variable, which=which):
                fakes = [FakeProgram(os.path.join(self.folder, f"{pid}.sock"), answer) for pid in live]
                for pid in stale:
                    self.stale(pid)
                path = lambda text: (os.path.join(self.folder, text.split()[1] + ".sock")
                                     if isinstance(text, str) and text.startswith("PATH") else text)
                environment = {"VELMARA_SOCKET": path(variable)} if variable else {}
                try:
                    with mock.patch.dict(os.environ, environment):
                        if found.endswith(".sock"):
                            with velmara.Velmara(path(which)) as connection:
                                connection.status()
                                self.assertEqual(connection.socket_path, os.path.join(self.folder, found))
                        else:
                            with self.assertRaisesRegex(velmara.VelmaraError, found) as raised:
                                velmara.Velmara(path(which))
                            for pid in live:
                                self.assertIn(f"{pid}.sock", str(raised.exception))
                finally:
                    for fake in fakes:
                        fake.close()
                    for pid in stale:
                        os.unlink(os.path.join(self.folder, f"{pid}.sock"))

    def test_no_runtime_folder(self):
        for value in (None, "", "relative/run"):
            with self.subTest(value):
                environment = {key: v for key, v in os.environ.items() if key != "XDG_RUNTIME_DIR"}
                if value is not None:
                    environment["XDG_RUNTIME_DIR"] = value
                with mock.patch.dict(os.environ, environment, clear=True):
                    with self.assertRaisesRegex(velmara.VelmaraError, "XDG_RUNTIME_DIR"):
                        velmara.Velmara()

    def test_a_named_program_that_ended(self):
        self.stale(11)
        with self.assertRaisesRegex(velmara.VelmaraError, "has ended"):
            velmara.Velmara(11)

    def test_running_lists_each_live_program(self):
        for pid in (21, 22):
            self.program(lambda request, _, pid=pid: [reply(request, pid=pid, kind="server")], pid)
        self.stale(23)
        self.assertEqual(sorted(status["pid"] for status in velmara.running()), [21, 22])
        listed = subprocess.run([sys.executable, "-m", "velmara"], capture_output=True, text=True,
                                timeout=PATIENCE)
        self.assertEqual(listed.returncode, 0, listed.stderr)
        self.assertEqual(sorted(line.split("\t")[:2] for line in listed.stdout.splitlines()),
                         [["21", "server"], ["22", "server"]])


class TriggerExample(RuntimeFolder):
    """The example experiment script, against the test's program."""

    EXAMPLE = os.path.join(os.path.dirname(__file__), "..", "..", "examples", "triggers.py")

    def run_example(self, answer, *arguments):
        fake = self.program(answer)
        ran = subprocess.run([sys.executable, self.EXAMPLE, "--socket", fake.path, "--gap-ms", "0",
                              *arguments], capture_output=True, text=True, timeout=PATIENCE)
        return fake, ran

    def test_pulses_and_their_log(self):
        cases = [
            (["--count", "3"], [1, 2, 3], 2000),
            (["--count", "5", "--codes", "5,0x80"], [5, 128, 5, 128, 5], 2000),
            (["--count", "2", "--hold-ms", "0.25"], [1, 2], 250),
            (["--count", "257"], list(range(1, 256)) + [1, 2], 2000),
        ]
        for arguments, codes, hold_us in cases:
            with self.subTest(arguments):
                fake, ran = self.run_example(
                    lambda request, _: [reply(request, steady_ns=10 * request["id"],
                                              wall_ns=20 * request["id"], held_us=hold_us + 0.5)],
                    *arguments)
                self.assertEqual(ran.returncode, 0, ran.stderr)
                sent = [json.loads(line) for line in fake.lines]
                self.assertEqual([(r["cmd"], r["byte"], r["hold_us"], r["then"]) for r in sent],
                                 [("pulse", code, hold_us, 0) for code in codes])
                log = ran.stdout.splitlines()
                self.assertEqual(log[0], "code,steady_ns,wall_ns,held_us")
                self.assertEqual(log[1:], [f"{code},{10 * n},{20 * n},{hold_us + 0.5}"
                                           for n, code in enumerate(codes, 1)])

    def test_a_refusal_ends_it(self):
        fake, ran = self.run_example(lambda request, _: [refusal(request, "playing: stop first")])
        self.assertEqual(ran.returncode, 1)
        self.assertEqual(ran.stderr, "triggers.py: playing: stop first\n")
        self.assertEqual(len(fake.lines), 1)

    def test_port_is_set_first(self):
        fake, ran = self.run_example(lambda request, _: [reply(request, steady_ns=0, wall_ns=0, held_us=1.0)],
                                     "--count", "1", "--port", "parport0")
        self.assertEqual(ran.returncode, 0, ran.stderr)
        self.assertEqual([json.loads(line)["cmd"] for line in fake.lines], ["set", "pulse"])
        self.assertEqual(json.loads(fake.lines[0])["port"], "parport0")


if __name__ == "__main__":
    unittest.main()
