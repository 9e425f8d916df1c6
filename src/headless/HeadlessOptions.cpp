#include "headless/HeadlessOptions.h"

#include <QCommandLineParser>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "capture/CaptureFile.h"
#include "headless/QtOptions.h"
#include "output/OutputTarget.h"
#include "output/PortAddressText.h"
#include "port/ParportList.h"
#include "sequence/ByteSequence.h"
#include "settings/DesignValues.h"
#include "settings/NumberText.h"
#include "util/FileNameText.h"

namespace {

// The longest single-shot timer Qt keeps: about 24 days.
constexpr double kMaxSeconds = std::numeric_limits<int>::max() / 1000.0;
// A number of bytes that cycles of the longest length, a whole file's, still
// count exactly.
constexpr uint64_t kMaxCount = std::numeric_limits<uint64_t>::max() / ByteSequence::kCapacity;

const char* const kDescription =
    R"(Plays a byte file to a port without the window, with the same rules as
the window: the file is read up to its first byte 1Ah (at most 100001
bytes; a longer file, or one with no byte before its 1Ah, is not played),
the program starts as the window does (printer ports reset, byte 0
written), plays forward or backward on one worker without synchronisation,
and ends with the Stop button's byte 0. The whole file is one cycle unless
--bytes-per-cycle says otherwise; the cycle starts at the file's first
byte. Like the window, a forward play starts one byte into the cycle: the
cycle's first byte counts as played. --bytes and --cycles count the steps
of the cursor, each of which sends a byte (--cycles 1 sends each byte of
the file once): they refuse a cycle longer than the file, whose steps past
the file's end would send nothing. Options that are not given come from the
window's settings file, which is only read; of its section [TForm1], a
play takes the port (Port_Text), Busy (Busy_Checked), Ack (Ack_Checked),
the measured speed (Speed_Caption, measured anew when it still reads 1000)
and the delay (Step_Value), but not the window's bytes in a cycle
(NBytes_Value).

Before its first byte, a play says on standard error what it plays: the
file, its bytes, the cycle, the direction, the delay, the port, the way to
it (as --ports names it) and how to stop, for example:
velmara: playing walk.bin: 8 bytes, cycle of 8 bytes from byte 1, forward,
step 1000 us, to port 378h (printer handshake), way: ppdev, /dev/parport0;
Ctrl+C stops

--trace (only with --simulate) prints every port access on standard output,
one a line: "out 378 5A" (a write), "in 379 -> 80" (a read and the value
read), "init 0" (printer port 0 reset); addresses and values in hexadecimal.
A reader that does not keep up never holds the play up: what it has not
taken within a second of the end is dropped, and the trace counts as
incomplete.

--record OUT.vcd (on any way to a port) keeps every access to the port
that changes a line, with its time, and writes it to OUT.vcd when the
program ends, by its limit or by a signal (Stop's byte 0 is in it): a value
change dump that sigrok (PulseView, sigrok-cli) and GTKWave open at their
default options. Its time step is the coarsest of 1, 10 and 100 ns, us, ms
and s at which no line changes twice within one step (nor within the
start's or the end's), so that every pulse on every line stays visible;
times are rounded down to it. --record-step NS makes it NS nanoseconds or
finer (1, 10, 100 and so on), such as 1 for the clock's own nanoseconds.
A printer port shows its pins D0-D7, STROBE, AUTOFEED, INIT, SELECT_IN,
BUSY, ACK, PE, SELECT and ERROR; a port bank the bits of each port (P0_D0
to P6_D7) and of its configuration register (CFG_D0 to CFG_D7).
A record that could not keep every access says how many it lost, and the
program then ends with status 1. A place where the dump could not be
written (a device, a folder that is missing or not writable, a full disk)
is found out before the play: status 1, and nothing is played.

Progress (bytes sent, rate, time, byte intervals) goes to standard error
once a second when it is a terminal. At the end of a play of more than one
byte, one line on standard error gives the intervals between its bytes:
median, 99th percentile, maximum, and the late ones (longer than the median
by more than 50 us or 10 %, whichever is more).

Ctrl+C, SIGTERM and SIGHUP stop at once with byte 0, and the program then
ends by that signal; before the play starts they end it at once, and no
port is touched. A signal ignored when the program started stays ignored.

A standard stream whose reader has gone (a pipe into a program that ended)
never kills the program: what was meant for it is lost, and the play ends
as it would.

--serve opens the port as --play does, with the same options and the same
start, FILE loaded when one is given, and serves scripts on the control
socket $XDG_RUNTIME_DIR/velmara/PID.sock (the folder the user's alone, mode
0700; the socket 0600; another user's connection refused) until SIGTERM,
SIGINT or SIGHUP; once it listens it says "velmara: serving on PATH" on
standard error. It plays only when a script asks (velmara(1), CONTROL
SOCKET, lists the requests). It ends as a play ends by its limit: Stop's
byte 0, the printer ports reset, the socket removed, status 0. Where it
cannot listen (XDG_RUNTIME_DIR not set or not absolute, its velmara folder
not a folder of the user's own with mode 0700, which is left as it is), it
says why and ends with status 1 before it touches a port.

Exit status: 0 done, 1 an error (a port that cannot be reached, a file that
cannot be played or imported, a calibration that failed, a trace that is
incomplete, a record that lost accesses or could not be written, output that
could not be written), 2 bad options; stopped by a signal, the program ends by it (a
shell reports 128 + its number: 130 SIGINT, 143 SIGTERM, 129 SIGHUP).

--import IN --to OUT.bin makes the capture IN a byte file: a value change
dump (.vcd) as sigrok (PulseView, sigrok-cli), GTKWave, simulators and
--record write it, or a table (.csv) of one column a channel, as sigrok-cli
-O csv writes it, with a time column or a sample rate (its comment
"; Samplerate: 200 kHz", or --sample-rate), or a sigrok session (.sr) as
sigrok-cli -o and PulseView save it. --play takes such a capture too,
with the same options. Eight channels are a byte's D0 to D7: --channels
names them, D0 first (fewer than eight leave the high bits 0); without it,
D0 to D7, data0 to data7 or data[0] to data[7], otherwise the capture's
first eight. A byte is taken at each change of the channels (the default),
at each edge of --clock NAME (rising unless NAME:falling), or every
--interval US microseconds from the capture's start; x and z read as 0, or
as --unknown-as says. Of more than 100001 bytes, --import keeps the first
100001 and says so; --play plays none. Either says on standard error how
many bytes the capture gave and the median interval between them, the step
that plays them at the capture's pace, which it does not impose. A capture
is refused whole, with the line where it goes wrong, when it is malformed
(cut short, a variable never declared, time running backwards, ragged
rows, a session's entry cut short or without its metadata), larger than
64 MiB, a session unpacking to more than 256 MiB, or has more than 4000000
changes or 4096 channels.

--ports prints each parallel port the kernel lists (number, device, base
addresses, modes, who holds it) with the way the program would take to it,
or the reason it cannot and the command that mends it; with no port listed,
what keeps the kernel from listing one; then each FTDI board on the USB bus
(its Port text, chip, serial, USB path, the kernel driver bound to it and
whether this user may open its device node), looked at without being
opened, with its way or the reason and the mend; then whether raw port I/O
is granted. Its exit status is 0 when a listed port or a board can be
reached, 1 otherwise.)";

struct Options {
    QCommandLineOption play{"play", "Play the byte file FILE.", "FILE"};
    QCommandLineOption serve{"serve",
                             "Serve scripts on the control socket until SIGTERM or Ctrl+C, "
                             "with the byte file given after it loaded, if one is."};
    QCommandLineOption port{"port",
                            "Base address in hexadecimal, 0 to FFFF (378, 278, 3BC and every port "
                            "the kernel lists: printer port; any other: seven-port "
                            "bank), a listed port's name, parportN, or an FTDI board: ftdi (the "
                            "first), ftdi:SERIAL or ftdi:BUS-PORTS, with :A to :D for a channel.",
                            "HEX|NAME"};
    QCommandLineOption step{"step", "Delay after each byte, 1 to 10000000 µs.", "US"};
    QCommandLineOption bytesPerCycle{
        "bytes-per-cycle", "Bytes in a cycle, 1 to 99; the whole file when not given.", "N"};
    QCommandLineOption cycles{"cycles", "End after N cycles.", "N"};
    QCommandLineOption bytes{"bytes", "End after N bytes.", "N"};
    QCommandLineOption seconds{"seconds", "End after S seconds (a decimal number).", "S"};
    QCommandLineOption backward{"backward", "Play backward."};
    QCommandLineOption busy{"busy", "Refuse a byte while the printer is busy."};
    QCommandLineOption noBusy{"no-busy", "Do not test Busy."};
    QCommandLineOption ack{"ack", "Refuse a byte while the printer gives no acknowledge."};
    QCommandLineOption noAck{"no-ack", "Do not test Ack."};
    QCommandLineOption simulate{"simulate", "Play to the simulated device, not to a port."};
    QCommandLineOption trace{"trace", "Print every port access (with --simulate)."};
    QCommandLineOption record{"record", "Write the play's record to the dump FILE.", "FILE"};
    QCommandLineOption recordStep{
        "record-step",
        "The record's time step at most NS ns: 1, 10, 100, ... 100000000000; chosen from the "
        "record when not given.",
        "NS"};
    QCommandLineOption import{"import", "Make the capture FILE (.vcd, .sr, .csv) a byte file.",
                              "FILE"};
    QCommandLineOption to{"to", "The byte file that --import writes.", "FILE"};
    QCommandLineOption channels{
        "channels", "A capture's channels for D0, D1 and so on, separated by commas.", "NAMES"};
    QCommandLineOption clock{"clock",
                             "A byte at each rising (or falling) edge of the channel NAME.",
                             "NAME[:rising|:falling]"};
    QCommandLineOption interval{"interval", "A byte every US microseconds of the capture.", "US"};
    QCommandLineOption unknownAs{"unknown-as", "How x and z read: 0 (the default) or 1.", "0|1"};
    QCommandLineOption sampleRate{"sample-rate", "A table's or a session's sample rate in hertz.",
                                  "HZ"};
    QCommandLineOption calibrate{"calibrate", "Print the measured loops per microsecond."};
    QCommandLineOption ports{"ports",
                             "List the parallel ports the kernel lists and the FTDI boards on "
                             "the USB bus, the way to each, and why one cannot be reached."};
    QCommandLineOption help{{"h", "help"}, "Show this help."};
    QCommandLineOption version{{"v", "version"}, "Show the version."};

    // Those that only a play takes.
    std::array<const QCommandLineOption*, 15> PlayOnly() const {
        return {&port,   &step, &bytesPerCycle, &cycles,   &bytes, &seconds, &backward,  &busy,
                &noBusy, &ack,  &noAck,         &simulate, &trace, &record,  &recordStep};
    }
    // Those that say how a capture becomes bytes.
    std::array<const QCommandLineOption*, 5> CaptureOnly() const {
        return {&channels, &clock, &interval, &unknownAs, &sampleRate};
    }
    // In the order of the help text.
    std::vector<const QCommandLineOption*> All() const {
        std::vector<const QCommandLineOption*> all{&play, &serve};
        const auto playOnly = PlayOnly();
        all.insert(all.end(), playOnly.begin(), playOnly.end());
        all.insert(all.end(), {&import, &to});
        const auto captureOnly = CaptureOnly();
        all.insert(all.end(), captureOnly.begin(), captureOnly.end());
        all.insert(all.end(), {&calibrate, &ports, &help, &version});
        return all;
    }

    void AddTo(QCommandLineParser& parser) const {
        parser.setApplicationDescription(QString::fromUtf8(kDescription));
        for (const QCommandLineOption* option : All()) parser.addOption(*option);
    }
};

// A command with nothing to say but its kind.
HeadlessCommand Command(HeadlessCommand::Kind kind) {
    return {kind, {}, {}, {}};
}

HeadlessCommand Bad(const QString& error) {
    return {HeadlessCommand::Kind::BadOptions, {}, error, {}};
}

std::optional<int32_t> WholeNumberIn(const QString& text, int32_t minimum, int32_t maximum) {
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok || value < minimum || value > maximum) return std::nullopt;
    return int32_t(value);
}

std::optional<uint64_t> CountFrom(const QString& text) {
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok);
    if (!ok || value == 0 || value > kMaxCount) return std::nullopt;
    return value;
}

std::optional<bool> Switch(const QCommandLineParser& parser, const QCommandLineOption& on,
                           const QCommandLineOption& off) {
    if (parser.isSet(on)) return true;
    if (parser.isSet(off)) return false;
    return std::nullopt;
}

template <typename List>
bool AnySet(const QCommandLineParser& parser, const List& options) {
    return std::ranges::any_of(
        options, [&](const QCommandLineOption* option) { return parser.isSet(*option); });
}

bool AnyPlayOptionSet(const QCommandLineParser& parser, const Options& o) {
    return AnySet(parser, o.PlayOnly()) || AnySet(parser, o.CaptureOnly()) || parser.isSet(o.to);
}

std::optional<double> PositiveNumber(const QString& text, double maximum) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !(value > 0) || value > maximum) return std::nullopt;
    return value;
}

// The options of --import, and of --play of a capture; an error, or none.
std::optional<QString> ParseCapture(const QCommandLineParser& parser, const Options& o,
                                    CaptureOptions& capture) {
    constexpr int kBits = 8;
    constexpr double kMaxIntervalUs = 1e12;
    constexpr double kMaxRateHz = 1e12;
    if (parser.isSet(o.channels)) {
        capture.channels = parser.value(o.channels).split(u',');
        if (capture.channels.size() > kBits || capture.channels.contains(QString()))
            return QStringLiteral("--channels takes one to eight names, separated by commas");
    }
    if (parser.isSet(o.clock) && parser.isSet(o.interval))
        return QStringLiteral("--clock or --interval, not both");
    if (parser.isSet(o.clock)) {
        capture.clock = parser.value(o.clock);
        for (const auto& [ending, falling] :
             {std::pair{u":rising", false}, std::pair{u":falling", true}})
            if (capture.clock.endsWith(ending)) {
                capture.clock.chop(QStringView(ending).size());
                capture.falling = falling;
                break;
            }
        if (capture.clock.isEmpty()) return QStringLiteral("--clock takes a channel's name");
    }
    if (parser.isSet(o.interval)) {
        capture.intervalUs = PositiveNumber(parser.value(o.interval), kMaxIntervalUs);
        if (!capture.intervalUs)
            return QStringLiteral("--interval takes a number of microseconds above 0");
    }
    if (parser.isSet(o.unknownAs)) {
        const QString value = parser.value(o.unknownAs);
        if (value != u"0" && value != u"1") return QStringLiteral("--unknown-as takes 0 or 1");
        capture.unknownHigh = value == u"1";
    }
    if (parser.isSet(o.sampleRate)) {
        capture.sampleRateHz = PositiveNumber(parser.value(o.sampleRate), kMaxRateHz);
        if (!capture.sampleRateHz)
            return QStringLiteral("--sample-rate takes a number of hertz above 0");
    }
    return std::nullopt;
}

HeadlessCommand ParseImport(const QCommandLineParser& parser, const Options& o) {
    if (AnySet(parser, o.PlayOnly())) return Bad("--import takes no option of a play");
    if (!parser.isSet(o.to)) return Bad("--import needs --to FILE");
    HeadlessCommand command = Command(HeadlessCommand::Kind::Import);
    ImportOptions& import = command.import;
    import.file = ArgumentBytes(parser.value(o.import));
    import.to = ArgumentBytes(parser.value(o.to));
    if (!IsCaptureFileName(import.file))
        return Bad("--import takes a .vcd, .sr or .csv file, not " + parser.value(o.import));
    if (import.to.isEmpty()) return Bad("--to takes a file name");
    if (const std::optional<QString> error = ParseCapture(parser, o, import.capture))
        return Bad(*error);
    return command;
}

HeadlessCommand ParsePlay(const QCommandLineParser& parser, const Options& o, const QString& file) {
    HeadlessCommand command = Command(HeadlessCommand::Kind::Play);
    PlayOptions& play = command.play;
    play.file = ArgumentBytes(file);
    if (parser.isSet(o.to)) return Bad("--to only with --import");
    if (AnySet(parser, o.CaptureOnly()) && !IsCaptureFileName(play.file))
        return Bad("a capture's options only with --import, or --play of a .vcd, .sr or .csv file");
    if (const std::optional<QString> error = ParseCapture(parser, o, play.capture))
        return Bad(*error);
    if (parser.isSet(o.port)) {
        play.port = parser.value(o.port);
        const std::string text = play.port->toStdString();
        // Which board a text names is told only once the boards are found.
        if (!PortAddressFromText(text) && !ParportNumberFromName(text) && !StartsWithFtdi(text))
            return Bad("--port takes a hexadecimal address or a port's name, parportN, not " +
                       *play.port);
    }
    if (parser.isSet(o.step)) {
        play.stepUs = WholeNumberIn(parser.value(o.step), kMinStepUs, kMaxStepUs);
        if (!play.stepUs) return Bad("--step takes a whole number from 1 to 10000000");
    }
    if (parser.isSet(o.bytesPerCycle)) {
        play.bytesPerCycle =
            WholeNumberIn(parser.value(o.bytesPerCycle), kMinBytesPerCycle, kMaxBytesPerCycle);
        if (!play.bytesPerCycle) return Bad("--bytes-per-cycle takes a whole number from 1 to 99");
    }
    const int limits =
        int(parser.isSet(o.cycles)) + int(parser.isSet(o.bytes)) + int(parser.isSet(o.seconds));
    if (limits > 1) return Bad("only one of --cycles, --bytes and --seconds");
    for (const auto& [option, kind] : {std::pair{&o.cycles, PlayLimit::Kind::Cycles},
                                       std::pair{&o.bytes, PlayLimit::Kind::Bytes}}) {
        if (!parser.isSet(*option)) continue;
        const std::optional<uint64_t> count = CountFrom(parser.value(*option));
        if (!count)
            return Bad(QStringLiteral("--%1 takes a whole number from 1 to %2")
                           .arg(option->names().constFirst())
                           .arg(kMaxCount));
        play.limit = {kind, *count, 0};
    }
    if (parser.isSet(o.seconds)) {
        bool ok = false;
        const double seconds = parser.value(o.seconds).toDouble(&ok);
        if (!ok || !(seconds > 0) || seconds > kMaxSeconds)
            return Bad("--seconds takes a number of seconds above 0, up to 2147483");
        play.limit = {PlayLimit::Kind::Seconds, 0, seconds};
    }
    if (parser.isSet(o.busy) && parser.isSet(o.noBusy)) return Bad("--busy or --no-busy, not both");
    if (parser.isSet(o.ack) && parser.isSet(o.noAck)) return Bad("--ack or --no-ack, not both");
    play.busy = Switch(parser, o.busy, o.noBusy);
    play.ack = Switch(parser, o.ack, o.noAck);
    play.backward = parser.isSet(o.backward);
    play.simulate = parser.isSet(o.simulate);
    play.trace = parser.isSet(o.trace);
    // A trace of a real port would show what was meant, not what the
    // hardware got.
    if (play.trace && !play.simulate) return Bad("--trace only with --simulate");
    play.record = ArgumentBytes(parser.value(o.record));
    if (parser.isSet(o.record) && play.record.isEmpty()) return Bad("--record takes a file name");
    if (parser.isSet(o.recordStep)) {
        if (!parser.isSet(o.record)) return Bad("--record-step only with --record");
        bool ok = false;
        play.recordStepNs = parser.value(o.recordStep).toLongLong(&ok);
        if (!ok || !IsDumpStep(play.recordStepNs))
            return Bad("--record-step takes 1, 10, 100 and so on up to 100000000000");
    }
    return command;
}

HeadlessCommand ParsePlay(const QCommandLineParser& parser, const Options& o) {
    return ParsePlay(parser, o, parser.value(o.play));
}

// A server plays only when a script asks it to, for as long as it asks.
HeadlessCommand ParseServe(const QCommandLineParser& parser, const Options& o) {
    for (const QCommandLineOption* option : {&o.cycles, &o.bytes, &o.seconds, &o.backward})
        if (parser.isSet(*option))
            return Bad(QStringLiteral("--serve takes no --%1").arg(option->names().constFirst()));
    const QStringList file = parser.positionalArguments();
    HeadlessCommand command = ParsePlay(parser, o, file.isEmpty() ? QString() : file.constFirst());
    if (command.kind == HeadlessCommand::Kind::Play) command.kind = HeadlessCommand::Kind::Serve;
    return command;
}

}  // namespace

std::optional<WindowCommand> WindowCommandLine(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << ArgumentText(argv[i]);
    const QStringList own = WithoutQtOptions(arguments).mid(1);
    if (own.isEmpty()) return WindowCommand{};
    if (own.size() == 1 && !own.constFirst().isEmpty() && !own.constFirst().startsWith(u'-'))
        return WindowCommand{own.constFirst()};
    return std::nullopt;
}

HeadlessCommand ParseHeadlessCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    const Options o;
    o.AddTo(parser);
    // A word after one dash is one name, as in Qt's own options: "-hv" is a
    // mistyped option, not -h and -v.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    if (!parser.parse(WithoutQtOptions(arguments))) return Bad(parser.errorText());
    // Only --serve takes a file of its own, and only one.
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > int(parser.isSet(o.serve)))
        return Bad("unexpected argument " + positional.constLast());
    // As with every command: asking for help or the version asks for nothing else.
    if (parser.isSet(o.help)) return Command(HeadlessCommand::Kind::Help);
    if (parser.isSet(o.version)) return Command(HeadlessCommand::Kind::Version);
    if (parser.isSet(o.ports)) {
        if (parser.isSet(o.play) || parser.isSet(o.serve) || parser.isSet(o.calibrate) ||
            parser.isSet(o.import) || AnyPlayOptionSet(parser, o))
            return Bad("--ports takes no other option");
        return Command(HeadlessCommand::Kind::Ports);
    }
    if (int(parser.isSet(o.play)) + int(parser.isSet(o.serve)) + int(parser.isSet(o.calibrate)) +
            int(parser.isSet(o.import)) !=
        1)
        return Bad("either --play FILE, --serve, --import FILE or --calibrate");
    if (parser.isSet(o.import)) return ParseImport(parser, o);
    if (parser.isSet(o.calibrate)) {
        if (AnyPlayOptionSet(parser, o)) return Bad("--calibrate takes no other option");
        return Command(HeadlessCommand::Kind::Calibrate);
    }
    if (parser.isSet(o.serve)) return ParseServe(parser, o);
    return ParsePlay(parser, o);
}

QString HeadlessHelpText() {
    QCommandLineParser parser;
    Options().AddTo(parser);
    return parser.helpText();
}
