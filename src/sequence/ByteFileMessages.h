#pragma once

#include <QString>

#include "sequence/ByteFile.h"
#include "util/ReplaceFile.h"

// What Load tells the user about a result; empty when all went well.
QString LoadMessage(LoadedBytes::Status status, const QString& name, qsizetype capacity);

// What Save tells the user about a result; empty when all went well.
QString SaveMessage(ReplaceResult result, const QString& name);
