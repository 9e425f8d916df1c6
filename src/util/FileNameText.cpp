#include "util/FileNameText.h"

#include <sys/stat.h>

namespace {

constexpr char16_t kEscapedByte = 0xDC00;
constexpr char16_t kFirstEscape = kEscapedByte + 0x80;
constexpr char16_t kLastEscape = kEscapedByte + 0xFF;
constexpr char32_t kReplacement = 0xFFFD;

// The length of the valid UTF-8 character that `bytes` starts with; 0 when
// they start with none (an overlong form, a surrogate and a value beyond
// U+10FFFF are none either).
qsizetype ValidCharacter(QByteArrayView bytes) {
    const auto at = [bytes](qsizetype i) { return uchar(bytes[i]); };
    const uchar lead = at(0);
    if (lead < 0x80) return 1;
    qsizetype length = 0;
    char32_t smallest = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, smallest = 0x80;
    else if ((lead & 0xF0) == 0xE0)
        length = 3, smallest = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, smallest = 0x10000;
    else
        return 0;
    if (bytes.size() < length) return 0;
    char32_t value = lead & (0x7F >> length);
    for (qsizetype i = 1; i < length; ++i) {
        if ((at(i) & 0xC0) != 0x80) return 0;
        value = value << 6 | (at(i) & 0x3F);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    return length;
}

// `bytes` as text, each byte that is no UTF-8 as `invalid` makes it.
template <class Invalid>
QString Decoded(QByteArrayView bytes, Invalid invalid) {
    QString text;
    text.reserve(bytes.size());
    while (!bytes.isEmpty()) {
        const qsizetype length = ValidCharacter(bytes);
        if (length == 0) {
            text += invalid(uchar(bytes.front()));
            bytes = bytes.sliced(1);
        } else {
            text += QString::fromUtf8(bytes.first(length));
            bytes = bytes.sliced(length);
        }
    }
    return text;
}

bool IsEscape(QChar c) {
    return c.unicode() >= kFirstEscape && c.unicode() <= kLastEscape;
}

}  // namespace

QString ArgumentText(QByteArrayView bytes) {
    return Decoded(bytes, [](uchar byte) { return QChar(char16_t(kEscapedByte + byte)); });
}

QByteArray ArgumentBytes(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        // A pair of surrogates is one character, whatever its second half.
        const qsizetype length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        if (length == 1 && IsEscape(text[i]))
            bytes += char(text[i].unicode() - kEscapedByte);
        else
            bytes += text.sliced(i, length).toUtf8();
        i += length;
    }
    return bytes;
}

QString ShownFileName(QByteArrayView name) {
    return Decoded(name, [](uchar byte) {
        return QStringLiteral("\\x") + QString::number(byte, 16).toUpper();
    });
}

TextFileName FileNameOfText(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    const QString back = QString::fromUtf8(bytes);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Where the bytes read back otherwise: a lone surrogate.
        if (i >= back.size() || back[i] != text[i]) return {{}, text[i].unicode()};
        if (text[i].isNull()) return {{}, 0};
    }
    struct stat entry {};
    if (text.contains(QChar(kReplacement)) && lstat(bytes.constData(), &entry) != 0)
        return {{}, kReplacement};
    return {bytes, std::nullopt};
}
