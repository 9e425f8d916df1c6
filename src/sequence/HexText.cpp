#include "sequence/HexText.h"

namespace {

bool IsHexDigit(QChar c) {
    return c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f');
}

}  // namespace

QString HexText(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

// A scan rather than a pattern: a clipboard may hold a whole buffer's worth.
std::optional<QByteArray> BytesFromHexText(const QString& text) {
    QByteArray bytes;
    bool commaPending = false;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i].isSpace()) {
            ++i;
        } else if (text[i] == u',') {
            if (bytes.isEmpty() || commaPending) return std::nullopt;
            commaPending = true;
            ++i;
        } else {
            qsizetype end = i;
            while (end < text.size() && end - i < 3 && IsHexDigit(text[end])) ++end;
            if (end == i || end - i > 2) return std::nullopt;
            bytes.append(char(QStringView(text).sliced(i, end - i).toUInt(nullptr, 16)));
            commaPending = false;
            i = end;
        }
    }
    if (bytes.isEmpty() || commaPending) return std::nullopt;
    return bytes;
}
