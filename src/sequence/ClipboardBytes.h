#pragma once

#include <QByteArray>
#include <QMimeData>
#include <memory>
#include <optional>

// Columns on the clipboard: the bytes themselves, for a paste here, and
// hexadecimal text, "01 02 FF", for any other program.
std::unique_ptr<QMimeData> BytesMimeData(const QByteArray& bytes);
// Bytes copied from the grid, else the clipboard's text read as hexadecimal
// bytes; none when it holds neither.
std::optional<QByteArray> BytesFromMimeData(const QMimeData& data);
