#include "control/ControlVerbs.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <cmath>

#include "control/ControlStatus.h"
#include "headless/FileProblems.h"
#include "playback/Instrument.h"
#include "record/DumpStep.h"
#include "sequence/ByteFile.h"
#include "sequence/ByteSequence.h"
#include "sequence/HexText.h"
#include "settings/DesignValues.h"

namespace {

using Kind = MemberRule::Kind;

// Beyond it a double no longer holds every whole number.
constexpr double kExactWhole = 9007199254740992.0;

std::optional<int64_t> WholeNumber(const QJsonValue& value) {
    if (!value.isDouble()) return std::nullopt;
    const double number = value.toDouble();
    if (std::floor(number) != number || std::fabs(number) > kExactWhole) return std::nullopt;
    return int64_t(number);
}

QString Quoted(const char* name) {
    return QLatin1Char('\'') + QLatin1String(name) + QLatin1Char('\'');
}

QString ChoiceList(const std::vector<const char*>& choices) {
    QStringList words;
    for (const char* choice : choices) words << QLatin1Char('"') + QLatin1String(choice) + '"';
    return words.join(QStringLiteral(", "));
}

// Why `value` does not fit `rule`; empty when it does.
QString MemberProblem(const MemberRule& rule, const QJsonValue& value) {
    const QString member = QStringLiteral("member ") + Quoted(rule.name);
    switch (rule.kind) {
        case Kind::Bool:
            return value.isBool() ? QString() : member + QStringLiteral(" must be true or false");
        case Kind::String:
            return value.isString() ? QString() : member + QStringLiteral(" must be a string");
        case Kind::Int: {
            const std::optional<int64_t> number = WholeNumber(value);
            if (!number) return member + QStringLiteral(" must be a whole number");
            if (*number < rule.minimum || *number > rule.maximum)
                return member +
                       QStringLiteral(" must be from %1 to %2").arg(rule.minimum).arg(rule.maximum);
            return {};
        }
        case Kind::Bools: {
            const QJsonArray array = value.toArray();
            const bool fits = value.isArray() && array.size() == PortSelection::kPorts &&
                              std::all_of(array.begin(), array.end(),
                                          [](const QJsonValue& v) { return v.isBool(); });
            return fits ? QString()
                        : member + QStringLiteral(" must be an array of %1 booleans")
                                       .arg(PortSelection::kPorts);
        }
        case Kind::Bytes: {
            const QJsonArray array = value.toArray();
            const bool fits =
                value.isArray() && std::all_of(array.begin(), array.end(), [](const QJsonValue& v) {
                    const std::optional<int64_t> number = WholeNumber(v);
                    return number && *number >= 0 && *number <= 255;
                });
            return fits ? QString() : member + QStringLiteral(" must be an array of 0 to 255");
        }
        case Kind::Choice:
            for (const char* choice : rule.choices)
                if (value.toString() == QLatin1String(choice)) return {};
            return member + QStringLiteral(" must be one of ") + ChoiceList(rule.choices);
        case Kind::Events: {
            const QJsonArray array = value.toArray();
            const bool fits =
                value.isArray() &&
                std::all_of(array.begin(), array.end(), [&](const QJsonValue& v) {
                    return MemberProblem({rule.name, Kind::Choice, 0, 0, false, rule.choices}, v)
                        .isEmpty();
                });
            return fits ? QString()
                        : member + QStringLiteral(" must be an array of ") +
                              ChoiceList(rule.choices);
        }
    }
    return {};
}

// The choice given, or the first when none was.
bool FirstChoice(const QJsonObject& request, const char* member) {
    return !request.contains(QLatin1String(member)) ||
           request.value(QLatin1String(member)).toString() ==
               QLatin1String(member == std::string_view("direction") ? "forward" : "next");
}

std::optional<bool> OptionalBool(const QJsonObject& request, const char* member) {
    const QJsonValue value = request.value(QLatin1String(member));
    if (value.isUndefined()) return std::nullopt;
    return value.toBool();
}

std::optional<int32_t> OptionalInt(const QJsonObject& request, const char* member) {
    const QJsonValue value = request.value(QLatin1String(member));
    if (value.isUndefined()) return std::nullopt;
    return int32_t(*WholeNumber(value));
}

std::optional<std::array<bool, PortSelection::kPorts>> OptionalRow(const QJsonObject& request,
                                                                   const char* member) {
    const QJsonValue value = request.value(QLatin1String(member));
    if (value.isUndefined()) return std::nullopt;
    std::array<bool, PortSelection::kPorts> row{};
    for (int port = 0; port < PortSelection::kPorts; ++port) row[port] = value[port].toBool();
    return row;
}

// The answer with what the instrument says of `members` where the program
// left them out.
ControlAnswer WithCursor(ControlAnswer answer, const Instrument& instrument) {
    if (!answer.error.isEmpty()) return answer;
    const int32_t position = instrument.Cursor().Position();
    const ByteSequence& bytes = instrument.Bytes();
    if (!answer.members.contains(QLatin1String("position")))
        answer.members.insert(QLatin1String("position"), position);
    if (!answer.members.contains(QLatin1String("byte")))
        answer.members.insert(QLatin1String("byte"), bytes.Contains(position)
                                                         ? QJsonValue(bytes.At(position))
                                                         : QJsonValue());
    return answer;
}

// The bytes of load's one source, or why there are none.
struct GivenBytes {
    QByteArray bytes;
    QString fromFile;
    bool truncated = false;
    QString problem;
};

GivenBytes NoBytes(QString problem) {
    GivenBytes none;
    none.problem = std::move(problem);
    return none;
}

GivenBytes BytesToLoad(const QJsonObject& request) {
    const int sources = int(request.contains(QLatin1String("file"))) +
                        int(request.contains(QLatin1String("bytes"))) +
                        int(request.contains(QLatin1String("hex")));
    if (sources != 1)
        return NoBytes(QStringLiteral("load takes exactly one of 'file', 'bytes', 'hex'"));
    GivenBytes given;
    if (request.contains(QLatin1String("file"))) {
        given.fromFile = request.value(QLatin1String("file")).toString();
        const QByteArray name = QFile::encodeName(given.fromFile);
        const LoadedBytes loaded = LoadByteFile(name, ByteSequence::kCapacity);
        given.truncated = loaded.status == LoadedBytes::Status::Truncated;
        if (!given.truncated && loaded.status != LoadedBytes::Status::Loaded)
            given.problem = PlayFileProblem(loaded, name);
        given.bytes = loaded.bytes;
        return given;
    }
    if (request.contains(QLatin1String("hex"))) {
        const std::optional<QByteArray> bytes =
            BytesFromHexText(request.value(QLatin1String("hex")).toString());
        if (!bytes) return NoBytes(QStringLiteral("member 'hex' is no hexadecimal text"));
        given.bytes = *bytes;
    } else {
        for (const QJsonValue& value : request.value(QLatin1String("bytes")).toArray())
            given.bytes.append(char(value.toInt()));
    }
    given.truncated = given.bytes.size() > ByteSequence::kCapacity;
    given.bytes.truncate(ByteSequence::kCapacity);
    return given;
}

std::optional<ControlAnswer> Load(const QJsonObject& request, VerbContext& context) {
    const GivenBytes given = BytesToLoad(request);
    if (!given.problem.isEmpty()) return ControlAnswer::Refused(given.problem);
    ControlAnswer answer = context.actions.Load(given.bytes, given.fromFile);
    if (!answer.error.isEmpty()) return answer;
    if (!answer.members.contains(QLatin1String("length")))
        answer.members.insert(QLatin1String("length"),
                              context.actions.Driven().Bytes().ByteCount());
    answer.members.insert(QLatin1String("truncated"), given.truncated);
    return answer;
}

std::optional<ControlAnswer> Set(const QJsonObject& request, VerbContext& context) {
    ControlSettings changes;
    if (request.contains(QLatin1String("port")))
        changes.port = request.value(QLatin1String("port")).toString();
    changes.stepUs = OptionalInt(request, "step_us");
    changes.cycleLength = OptionalInt(request, "cycle_length");
    changes.bankMode = OptionalBool(request, "bank_mode");
    changes.busyTest = OptionalBool(request, "busy_test");
    changes.ackTest = OptionalBool(request, "ack_test");
    changes.threaded = OptionalBool(request, "threaded");
    changes.synchronized = OptionalBool(request, "synchronized");
    changes.outputs = OptionalRow(request, "outputs");
    changes.writeTo = OptionalRow(request, "write_to");
    return context.actions.Set(changes);
}

std::optional<ControlAnswer> Pulse(const QJsonObject& request, VerbContext& context) {
    const Instrument& instrument = context.actions.Driven();
    if (instrument.IsPlaying())
        return ControlAnswer::Refused(QStringLiteral("playing: stop first"));
    if (!instrument.Address())
        return ControlAnswer::Refused(QStringLiteral("no port: set a valid port first"));
    return context.pulse(uint8_t(request.value(QLatin1String("byte")).toInt()),
                         uint32_t(request.value(QLatin1String("hold_us")).toInt()),
                         uint8_t(request.value(QLatin1String("then")).toInt(0)));
}

// The events named, or all of them when none are.
ControlEvents NamedEvents(const QJsonObject& request, bool allWhenAbsent) {
    if (!request.contains(QLatin1String("events")))
        return {allWhenAbsent, allWhenAbsent, allWhenAbsent};
    const QJsonArray names = request.value(QLatin1String("events")).toArray();
    return {names.contains(QLatin1String("byte")), names.contains(QLatin1String("state")),
            names.contains(QLatin1String("lost"))};
}

const std::vector<const char*> kEventNames = {"byte", "state", "lost"};
const std::vector<const char*> kDirections = {"forward", "backward"};

}  // namespace

const std::vector<ControlVerb>& ControlVerbTable() {
    static const std::vector<ControlVerb> table = {
        {"status",
         {},
         [](const QJsonObject&, VerbContext& context) {
             return ControlAnswer::Ok(StatusMembers(context.actions, context.socketPath));
         }},
        {"load", {{"file", Kind::String}, {"bytes", Kind::Bytes}, {"hex", Kind::String}}, &Load},
        {"set",
         {{"port", Kind::String},
          {"step_us", Kind::Int, kMinStepUs, kMaxStepUs},
          {"cycle_length", Kind::Int, kMinBytesPerCycle, kMaxBytesPerCycle},
          {"bank_mode", Kind::Bool},
          {"busy_test", Kind::Bool},
          {"ack_test", Kind::Bool},
          {"threaded", Kind::Bool},
          {"synchronized", Kind::Bool},
          {"outputs", Kind::Bools},
          {"write_to", Kind::Bools}},
         &Set},
        {"step",
         {{"direction", Kind::Choice, 0, 0, false, kDirections}},
         [](const QJsonObject& request, VerbContext& context) {
             return WithCursor(context.actions.Step(FirstChoice(request, "direction")),
                               context.actions.Driven());
         }},
        {"play",
         {{"direction", Kind::Choice, 0, 0, false, kDirections}},
         [](const QJsonObject& request, VerbContext& context) {
             return context.actions.Play(FirstChoice(request, "direction"));
         }},
        {"pause",
         {},
         [](const QJsonObject&, VerbContext& context) -> std::optional<ControlAnswer> {
             const Instrument& instrument = context.actions.Driven();
             if (!instrument.IsPlaying() || instrument.IsPaused())
                 return ControlAnswer::Refused(QStringLiteral("not playing"));
             return context.actions.Pause(true);
         }},
        {"resume",
         {},
         [](const QJsonObject&, VerbContext& context) -> std::optional<ControlAnswer> {
             const Instrument& instrument = context.actions.Driven();
             if (!instrument.IsPlaying() || !instrument.IsPaused())
                 return ControlAnswer::Refused(QStringLiteral("not paused"));
             return context.actions.Pause(false);
         }},
        {"stop",
         {},
         [](const QJsonObject&, VerbContext& context) { return context.actions.Stop(); }},
        {"cycle",
         {{"direction", Kind::Choice, 0, 0, false, {"next", "previous"}}},
         [](const QJsonObject& request, VerbContext& context) {
             ControlAnswer answer = context.actions.Cycle(FirstChoice(request, "direction"));
             if (answer.error.isEmpty() && !answer.members.contains(QLatin1String("cycle_start")))
                 answer.members.insert(QLatin1String("cycle_start"),
                                       context.actions.Driven().Cursor().CycleStart);
             return answer;
         }},
        {"record_start",
         {{"step_ns", Kind::Int, 1, kCoarsestDumpStep}},
         [](const QJsonObject& request, VerbContext& context) {
             const QJsonValue step = request.value(QLatin1String("step_ns"));
             return context.actions.StartRecording(step.isUndefined() ? std::nullopt
                                                                      : WholeNumber(step));
         }},
        {"record_stop",
         {},
         [](const QJsonObject&, VerbContext& context) { return context.actions.StopRecording(); }},
        {"record_save",
         {{"file", Kind::String, 0, 0, true}},
         [](const QJsonObject& request, VerbContext& context) {
             return context.actions.SaveRecording(request.value(QLatin1String("file")).toString());
         }},
        {"pulse",
         {{"byte", Kind::Int, 0, 255, true},
          {"hold_us", Kind::Int, 0, 10'000'000, true},
          {"then", Kind::Int, 0, 255}},
         &Pulse},
        {"subscribe",
         {{"events", Kind::Events, 0, 0, true, kEventNames}},
         [](const QJsonObject& request, VerbContext& context) {
             const ControlEvents named = NamedEvents(request, false);
             context.events.byte |= named.byte;
             context.events.state |= named.state;
             context.events.lost |= named.lost;
             return ControlAnswer::Ok();
         }},
        {"unsubscribe",
         {{"events", Kind::Events, 0, 0, false, kEventNames}},
         [](const QJsonObject& request, VerbContext& context) {
             const ControlEvents named = NamedEvents(request, true);
             context.events.byte &= !named.byte;
             context.events.state &= !named.state;
             context.events.lost &= !named.lost;
             return ControlAnswer::Ok();
         }},
    };
    return table;
}

std::optional<ControlAnswer> AnswerRequestLine(const QByteArray& line, VerbContext& context,
                                               QJsonValue* id) {
    *id = QJsonValue(QJsonValue::Undefined);
    QJsonParseError parsed{};
    const QJsonDocument document = QJsonDocument::fromJson(line, &parsed);
    if (parsed.error != QJsonParseError::NoError)
        return ControlAnswer::Refused(QStringLiteral("not JSON: ") + parsed.errorString());
    if (!document.isObject())
        return ControlAnswer::Refused(QStringLiteral("the request is not a JSON object"));
    const QJsonObject request = document.object();
    *id = request.value(QLatin1String("id"));
    const QJsonValue cmd = request.value(QLatin1String("cmd"));
    if (!cmd.isString())
        return ControlAnswer::Refused(
            QStringLiteral("member 'cmd' must be a string naming a verb"));
    const std::vector<ControlVerb>& table = ControlVerbTable();
    const auto verb = std::find_if(table.begin(), table.end(), [&](const ControlVerb& v) {
        return cmd.toString() == QLatin1String(v.name);
    });
    if (verb == table.end())
        return ControlAnswer::Refused(QStringLiteral("unknown cmd '%1'").arg(cmd.toString()));
    for (auto member = request.begin(); member != request.end(); ++member) {
        if (member.key() == QLatin1String("cmd") || member.key() == QLatin1String("id")) continue;
        const auto rule = std::find_if(
            verb->members.begin(), verb->members.end(),
            [&](const MemberRule& r) { return member.key() == QLatin1String(r.name); });
        if (rule == verb->members.end())
            return ControlAnswer::Refused(
                QStringLiteral("unknown member '%1' of %2").arg(member.key(), cmd.toString()));
        if (const QString problem = MemberProblem(*rule, member.value()); !problem.isEmpty())
            return ControlAnswer::Refused(problem);
    }
    for (const MemberRule& rule : verb->members)
        if (rule.required && !request.contains(QLatin1String(rule.name)))
            return ControlAnswer::Refused(QStringLiteral("missing member ") + Quoted(rule.name));
    return verb->call(request, context);
}
