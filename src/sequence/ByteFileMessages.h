#pragma once

#include <QString>

#include "sequence/ByteFile.h"
#include "util/ReplaceFile.h"

// What Load tells the user about a result; empty when all went well.
QString LoadMessage(LoadedBytes::Status status, const QString& name, qsizetype capacity);

// What Save tells the user about a result; empty when all went well.
QString SaveMessage(ReplaceResult result, const QString& name);

// What Load and Save tell the user about a name that no file's bytes give
// exactly, refused for the character `refused`.
QString InexactNameMessage(const QString& name, char32_t refused);
