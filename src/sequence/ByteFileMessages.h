#pragma once

#include <QString>

#include "sequence/ByteFile.h"

// What Load tells the user about a result; empty when all went well.
QString LoadMessage(LoadedBytes::Status status, const QString& name, qsizetype capacity);

QString SaveFailedMessage(const QString& name);
