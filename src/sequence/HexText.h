#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Bytes as hexadecimal text, "01 02 FF": two digits each, a blank between.
QString HexText(const QByteArray& bytes);
// One or more bytes of one or two hexadecimal digits each, either case, with
// blanks (line ends included) or a comma between them and blanks around the
// whole. None for any other text, an empty one included.
std::optional<QByteArray> BytesFromHexText(const QString& text);
