"""Drive a running Velmara from Python: its window or ``velmara --serve``.

Each running Velmara listens on a socket of its own,
``$XDG_RUNTIME_DIR/velmara/PID.sock``, that only its user may reach. This
module finds that socket, sends the program requests one at a time and
waits for their replies, and hands over the events it was asked for::

    import velmara

    with velmara.Velmara() as v:
        v.load(bytes=[0x01, 0x02, 0x04, 0x08])
        v.set(step_us=1000, cycle_length=4)
        v.play()
        ...
        v.stop()
        sent = v.pulse(5, hold_us=2000)    # a trigger code, held 2 ms
        print(sent["steady_ns"], sent["held_us"])

Which program a connection reaches:

- the one named by its argument ``which``: a process ID (an int, or a
  string of digits) or the path of its socket;
- otherwise the socket in the environment variable ``VELMARA_SOCKET``;
- otherwise the only Velmara of the user that is running. With none the
  connection fails; with two or more it fails naming them, and
  ``running()`` lists each one's ``status`` to choose from.

Every refusal, the program's or the connection's, raises ``VelmaraError``
with the program's own sentence; a reply that does not come in time raises
``VelmaraTimeout``, which is also a ``TimeoutError``.

The module is pure Python 3 and needs nothing else; ``python3 -m velmara``
prints the running programs.
"""

import errno
import json
import os
import socket
import sys
import time
from collections import deque

__all__ = ["Velmara", "VelmaraError", "VelmaraTimeout", "EVENTS", "DEFAULT_TIMEOUT",
           "socket_folder", "find_socket", "running"]

#: Seconds a request waits for its reply, unless a connection is told
#: otherwise. A pulse waits its hold on top.
DEFAULT_TIMEOUT = 10.0

#: The events a connection may subscribe to: ``"byte"`` (the byte played:
#: each step, and during continuous play at most every 20 ms the latest),
#: ``"state"`` (stopped, playing or paused, and the direction) and ``"lost"``
#: (a record lost accesses).
EVENTS = ("byte", "state", "lost")

_RECEIVE_SIZE = 65536


class VelmaraError(Exception):
    """A request the program refused, or a connection that failed.

    ``str(error)`` is the program's own sentence, such as
    ``"playing: stop first"``.
    """


class VelmaraTimeout(VelmaraError, TimeoutError):
    """No reply (or no event) came within the time allowed."""


def socket_folder():
    """The folder of the user's sockets, ``$XDG_RUNTIME_DIR/velmara``.

    Raises VelmaraError when XDG_RUNTIME_DIR is unset or not an absolute
    path: the programs open no socket then.
    """
    runtime = os.environ.get("XDG_RUNTIME_DIR", "")
    if not os.path.isabs(runtime):
        raise VelmaraError("XDG_RUNTIME_DIR is not set to an absolute path, "
                           "so no Velmara has a socket")
    return os.path.join(runtime, "velmara")


def _is_live(path):
    """Whether a program answers at `path`: a socket left behind by one that
    ended refuses the connection."""
    probe = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        probe.connect(path)
        return True
    except OSError:
        return False
    finally:
        probe.close()


def _live_sockets():
    folder = socket_folder()
    try:
        names = sorted(os.listdir(folder))
    except FileNotFoundError:
        return []
    except OSError as error:
        raise VelmaraError(f"cannot read {folder}: {error.strerror}") from None
    paths = [os.path.join(folder, name) for name in names if name.endswith(".sock")]
    return [path for path in paths if _is_live(path)]


def find_socket(which=None):
    """The path of the socket that a connection to `which` opens.

    `which` is a process ID (int or digits), a socket's path, or None for
    ``VELMARA_SOCKET`` or else the only running program. Raises VelmaraError
    when none runs, or when two or more run and none is named.
    """
    if which is None:
        which = os.environ.get("VELMARA_SOCKET") or None
    if isinstance(which, os.PathLike):
        which = os.fspath(which)
    if isinstance(which, int) or (isinstance(which, str) and which.isdigit()):
        return os.path.join(socket_folder(), f"{int(which)}.sock")
    if which is not None:
        return which
    live = _live_sockets()
    if not live:
        raise VelmaraError(f"no Velmara is running: no live socket in {socket_folder()}")
    if len(live) > 1:
        raise VelmaraError(f"{len(live)} Velmara programs are running "
                           f"({', '.join(live)}): name one by its process ID or socket")
    return live[0]


def running(timeout=DEFAULT_TIMEOUT):
    """The ``status`` of every Velmara of the user that is running.

    Each is a dict as ``Velmara.status()`` gives it, with among others
    ``pid``, ``kind`` ("window" or "server"), ``socket``, ``port`` and
    ``file``; pass its ``pid`` or ``socket`` to ``Velmara()`` to reach it.
    A program that ends while it is asked is left out.
    """
    statuses = []
    for path in _live_sockets():
        try:
            with Velmara(path, timeout=timeout) as program:
                statuses.append(program.status())
        except VelmaraError:
            continue
    return statuses


def _absolute(path):
    # The program reads and writes files from its own working folder, which
    # is not the script's.
    return os.path.abspath(os.fspath(path))


class Velmara:
    """A connection to one running Velmara.

    ``Velmara(which=None, timeout=DEFAULT_TIMEOUT)`` connects to the program
    that `which` names (see ``find_socket``). Each method sends one request
    and returns the members of its reply as a dict (without ``ok`` and
    ``id``; empty for a verb that answers nothing), or raises VelmaraError
    with the program's refusal. `timeout` is how many seconds a reply may
    take; None waits for ever.

    Use it in a ``with`` block, or call ``close()``.
    """

    def __init__(self, which=None, timeout=DEFAULT_TIMEOUT):
        self.timeout = timeout
        #: The path of the socket this connection reached.
        self.socket_path = find_socket(which)
        self._socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            self._socket.settimeout(timeout)
            self._socket.connect(self.socket_path)
        except socket.timeout:
            self._socket.close()
            raise VelmaraTimeout(f"{self.socket_path} did not take the connection in time") from None
        except OSError as error:
            self._socket.close()
            why = ("the program that made it has ended" if error.errno == errno.ECONNREFUSED
                   else error.strerror)
            raise VelmaraError(f"cannot connect to {self.socket_path}: {why}") from None
        self._received = bytearray()
        self._events = deque()
        self._next_id = 1

    # The connection -------------------------------------------------------

    def close(self):
        """Close the connection; the program goes on as it is."""
        self._socket.close()

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    def request(self, cmd, timeout=None, **members):
        """Send the verb `cmd` with `members` as its arguments and return
        the members of its reply; the methods below call it.

        Events that arrive before the reply are kept for ``events()``.
        `timeout` overrides the connection's for this request.
        """
        request_id = self._next_id
        self._next_id += 1
        line = json.dumps({"id": request_id, "cmd": cmd, **members}, separators=(",", ":"))
        deadline = self._deadline(self.timeout if timeout is None else timeout)
        try:
            self._socket.settimeout(None if deadline is None else max(deadline - time.monotonic(), 0))
            self._socket.sendall(line.encode() + b"\n")
        except socket.timeout:
            raise VelmaraTimeout(f"the program did not take the request {cmd} in time") from None
        except OSError as error:
            raise VelmaraError(f"cannot send to {self.socket_path}: {error.strerror}") from None
        while True:
            message = self._receive(deadline, f"no reply to {cmd} came in time")
            if "event" in message:
                self._events.append(message)
                continue
            # A refusal of the whole connection (another user's, one client
            # too many) answers before any request was read, so without id.
            if message.get("id", request_id) != request_id:
                continue
            if not message.get("ok"):
                raise VelmaraError(message.get("error", f"the program refused {cmd}"))
            return {key: value for key, value in message.items() if key not in ("ok", "id")}

    def events(self, timeout=None):
        """An iterator over the events subscribed to, in order of arrival.

        Each is a dict with an ``"event"`` member, such as
        ``{"event": "byte", "position": 3, "byte": 8, "sent": 12}`` or
        ``{"event": "state", "state": "playing", "direction": "forward"}``.
        Without `timeout` it waits for ever; with one, it ends when no event
        comes within `timeout` seconds. Requests may be sent between two
        events.
        """
        while True:
            if self._events:
                yield self._events.popleft()
                continue
            try:
                message = self._receive(self._deadline(timeout), "no event came in time")
            except VelmaraTimeout:
                return
            if "event" in message:
                yield message

    def _deadline(self, timeout):
        return None if timeout is None else time.monotonic() + timeout

    def _receive(self, deadline, late):
        """The next message the program sent, read by `deadline`."""
        while True:
            end = self._received.find(b"\n")
            if end >= 0:
                line = bytes(self._received[:end]).rstrip(b"\r")
                del self._received[:end + 1]
                if line.strip():
                    return self._parse(line)
                continue
            try:
                self._socket.settimeout(None if deadline is None
                                        else max(deadline - time.monotonic(), 0))
                chunk = self._socket.recv(_RECEIVE_SIZE)
            except (socket.timeout, BlockingIOError):
                raise VelmaraTimeout(late) from None
            except OSError as error:
                raise VelmaraError(f"the connection to {self.socket_path} failed: "
                                   f"{error.strerror}") from None
            if not chunk:
                raise VelmaraError(f"the program closed the connection ({self.socket_path})")
            self._received += chunk

    def _parse(self, line):
        try:
            message = json.loads(line.decode())
        except (UnicodeDecodeError, ValueError):
            raise VelmaraError(f"the program sent a line that is not JSON: {line[:80]!r}") from None
        if not isinstance(message, dict):
            raise VelmaraError(f"the program sent a line that is not an object: {line[:80]!r}")
        return message

    # The verbs ------------------------------------------------------------

    def status(self):
        """What the program is doing, as a dict.

        Among its members: ``pid``, ``kind`` ("window"/"server"),
        ``socket``, ``state`` ("stopped"/"playing"/"paused"), ``direction``,
        ``position`` (the index of the byte played last), ``byte`` (its
        value, or None), ``length``, ``cycle_start``, ``cycle_offset``,
        ``cycle_length``, ``step_us``, ``sent`` (bytes sent since the start),
        ``port``, ``route``, ``bank_mode``, ``recording``, ``file`` and
        ``intervals`` (``count``, ``median_us``, ``p99_us``, ``max_us``,
        ``late``: the spacing of the bytes played).
        """
        return self.request("status")

    def load(self, file=None, bytes=None, hex=None):
        """Make the sequence the bytes of `file` (a byte file's path), or the
        given `bytes` (bytes, or an iterable of ints 0..255), or `hex` (text
        as the window's hexadecimal field takes it, such as ``"01 02 FF"``).
        Give exactly one.

        Returns ``length`` and ``truncated`` (true when more bytes were given
        than a sequence holds, 100,001).
        """
        given = [name for name, value in (("file", file), ("bytes", bytes), ("hex", hex))
                 if value is not None]
        if len(given) != 1:
            raise ValueError("load takes exactly one of file, bytes and hex")
        if file is not None:
            return self.request("load", file=_absolute(file))
        if bytes is not None:
            return self.request("load", bytes=list(bytes))
        return self.request("load", hex=hex)

    def set(self, **settings):
        """Change the settings named, as the window's controls do; those not
        named stay. Nothing changes when one is refused.

        Settings: ``port`` (the port's text, such as ``"378"`` or
        ``"parport0"``), ``step_us`` (the delay after each byte),
        ``cycle_length`` (bytes in a cycle), ``bank_mode``, ``busy_test``,
        ``ack_test``, ``threaded``, ``synchronized`` (bools), ``outputs`` and
        ``write_to`` (seven bools each: the bank's rows).
        """
        for rows in ("outputs", "write_to"):
            if rows in settings:
                settings[rows] = [bool(row) for row in settings[rows]]
        return self.request("set", **settings)

    def step(self, direction="forward"):
        """Send one byte, ``"forward"`` or ``"backward"``; returns its
        ``position`` and ``byte``."""
        return self.request("step", direction=direction)

    def play(self, direction="forward"):
        """Play continuously, ``"forward"`` or ``"backward"``."""
        return self.request("play", direction=direction)

    def pause(self):
        """Pause the play (refused when not playing)."""
        return self.request("pause")

    def resume(self):
        """Go on with a paused play (refused when not paused)."""
        return self.request("resume")

    def stop(self):
        """Stop playing."""
        return self.request("stop")

    def cycle(self, direction="next"):
        """Move to the ``"next"`` or ``"previous"`` cycle; returns its
        ``cycle_start``."""
        return self.request("cycle", direction=direction)

    def record_start(self, step_ns=None):
        """Start recording every access to the port; `step_ns`, where given,
        is the coarsest time step the dump may have."""
        if step_ns is None:
            return self.request("record_start")
        return self.request("record_start", step_ns=step_ns)

    def record_stop(self):
        """Stop the record; returns how many ``accesses`` it holds and how
        many it ``lost``."""
        return self.request("record_stop")

    def record_save(self, file):
        """Save the record as a value change dump to `file`; returns the
        ``file`` written."""
        return self.request("record_save", file=_absolute(file))

    def pulse(self, byte, hold_us, then=0):
        """Send `byte`, hold it `hold_us` microseconds (0..10,000,000) and
        then send `then` (0 unless given): a trigger code.

        Returns ``steady_ns`` (the CLOCK_MONOTONIC time the byte went out, in
        ns), ``wall_ns`` (CLOCK_REALTIME at the same moment) and ``held_us``
        (how long it was held, measured). Refused while the program plays
        (``"playing: stop first"``) and while its port is not valid. The
        reply may take the hold longer than the connection's timeout.
        """
        timeout = None if self.timeout is None else self.timeout + hold_us / 1e6
        return self.request("pulse", timeout=timeout, byte=byte, hold_us=hold_us, then=then)

    def subscribe(self, *events):
        """Ask for the `events` named (all of ``EVENTS`` when none is), to be
        read from ``events()``."""
        return self.request("subscribe", events=list(events or EVENTS))

    def unsubscribe(self, *events):
        """Stop the `events` named (all when none is)."""
        if not events:
            return self.request("unsubscribe")
        return self.request("unsubscribe", events=list(events))


def _main():
    try:
        programs = running()
    except VelmaraError as error:
        print(f"velmara: {error}", file=sys.stderr)
        return 1
    for program in programs:
        print(f"{program.get('pid')}\t{program.get('kind')}\t{program.get('state')}\t"
              f"{program.get('port')}\t{program.get('file')}\t{program.get('socket')}")
    return 0


if __name__ == "__main__":
    sys.exit(_main())
