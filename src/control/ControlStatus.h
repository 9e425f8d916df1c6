#pragma once

#include <QJsonObject>
#include <QString>

class ControlActions;
class Instrument;

// "stopped", "playing" or "paused".
QString PlayState(const Instrument& instrument);
// "forward" or "backward": the last play command's.
QString PlayDirection(const Instrument& instrument);

// The members of status's reply.
QJsonObject StatusMembers(ControlActions& actions, const QString& socketPath);
