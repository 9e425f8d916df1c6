#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

// Linux names a file by bytes, any but 0 and with no encoding of their own;
// Qt holds a name as text and turns it into bytes as UTF-8 (in every locale,
// C and POSIX included), and a byte that is no UTF-8 into U+FFFD, which
// gives no name back. These keep a name's bytes exactly.

// A command-line argument as text that gives back its bytes: valid UTF-8 as
// its characters, every other byte B as the lone surrogate U+DC00 + B, which
// no UTF-8 holds. ArgumentBytes gives the bytes back exactly.
QString ArgumentText(QByteArrayView bytes);
QByteArray ArgumentBytes(QStringView text);

// A name for a message: its valid UTF-8 as it stands, each other byte as
// \xHH, so that the user sees which file was meant.
QString ShownFileName(QByteArrayView name);

// The bytes of the file that `text` names, as the window takes a name
// typed or chosen; or the first character that keeps any bytes from naming
// exactly that file: one that no UTF-8 holds (a lone surrogate), the 0 that
// would end the name, or U+FFFD where no file has that name, for Qt puts
// U+FFFD where it could not read a name's bytes, and the file meant has
// other bytes.
struct TextFileName {
    QByteArray bytes;
    std::optional<char32_t> refused;
};
TextFileName FileNameOfText(const QString& text);
