#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// How the bytes of a settings file become text and back.
//
// A file that begins with a UTF-16 byte-order mark (FF FE or FE FF) is
// UTF-16 of that byte order throughout, and is written back so. Any other
// file is read line by line: a line that is valid UTF-8 is UTF-8, any other
// line is Windows-1251, the code page of the program's Russian users. Every
// byte of Windows-1251 stands for one character (the unassigned 98h for
// U+0098), so such a line loses nothing on reading. Lines the program
// writes go out as UTF-8, which always reads back as written.
enum class IniEncoding { EightBit, Utf16LE, Utf16BE };

struct IniByteOrderMark {
    IniEncoding encoding;
    qsizetype size;  // 0 when the file has none
};
IniByteOrderMark ByteOrderMarkOf(QByteArrayView contents);

// One line of an eight-bit file, its line end not included.
QString EightBitLineText(QByteArrayView bytes);

// The UTF-16 code units of `bytes`, unchecked, so that they go back as they
// came; an odd last byte is left out.
QString Utf16Text(QByteArrayView bytes, IniEncoding encoding);

QByteArray EncodedText(QStringView text, IniEncoding encoding);
