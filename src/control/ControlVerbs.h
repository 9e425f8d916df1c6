#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "control/ControlActions.h"

// The events a client asked for.
struct ControlEvents {
    bool byte = false;
    bool state = false;
    bool lost = false;
};

// What a verb needs beside the program: the asking client's events, the
// socket's path for status, and the pulse, whose answer comes later.
struct VerbContext {
    ControlActions& actions;
    QString socketPath;
    ControlEvents& events;
    // Starts a pulse of `value`, held `holdUs`, then `then`: none when it
    // started, its answer to come; a refusal otherwise.
    std::function<std::optional<ControlAnswer>(uint8_t value, uint32_t holdUs, uint8_t then)> pulse;
};

// One member a verb takes: its kind and, for a number, its range; for a
// choice, the words it takes, the first of them when absent.
struct MemberRule {
    enum class Kind { Bool, Int, String, Bools, Bytes, Choice, Events };
    const char* name;
    Kind kind;
    int64_t minimum = 0;
    int64_t maximum = 0;
    bool required = false;
    std::vector<const char*> choices = {};
};

// A verb: its name, every member it takes, and the call, which sees only
// members the rules admitted. None: the answer comes later.
struct ControlVerb {
    const char* name;
    std::vector<MemberRule> members;
    std::function<std::optional<ControlAnswer>(const QJsonObject& request, VerbContext& context)>
        call;
};

// Every verb a script may send.
const std::vector<ControlVerb>& ControlVerbTable();

// A request line's answer, its "id" (undefined when none) in `id`; none
// when the answer comes later.
std::optional<ControlAnswer> AnswerRequestLine(const QByteArray& line, VerbContext& context,
                                               QJsonValue* id);
