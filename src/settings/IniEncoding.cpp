/*
 * Turns the bytes of a settings file into text and back. ByteOrderMarkOf picks the encoding once
 * for the whole file; after that EightBitLineText decodes one line at a time, while Utf16Text
 * takes all it is given in one pass. EncodedText goes the other way and adds no byte-order mark,
 * so the caller has to keep the mark itself.
 */
#include "settings/IniEncoding.h"

#include <QStringDecoder>
#include <QtEndian>
#include <array>

namespace {

// Bytes 80h..BFh; C0h..FFh are А..я in order.
constexpr std::array<char16_t, 64> kWindows1251High = {
    u'\u0402', u'\u0403', u'\u201A', u'\u0453', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u20AC', u'\u2030', u'\u0409', u'\u2039', u'\u040A', u'\u040C', u'\u040B', u'\u040F',
    u'\u0452', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u0098', u'\u2122', u'\u0459', u'\u203A', u'\u045A', u'\u045C', u'\u045B', u'\u045F',
    u'\u00A0', u'\u040E', u'\u045E', u'\u0408', u'\u00A4', u'\u0490', u'\u00A6', u'\u00A7',
    u'\u0401', u'\u00A9', u'\u0404', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u0407',
    u'\u00B0', u'\u00B1', u'\u0406', u'\u0456', u'\u0491', u'\u00B5', u'\u00B6', u'\u00B7',
    u'\u0451', u'\u2116', u'\u0454', u'\u00BB', u'\u0458', u'\u0405', u'\u0455', u'\u0457',
};
constexpr char16_t kCyrillicCapitalA = u'\u0410';

// Byte 88h takes entry 8 of the table, U+20AC; byte E9h gives U+0410 + 29h = U+0439.
char16_t Windows1251Char(uchar byte) {
    if (byte < 0x80) return byte;
    if (byte < 0xC0) return kWindows1251High[byte - 0x80];
    return char16_t(kCyrillicCapitalA + (byte - 0xC0));
}

QString Windows1251Text(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) text[i] = QChar(Windows1251Char(uchar(bytes[i])));
    return text;
}

}  // namespace

IniByteOrderMark ByteOrderMarkOf(QByteArrayView contents) {
    if (contents.startsWith("\xFF\xFE")) return {IniEncoding::Utf16LE, 2};
    if (contents.startsWith("\xFE\xFF")) return {IniEncoding::Utf16BE, 2};
    // The mark is cut off, but the lines are still judged one by one, so a file with this mark may
    // hold Windows-1251 lines too.
    if (contents.startsWith("\xEF\xBB\xBF")) return {IniEncoding::EightBit, 3};
    return {IniEncoding::EightBit, 0};
}

QString EightBitLineText(QByteArrayView bytes) {
    // The lone byte E9h is not valid UTF-8 and reads as U+0439, while C3h A9h reads as U+00E9.
    // Pure ASCII reads alike either way.
    if (!bytes.isValidUtf8()) return Windows1251Text(bytes);
    // A mark inside the file is a character like any other.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8(bytes);
}

QString Utf16Text(QByteArrayView bytes, IniEncoding encoding) {
    QString text(bytes.size() / 2, Qt::Uninitialized);
    // The conversions copy through memcpy, which may not see a null pointer.
    if (text.isEmpty()) return text;
    if (encoding == IniEncoding::Utf16BE)
        qFromBigEndian<char16_t>(bytes.data(), text.size(), text.data());
    else
        qFromLittleEndian<char16_t>(bytes.data(), text.size(), text.data());
    return text;
}

QByteArray EncodedText(QStringView text, IniEncoding encoding) {
    if (encoding == IniEncoding::EightBit) return text.toUtf8();
    // An empty view may hold a null pointer, which must not reach the copy below.
    if (text.isEmpty()) return {};
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    if (encoding == IniEncoding::Utf16BE)
        qToBigEndian<char16_t>(text.utf16(), text.size(), bytes.data());
    else
        qToLittleEndian<char16_t>(text.utf16(), text.size(), bytes.data());
    return bytes;
}
