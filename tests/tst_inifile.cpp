/*
 * Checks how IniFile reads, edits, merges and saves an INI file, down to the exact bytes. Most
 * tests are a table of rows and a function that runs once per row, comparing either the value read
 * back or the whole resulting text. Contents come in two ways: from a file in a temporary folder
 * that the tests share, or straight from memory through FromContents, which lets a row hold bytes
 * that no QString could carry. Edits change only the object in memory until Save writes them out,
 * so the tests that look at the disk call Save first.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

#include "settings/IniFile.h"

// The folder lives as long as the test object, so what one row leaves in it is still there for the
// next unless init removes it.
class TestIniFile : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString Path() const { return dir_.filePath(QStringLiteral("Velmara.INI")); }

    // The checks in here return from this helper only: a failed write marks the test as failed,
    // but its caller still goes on. The count is compared in UTF-8 bytes, not characters, since
    // Cyrillic letters take two bytes each.
    static void WriteText(const QString& path, const QString& text) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(text.toUtf8()), text.toUtf8().size());
    }

    // A file that is missing or cannot be opened gives an empty array, the same as an empty file,
    // so comparing with empty text would not tell these apart.
    static QByteArray TextOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Owner, group and other bits only: the flags for the current user tell
    // what root may do, which is everything.
    static QFile::Permissions ModeOf(const QString& path) {
        // Qt reports the current user's rights beside the owner's. For a file of mode 0640 owned
        // by that user the set holds ReadUser and WriteUser too, and would not equal the
        // ReadOwner, WriteOwner and ReadGroup that a test had set.
        const QFile::Permissions user = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
        return QFile::permissions(path) & ~user;
    }

    // Gives the message of a failed Save, or an empty string when it went through. Only
    // std::runtime_error is caught; an exception of another kind leaves the helper and is not
    // turned into a message.
    static QString SaveError(const IniFile& ini) {
        try {
            ini.Save();
        } catch (const std::runtime_error& error) {
            return QString::fromUtf8(error.what());
        }
        return {};
    }

private slots:
    // Runs before each test function and each data row, so a row starts with no file at Path().
    // The result of the removal is ignored because there is often nothing to remove. Other names
    // in the folder, such as "plain", are left alone.
    void init() {
        QVERIFY(dir_.isValid());
        QFile::remove(Path());
    }

    // A row that expects "default" means that the key must not be found, because read() passes
    // that word as the fallback. An empty expected value means the opposite: the key is there and
    // holds nothing.
    void read_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // 1100 characters are well over the limit, so the rows below show a cut. The limit comes
        // from the class here, while the Cyrillic row further down writes 1023 out, so changing
        // the constant alone fails that row.
        const QString longValue(1100, u'x');
        const QString limited(IniFile::kMaxValueLength, u'x');
        QTest::newRow("exact names") << "[TForm1]\nPort_Text=3BC\n"
                                     << "TForm1"
                                     << "Port_Text"
                                     << "3BC";
        QTest::newRow("section case") << "[tform1]\nA=1\n"
                                      << "TFORM1"
                                      << "A"
                                      << "1";
        QTest::newRow("key case") << "[S]\nport_text=3BC\n"
                                  << "S"
                                  << "PORT_TEXT"
                                  << "3BC";
        QTest::newRow("cyrillic names case") << "[Настройки]\nИмя=1\n"
                                             << "НАСТРОЙКИ"
                                             << "имя"
                                             << "1";
        QTest::newRow("cyrillic value") << "[S]\nA=Привет мир\n"
                                        << "S"
                                        << "A"
                                        << "Привет мир";
        QTest::newRow("blanks around header") << "  [ S ]\t\nA=1\n"
                                              << "S"
                                              << "A"
                                              << "1";
        QTest::newRow("blanks around key") << "[S]\n  A \t=1\n"
                                           << "S"
                                           << "A"
                                           << "1";
        QTest::newRow("blanks around value") << "[S]\nA=  3BC \t\n"
                                             << "S"
                                             << "A"
                                             << "3BC";
        QTest::newRow("double quotes") << "[S]\nA=\"3BC\"\n"
                                       << "S"
                                       << "A"
                                       << "3BC";
        QTest::newRow("single quotes") << "[S]\nA='3BC'\n"
                                       << "S"
                                       << "A"
                                       << "3BC";
        // The blanks outside must go before the quotes are looked at, or the first and last
        // characters would be blanks and the pair would stay. Blanks inside the quotes are kept,
        // as the next row shows, which makes quoting the way to store them.
        QTest::newRow("quotes inside blanks") << "[S]\nA= \"3BC\" \n"
                                              << "S"
                                              << "A"
                                              << "3BC";
        QTest::newRow("blanks inside quotes") << "[S]\nA=\" 3BC \"\n"
                                              << "S"
                                              << "A"
                                              << " 3BC ";
        // Only the outermost pair is taken off: two quotes at each end leave one at each end.
        // Writing relies on this when it wraps a value that has quotes of its own.
        QTest::newRow("one pair only") << "[S]\nA=\"\"3BC\"\"\n"
                                       << "S"
                                       << "A"
                                       << "\"3BC\"";
        QTest::newRow("mismatched quotes") << "[S]\nA=\"3BC'\n"
                                           << "S"
                                           << "A"
                                           << "\"3BC'";
        QTest::newRow("quote at one end") << "[S]\nA='3BC\n"
                                          << "S"
                                          << "A"
                                          << "'3BC";
        // One character cannot be both the opening and the closing quote, so it stays. A check of
        // the first and last character without a look at the length would take it for a pair.
        QTest::newRow("lone quote") << "[S]\nA=\"\n"
                                    << "S"
                                    << "A"
                                    << "\"";
        QTest::newRow("empty quotes") << "[S]\nA=''\n"
                                      << "S"
                                      << "A"
                                      << "";
        QTest::newRow("quotes inside") << "[S]\nA=a\"b\"c\n"
                                       << "S"
                                       << "A"
                                       << "a\"b\"c";
        QTest::newRow("empty value") << "[S]\nA=\n"
                                     << "S"
                                     << "A"
                                     << "";
        // The first equals sign ends the key; later ones belong to the value.
        QTest::newRow("equals in value") << "[S]\nA=x=y\n"
                                         << "S"
                                         << "A"
                                         << "x=y";
        QTest::newRow("CRLF") << "[S]\r\nA=1\r\nB=2\r\n"
                              << "S"
                              << "B"
                              << "2";
        QTest::newRow("no final line end") << "[S]\nA=1"
                                           << "S"
                                           << "A"
                                           << "1";
        // The mark stands right before the bracket. If it were kept as part of the line, the line
        // would not start with a bracket, the section would not be seen and A would read as the
        // fallback.
        QTest::newRow("byte-order mark") << QChar::ByteOrderMark + QString("[S]\nA=1\n") << "S"
                                         << "A"
                                         << "1";
        QTest::newRow("first duplicate key") << "[S]\nA=1\nA=2\n"
                                             << "S"
                                             << "A"
                                             << "1";
        // Only the first section of a name is searched. B stands in the second [S], so it is not
        // found, although EraseSection removes both sections of such a name.
        QTest::newRow("later key of duplicate section") << "[S]\nA=1\n[T]\n[S]\nB=2\n"
                                                        << "S"
                                                        << "B"
                                                        << "default";
        QTest::newRow("missing section") << "[S]\nA=1\n"
                                         << "T"
                                         << "A"
                                         << "default";
        QTest::newRow("missing key") << "[S]\nA=1\n"
                                     << "S"
                                     << "B"
                                     << "default";
        QTest::newRow("key of the next section") << "[S]\nA=1\n[T]\nB=2\n"
                                                 << "S"
                                                 << "B"
                                                 << "default";
        QTest::newRow("key before any section") << "A=1\n[S]\n"
                                                << "S"
                                                << "A"
                                                << "default";
        QTest::newRow("line without equals") << "[S]\nA\n"
                                             << "S"
                                             << "A"
                                             << "default";
        // A bracketed line is a header even when it holds an equals sign; it is not a key named
        // "[A". The row "header ends its section" checks the other side: B no longer belongs to S.
        QTest::newRow("header holding equals") << "[S]\n[A=1]\nB=2\n"
                                               << "A=1"
                                               << "B"
                                               << "2";
        QTest::newRow("header with a comment") << "[S] ; my settings\nA=1\n"
                                               << "S"
                                               << "A"
                                               << "1";
        // The name ends at the last closing bracket of the line, not the first, so "[S]]x] ; note"
        // names the section "S]]x" and the rest is dropped.
        QTest::newRow("name runs to the last bracket") << "[S]]x] ; note\nA=1\n"
                                                       << "S]]x"
                                                       << "A"
                                                       << "1";
        // Without its closing bracket the line opens no section, so A=1 counts as standing before
        // the first one and cannot be reached through S.
        QTest::newRow("bracket not closed") << "[S\nA=1\n"
                                            << "S"
                                            << "A"
                                            << "default";
        QTest::newRow("header ends its section") << "[S]\n[A=1]\nB=2\n"
                                                 << "S"
                                                 << "B"
                                                 << "default";
        QTest::newRow("1023 characters") << "[S]\nA=" + longValue << "S"
                                         << "A" << limited;
        // The quotes come off before the cut. In the other order the closing quote would be cut
        // away, the opening one would have no partner, and the result would be a quote followed by
        // 1022 letters.
        QTest::newRow("1023 after quotes") << "[S]\nA=\"" + longValue + "\""
                                           << "S"
                                           << "A" << limited;
        // The limit counts characters, not bytes: these 1100 letters take 2200 bytes in UTF-8, and
        // 1023 whole letters must remain.
        QTest::newRow("1023 cyrillic characters") << "[S]\nA=" + QString(1100, u'я') << "S"
                                                  << "A" << QString(1023, u'я');
        // The emoji takes two UTF-16 units, which makes 1024 in all. A plain cut at 1023 would
        // keep the first half of it, which is no character by itself, so the cut falls back to
        // 1022.
        QTest::newRow("surrogate pair not split") << "[S]\nA=" + QString(1022, u'x') + "😀"
                                                  << "S"
                                                  << "A" << QString(1022, u'x');
    }
    void read() {
        QFETCH(QString, text);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        WriteText(Path(), text);
        QCOMPARE(IniFile(Path()).ReadString(section, key, "default"), value);
        // The same text again without the disk: the constructor that opens a file and FromContents
        // must agree on every row.
        const IniFile held = IniFile::FromContents(Path(), text.toUtf8());
        QCOMPARE(held.ReadString(section, key, "default"), value);
    }

    // Lines that are not UTF-8 read as Windows-1251, each on its own.
    void bytes_data() {
        // The value is what key A of section S reads as. The rows hold raw bytes since a QString
        // could not hold a line that is not valid text.
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("value");
        // In UTF-8 the byte CC must be followed by a continuation byte, and EE is none. So the
        // line is not UTF-8, and its three bytes read as three Windows-1251 letters.
        QTest::newRow("Windows-1251") << QByteArray("[S]\nA=\xcc\xee\xe8\n") << "Мои";
        QTest::newRow("UTF-8") << QByteArray("[S]\nA=\xd0\x9c\xd0\xbe\xd0\xb8\n") << "Мои";
        // The FF at the end of the first line makes that whole line Windows-1251, including the
        // pairs before it that would be valid UTF-8: D0 9C becomes two letters, U+0420 and U+045A,
        // instead of one. Line B is valid UTF-8 and does not save it.
        QTest::newRow("each line on its own")
            << QByteArray("[S]\nA=\xd0\x9c\xd0\xbe\xd0\xb8 \xff\nB=\xd0\x9c\n")
            << "\u0420\u045a\u0420\u0455\u0420\u0451 \u044f";
        // Byte 98 has no letter in Windows-1251. It is expected as U+0098, neither lost nor
        // replaced, so that the byte stays recognizable in the value.
        QTest::newRow("Windows-1251 above 7Fh")
            << QByteArray("[S]\nA=\x80\x88\x98\xa0\xa8\xb9\xbf\xc0\xdf\xe0\xff\n")
            << "Ђ€\u0098\u00a0Ё№їАЯая";
        // C3 would start a two-byte character in UTF-8, but the file ends there. The line
        // therefore falls back to Windows-1251, where C3 is a letter.
        QTest::newRow("character cut off at the end") << QByteArray("[S]\nA=ab\xC3") << "abГ";
        // The length is given because the text holds zero bytes: without it QByteArray would stop
        // at the first one. It must be counted anew when the row changes: here 2 for the mark, 8
        // for the header line, 4 for "A=", 2 for the letter and 4 for the line end.
        QTest::newRow("UTF-16 LE")
            << QByteArray("\xff\xfe[\0S\0]\0\n\0A\0=\0\x1c\x04\r\0\n\0", 20) << "М";
        QTest::newRow("UTF-16 BE") << QByteArray("\xfe\xff\0[\0S\0]\0\n\0A\0=\x04\x1c", 16) << "М";
        // 16 bytes make whole UTF-16 units and the 17th has no partner. It adds nothing to the
        // value, yet Contents() must still give it back.
        QTest::newRow("UTF-16 LE, odd last byte")
            << QByteArray("\xff\xfe[\0S\0]\0\n\0A\0=\0x\0y", 17) << "x";
    }
    void bytes() {
        QFETCH(QByteArray, contents);
        QFETCH(QString, value);
        const IniFile ini = IniFile::FromContents(Path(), contents);
        QCOMPARE(ini.ReadString("S", "A", "default"), value);
        // With no write in between, the contents come back byte for byte, whatever encoding the
        // lines were read in. Contents built anew from decoded text would turn the Windows-1251
        // rows into UTF-8.
        QCOMPARE(ini.Contents(), contents);
    }

    // The lines that a write leaves alone keep their bytes; the line it
    // changes or adds is the file's encoding and line end.
    void bytesAfterWriting_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");
        // Shared by several rows below. The blank after the name's value is there on purpose: a
        // line that is parsed and written again would lose it.
        const QByteArray cp1251("; \xcc\xee\xe8\r\n[S]\r\nName=\xcc\xee\xe8 \r\nA=1\r\n");
        QTest::newRow("CRLF and Windows-1251 kept")
            << cp1251 << "A"
            << "2" << QByteArray("; \xcc\xee\xe8\r\n[S]\r\nName=\xcc\xee\xe8 \r\nA=2\r\n");
        // A file without a mark takes new lines in UTF-8, even when its other lines are
        // Windows-1251. The two can stand side by side because the encoding is decided line by
        // line on reading.
        QTest::newRow("added key ends as the file's lines")
            << cp1251 << "B"
            << "Мои" << cp1251 + "B=\xd0\x9c\xd0\xbe\xd0\xb8\r\n";
        // The new value is compared with the value as read, and the key without regard to case. As
        // they are equal, the line is not touched: its bytes, its trailing blank and the spelling
        // "Name" stay.
        QTest::newRow("value the line reads as") << cp1251 << "name"
                                                 << "Мои" << cp1251;
        // The line reads as 'x' with its single quotes, since only the outer double pair comes
        // off. That equals the value written, so the blanks around it survive too.
        QTest::newRow("quoted value the line reads as")
            << QByteArray("[S]\nA = \"'x'\" \t\n") << "A"
            << "'x'" << QByteArray("[S]\nA = \"'x'\" \t\n");
        QTest::newRow("line end of the changed line kept") << QByteArray("[S]\nA=1\r\nB=2") << "A"
                                                           << "3" << QByteArray("[S]\nA=3\r\nB=2");
        // The last line has no end of its own. It must get one first, or the new key would run on
        // in the same line and read as "1B=2".
        QTest::newRow("last line gets an end when one follows")
            << QByteArray("[S]\nA=1") << "B"
            << "2" << QByteArray("[S]\nA=1\nB=2\n");
        QTest::newRow("UTF-8 mark kept") << QByteArray("\xef\xbb\xbf[S]\nA=1\n") << "A"
                                         << "2" << QByteArray("\xef\xbb\xbf[S]\nA=2\n");
        // In "\0001" the zero byte is written with three octal digits, since "\01" would be taken
        // for a single byte of value 1. The result is 22 bytes: the 12 before, then letter, equals
        // sign and digit at 2 each, and 4 for the line end.
        QTest::newRow("UTF-16 LE written as UTF-16 LE")
            << QByteArray("\xff\xfe[\0S\0]\0\r\0\n\0", 12) << "Я"
            << "1" << QByteArray("\xff\xfe[\0S\0]\0\r\0\n\0/\x04=\0001\0\r\0\n\0", 22);
        QTest::newRow("UTF-16 BE written as UTF-16 BE")
            << QByteArray("\xfe\xff\0[\0S\0]\0\n", 10) << "A"
            << "Я" << QByteArray("\xfe\xff\0[\0S\0]\0\n\0A\0=\x04/\0\n", 18);
    }
    void bytesAfterWriting() {
        QFETCH(QByteArray, before);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        IniFile ini = IniFile::FromContents(Path(), before);
        ini.WriteString("S", key, value);
        QCOMPARE(ini.Contents(), after);
        // Reads the expected bytes afresh, not the edited object, so a row whose bytes would not
        // read back as the value fails even if the write produced them.
        QCOMPARE(IniFile::FromContents(Path(), after).ReadString("S", key, "default"), value);
    }

    void keysOfASection() {
        const IniFile ini = IniFile::FromContents(
            Path(), "A=0\n[S]\nItem0=a\n; note\n item1 = b\nItem0=c\n[T]\nItem2=d\n");
        // Names come in file order, as spelled there, without blanks and with duplicates kept. A
        // line without an equals sign gives none, and keys before the first header or in the next
        // section do not count.
        QCOMPARE(ini.Keys("s"), (QStringList{"Item0", "item1", "Item0"}));
        QCOMPARE(ini.Keys("U"), QStringList{});
    }

    void missingFileReadsAsEmpty() {
        // A missing file is no error when opening: it reads as empty, and Save creates it.
        IniFile ini(Path());
        QCOMPARE(ini.ReadString("S", "A", "default"), "default");
        ini.WriteString("S", "A", "1");
        ini.Save();
        QCOMPARE(TextOf(Path()), "[S]\nA=1\n");
    }

    void write_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("after");
        // The first mark is the file's own; the second is part of the first line's text. Both must
        // come out again, so dropping marks without counting them would fail the row that uses
        // this.
        const QString twoMarks(2, QChar::ByteOrderMark);
        QTest::newRow("replace in place") << "[S]\nA=1\nB=2\nC=3\n[T]\nB=4\n"
                                          << "S"
                                          << "B"
                                          << "20"
                                          << "[S]\nA=1\nB=20\nC=3\n[T]\nB=4\n";
        // A changed line is written anew as key=value: the key keeps the file's spelling, not the
        // caller's, but the blanks around it go.
        QTest::newRow("replace keeps key spelling") << "[s]\n  port_text = 378\n"
                                                    << "S"
                                                    << "Port_Text"
                                                    << "3BC"
                                                    << "[s]\nport_text=3BC\n";
        QTest::newRow("replace first duplicate") << "[S]\nA=1\nA=2\n"
                                                 << "S"
                                                 << "A"
                                                 << "9"
                                                 << "[S]\nA=9\nA=2\n";
        QTest::newRow("append in middle section") << "[S]\nA=1\n\n[T]\nB=2\n"
                                                  << "S"
                                                  << "C"
                                                  << "3"
                                                  << "[S]\nA=1\nC=3\n\n[T]\nB=2\n";
        // A new key goes right after the last key line of its section, ahead of notes and blank
        // lines, so the gap before the next header stays. A section without keys takes it directly
        // below its header.
        QTest::newRow("append after last key line") << "[S]\nA=1\n; note\n\n[T]\n"
                                                    << "S"
                                                    << "C"
                                                    << "3"
                                                    << "[S]\nA=1\nC=3\n; note\n\n[T]\n";
        QTest::newRow("append to section without keys") << "[S]\n\n[T]\nB=2\n"
                                                        << "S"
                                                        << "C"
                                                        << "3"
                                                        << "[S]\nC=3\n\n[T]\nB=2\n";
        QTest::newRow("new section at end") << "[S]\nA=1\n"
                                            << "T"
                                            << "B"
                                            << "2"
                                            << "[S]\nA=1\n\n[T]\nB=2\n";
        // One blank line separates a new section from what stands before it. Here the file already
        // ends with one, so none is added; an empty file gets none either.
        QTest::newRow("new section after blank line") << "[S]\nA=1\n\n"
                                                      << "T"
                                                      << "B"
                                                      << "2"
                                                      << "[S]\nA=1\n\n[T]\nB=2\n";
        QTest::newRow("new section in empty file") << ""
                                                   << "T"
                                                   << "B"
                                                   << "2"
                                                   << "[T]\nB=2\n";
        QTest::newRow("other lines untouched") << "; top\nloose\n[S]\nno equals\nA=1\n"
                                               << "S"
                                               << "A"
                                               << "2"
                                               << "; top\nloose\n[S]\nno equals\nA=2\n";
        QTest::newRow("CRLF kept") << "[S]\r\nA=1\r\n"
                                   << "S"
                                   << "A"
                                   << "2"
                                   << "[S]\r\nA=2\r\n";
        QTest::newRow("new section in a CRLF file") << "[S]\r\nA=1\r\n"
                                                    << "T"
                                                    << "B"
                                                    << "2"
                                                    << "[S]\r\nA=1\r\n\r\n[T]\r\nB=2\r\n";
        QTest::newRow("key after a header with a comment") << "[S] ; note\nA=1\n"
                                                           << "s"
                                                           << "B"
                                                           << "2"
                                                           << "[S] ; note\nA=1\nB=2\n";
        QTest::newRow("cyrillic value") << ""
                                        << "S"
                                        << "A"
                                        << "Привет"
                                        << "[S]\nA=Привет\n";
        // Reading takes one outer pair off, so a value that has its own pair gets an extra one in
        // double quotes. Without it, "abc" would come back without its quotes.
        QTest::newRow("double quoted value") << ""
                                             << "S"
                                             << "A"
                                             << "\"abc\""
                                             << "[S]\nA=\"\"abc\"\"\n";
        QTest::newRow("single quoted value") << ""
                                             << "S"
                                             << "A"
                                             << "'abc'"
                                             << "[S]\nA=\"'abc'\"\n";
        // Written bare, this value would lose its blanks on reading, then its single quotes, and
        // come back as abc. The double pair keeps both.
        QTest::newRow("quoted value in blanks") << ""
                                                << "S"
                                                << "A"
                                                << " 'abc' "
                                                << "[S]\nA=\" 'abc' \"\n";
        // A lone or mismatched quote is not taken off on reading, so it needs no wrapping and is
        // written as it is.
        QTest::newRow("lone quote") << ""
                                    << "S"
                                    << "A"
                                    << "\""
                                    << "[S]\nA=\"\n";
        QTest::newRow("mismatched quotes") << ""
                                           << "S"
                                           << "A"
                                           << "\"abc'"
                                           << "[S]\nA=\"abc'\n";
        QTest::newRow("mark kept on a first line starting with one")
            << twoMarks + "first\n[S]\nA=1\n"
            << "S"
            << "A"
            << "2" << twoMarks + "first\n[S]\nA=2\n";
        // Each CR and each LF becomes one blank: the CR LF after x gives two, the LF after [T]
        // gives one. The value stays on its line and cannot open a section.
        QTest::newRow("line breaks become blanks") << "[S]\nA=1\n"
                                                   << "S"
                                                   << "A"
                                                   << "x\r\n[T]\nB=2"
                                                   << "[S]\nA=x  [T] B=2\n";
    }
    void write() {
        QFETCH(QString, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, after);
        WriteText(Path(), before);
        IniFile ini(Path());
        ini.WriteString(section, key, value);
        // Checked before Save as well, so a failure shows whether the edit or the writing to disk
        // went wrong.
        QCOMPARE(ini.Contents(), after.toUtf8());
        ini.Save();
        QCOMPARE(TextOf(Path()), after.toUtf8());
    }

    void writtenValueReadsBack_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "3BC";
        QTest::newRow("double quoted") << "\"abc\"";
        QTest::newRow("single quoted") << "'abc'";
        QTest::newRow("quoted twice") << "\"\"abc\"\"";
        QTest::newRow("quoted in blanks") << " \"abc\" ";
        QTest::newRow("empty double quotes") << "\"\"";
        QTest::newRow("empty single quotes") << "''";
        QTest::newRow("lone quote") << "'";
        QTest::newRow("mismatched quotes") << "\"abc'";
        QTest::newRow("equals and brackets") << "[a]=b";
        QTest::newRow("cyrillic path") << "C:\\Данные\\байты.bin";
    }
    void writtenValueReadsBack() {
        QFETCH(QString, value);
        IniFile ini(Path());
        ini.WriteString("S", "A", value);
        ini.Save();
        // A new object reads the file, so nothing held in memory by the writer can stand in for
        // what was saved.
        QCOMPARE(IniFile(Path()).ReadString("S", "A", "default"), value);
    }

    void lineBreakAddsNoKeyOrSection() {
        IniFile ini(Path());
        ini.WriteString("S", "A", "x\nB=2\r[T]\r\nC=3");
        // Written after the value with breaks in it, so that a stray [T] line, had one come about,
        // could also upset where this key goes or is found.
        ini.WriteString("S", "D", "4");
        ini.Save();
        const IniFile reread(Path());
        QCOMPARE(reread.ReadString("S", "A", "default"), "x B=2 [T]  C=3");
        QCOMPARE(reread.ReadString("S", "B", "default"), "default");
        QCOMPARE(reread.ReadString("T", "C", "default"), "default");
        QCOMPARE(reread.ReadString("S", "D", "default"), "4");
    }

    void eraseSection_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("after");
        // The blank line after the section's keys goes with it, and the one before its header
        // stays, since it belongs to the section above. So one gap remains between A and C;
        // erasing the last section leaves its gap at the end of the file.
        QTest::newRow("middle section") << "[A]\na=1\nb=2\n\n[B]\nb=2\n\n[C]\nc=3\nd=4\n"
                                        << "B"
                                        << "[A]\na=1\nb=2\n\n[C]\nc=3\nd=4\n";
        QTest::newRow("name case") << "[A]\na=1\n[B]\nb=2\n[C]\nc=3\n"
                                   << "b"
                                   << "[A]\na=1\n[C]\nc=3\n";
        QTest::newRow("last section") << "[A]\na=1\n\n[B]\nb=2\n"
                                      << "B"
                                      << "[A]\na=1\n\n";
        QTest::newRow("lines before first section stay") << "; top\n[A]\na=1\n[B]\nb=2\n"
                                                         << "A"
                                                         << "; top\n[B]\nb=2\n";
        QTest::newRow("other lines go with it") << "[A]\n; note\nloose\na=1\n[B]\n"
                                                << "A"
                                                << "[B]\n";
        // All sections of the name must go, not just the first. Otherwise the second, hidden until
        // then, would become the first and its keys would start to be found.
        QTest::newRow("every section of the name") << "[A]\na=1\n[B]\nb=2\n[a]\nx=1\n"
                                                   << "A"
                                                   << "[B]\nb=2\n";
        QTest::newRow("missing section") << "[A]\na=1\n"
                                         << "B"
                                         << "[A]\na=1\n";
    }
    void eraseSection() {
        QFETCH(QString, before);
        QFETCH(QString, section);
        QFETCH(QString, after);
        WriteText(Path(), before);
        IniFile ini(Path());
        ini.EraseSection(section);
        QCOMPARE(ini.ReadString(section, "a", "default"), "default");
        ini.Save();
        QCOMPARE(TextOf(Path()), after.toUtf8());
    }

    // Two programs on one file: one read it as `read` and made `edits`, a
    // write "section|key|value" or "-section" for an erase, while the file
    // came to be `now`; its save takes only its own changes onto `now`.
    // Section L holds a list, which counts as one value.
    void takeChanges_data() {
        QTest::addColumn<QByteArray>("read");
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QByteArray>("now");
        QTest::addColumn<QByteArray>("merged");
        const QByteArray both("[S]\nPort=378\nStep=100\n");
        // Step was written as 100, the value it was read with, so it is no change and the other
        // program's 500 stays. Only Port goes from 378 to 278.
        QTest::newRow("the other's change stays")
            << both << QStringList{"S|Port|278", "S|Step|100"}
            << QByteArray("[S]\nPort=378\nStep=500\n") << QByteArray("[S]\nPort=278\nStep=500\n");
        QTest::newRow("both changed one key: this later save wins")
            << both << QStringList{"S|Port|278"} << QByteArray("[S]\nPort=3BC\nStep=100\n")
            << QByteArray("[S]\nPort=278\nStep=100\n");
        QTest::newRow("a value written as it was read is no change")
            << both << QStringList{"S|Port|378", "S|Step|100"}
            << QByteArray("[S]\nPort=3BC\nStep=500\n") << QByteArray("[S]\nPort=3BC\nStep=500\n");
        // The same keys as in `both`, but with other spelling, blanks, quotes, line ends and
        // encoding. The merge must find them by name and rewrite the step line only.
        const QByteArray kept("; \xcc\xee\xe8\r\n[s]\r\n port = 378 \r\n step = \"500\"\r\n");
        QTest::newRow("bytes of keys neither changed stay")
            << both << QStringList{"S|Step|250"} << kept
            << QByteArray("; \xcc\xee\xe8\r\n[s]\r\n port = 378 \r\nstep=250\r\n");
        QTest::newRow("a key this one added")
            << QByteArray("[S]\nA=1\n") << QStringList{"S|B|2"} << QByteArray("[S]\nA=1\nC=3\n")
            << QByteArray("[S]\nA=1\nC=3\nB=2\n");
        QTest::newRow("a section this one added")
            << QByteArray() << QStringList{"T|X|1"} << QByteArray("[S]\nA=1\n")
            << QByteArray("[S]\nA=1\n\n[T]\nX=1\n");
        QTest::newRow("a section the other added")
            << QByteArray("[S]\nA=1\n") << QStringList{"S|A|2"}
            << QByteArray("[S]\nA=1\n\n[T]\nX=1\n") << QByteArray("[S]\nA=2\n\n[T]\nX=1\n");
        // Step is not written back although the file no longer has it: this program did not change
        // it, so its loss counts as the other's doing.
        QTest::newRow("a file gone meanwhile gets this one's changes only")
            << both << QStringList{"S|Port|278", "S|Step|100"} << QByteArray()
            << QByteArray("[S]\nPort=278\n");
        const QByteArray list("[L]\nCount=2\nItem0=a\nItem1=b\n\n[S]\nA=1\n");
        const QByteArray otherList("[L]\nCount=3\nItem0=x\nItem1=a\nItem2=b\n\n[S]\nA=1\n");
        // Merged key by key, Count would stay at the other's 3, as this program wrote it back
        // unchanged at 2, and Item2=b would remain, giving a mixed list that neither program had.
        // Hence one changed item brings the whole list.
        QTest::newRow("a list this one changed comes whole")
            << list << QStringList{"L|Count|2", "L|Item0|c", "L|Item1|a"} << otherList
            << QByteArray("[L]\nCount=2\nItem0=c\nItem1=a\n\n[S]\nA=1\n");
        QTest::newRow("a list this one left as it was stays the other's")
            << list << QStringList{"L|Count|2", "L|Item0|a", "L|Item1|b"} << otherList << otherList;
        QTest::newRow("a list this one emptied goes")
            << list << QStringList{"-L"} << otherList << QByteArray("[S]\nA=1\n");
        QTest::newRow("a list the other emptied stays gone")
            << list << QStringList{"L|Count|2", "L|Item0|a"} << QByteArray("[S]\nA=1\n")
            << QByteArray("[S]\nA=1\n");
        // The keys come over as raw lines with their own CRLF and Windows-1251 bytes, Item0
        // included, though this program never wrote it. The header, the place in the file and the
        // blank line after the list stay as they are in `now`.
        QTest::newRow("a list that comes whole keeps its Windows-1251 bytes")
            << QByteArray("[L]\r\nCount=1\r\nItem0=\xcc\xee\xe8\r\n")
            << QStringList{"L|Count|2", "L|Item1|b"}
            << QByteArray("[S]\nA=1\n[L]\nCount=1\nItem0=x\n\n")
            << QByteArray("[S]\nA=1\n[L]\nCount=2\r\nItem0=\xcc\xee\xe8\r\nItem1=b\r\n\n");
        QTest::newRow("a list this one added")
            << QByteArray("[S]\nA=1\n") << QStringList{"L|Count|1", "L|Item0|a"}
            << QByteArray("[S]\nA=2\n") << QByteArray("[S]\nA=2\n\n[L]\nCount=1\nItem0=a\n");
    }
    void takeChanges() {
        QFETCH(QByteArray, read);
        QFETCH(QStringList, edits);
        QFETCH(QByteArray, now);
        QFETCH(QByteArray, merged);
        const IniFile asRead = IniFile::FromContents(Path(), read);
        // A copy, so that the edits leave asRead as it was. TakeChanges gets both and needs the
        // difference between them to know what this program changed.
        IniFile written = asRead;
        for (const QString& edit : edits) {
            // An erase has only one part, so it must be told apart before parts[1] is used. A
            // value in a row must not hold the separator itself, as whatever follows it would be
            // dropped.
            const QStringList parts = edit.split(u'|');
            if (edit.startsWith(u'-'))
                written.EraseSection(edit.mid(1));
            else
                written.WriteString(parts[0], parts[1], parts[2]);
        }
        IniFile file = IniFile::FromContents(Path(), now);
        file.TakeChanges(asRead, written, {QStringLiteral("L")});
        QCOMPARE(file.Contents(), merged);
    }

    // The way the settings store saves a list that was put into the file by
    // hand: read it, erase its section, write it again.
    void handMadeHistoryListSurvivesSaving() {
        const QString list = QStringLiteral("TForm1.FileName_HistoryList");
        const QString text = QStringLiteral(
            "[TForm1]\nFlags=0\nAck_Checked=False\n\n"
            "[TForm1.FileName_HistoryList]\nCount=2\nItem0=C:\\Данные\\first.bin\nItem1=second."
            "bin\n");
        WriteText(Path(), text);
        IniFile ini(Path());
        // Without a Count the fallback gives 0 and the loop below reads no items.
        const int count = ini.ReadString(list, "Count", "0").toInt();
        QStringList items;
        for (int i = 0; i < count; ++i) items << ini.ReadString(list, QString("Item%1").arg(i), "");
        ini.WriteString("TForm1", "Flags", "0");
        ini.WriteString("TForm1", "Ack_Checked", "False");
        // Erasing first keeps items beyond a shorter new list from staying behind. The text comes
        // back identical because the list is the last section: erasing it leaves the blank line
        // above, and the new section is added after that one without a second.
        ini.EraseSection(list);
        ini.WriteString(list, "Count", QString::number(items.size()));
        for (int i = 0; i < items.size(); ++i)
            ini.WriteString(list, QString("Item%1").arg(i), items[i]);
        ini.Save();
        QCOMPARE(TextOf(Path()), text.toUtf8());
    }

    void saveKeepsPermissions() {
        WriteText(Path(), "[S]\nA=1\n");
        // Differs from the usual mode of a new file, so a Save that put a fresh file in place
        // without carrying the mode over would show.
        const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QVERIFY(QFile::setPermissions(Path(), permissions));
        IniFile ini(Path());
        ini.WriteString("S", "A", "2");
        ini.Save();
        QCOMPARE(TextOf(Path()), "[S]\nA=2\n");
        QCOMPARE(ModeOf(Path()), permissions);
    }

    // Root may write any file; the file must stay as it is all the same.
    void readOnlyFileKeepsItsContents() {
        WriteText(Path(), "[S]\nA=1\n");
        // Set only after the text is written, since WriteText could not open the file afterwards
        // unless run by root.
        const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        QVERIFY(QFile::setPermissions(Path(), readOnly));
        IniFile ini(Path());
        ini.WriteString("S", "A", "2");
        // The edit itself succeeds in memory; the refusal comes with Save, as an exception that
        // names the path. The two checks after it make sure that the failed save changed neither
        // text nor mode.
        QCOMPARE(SaveError(ini), "Unable to write to " + Path());
        QCOMPARE(TextOf(Path()), "[S]\nA=1\n");
        QCOMPARE(ModeOf(Path()), readOnly);
    }

    void pathUnderRegularFileFails() {
        const QString plain = dir_.filePath(QStringLiteral("plain"));
        WriteText(plain, "not a folder");
        // The parent of this path is a regular file, so no file or folder can be made below it,
        // not even by root. Opening it still works like opening a missing file, and the error
        // comes only from Save.
        const QString path = plain + QStringLiteral("/Velmara.INI");
        IniFile ini(path);
        ini.WriteString("S", "A", "1");
        QCOMPARE(SaveError(ini), "Unable to write to " + path);
        QCOMPARE(TextOf(plain), "not a folder");
    }
};

// Runs the tests without creating an application object, so code tested here must not need one or
// its event loop.
QTEST_APPLESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
