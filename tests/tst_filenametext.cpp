#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "ByteNames.h"
#include "util/FileNameText.h"

// A file name's bytes against the text Qt holds it as: the command line's
// arguments keep every byte, a message shows each one, and the window takes
// no text whose bytes would name another file.
class TestFileNameText : public QObject {
    Q_OBJECT

private slots:
    void argumentsKeepTheirBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ASCII") << QByteArray("seq.bin") << "seq.bin";
        QTest::newRow("Cyrillic UTF-8") << QByteArray("файл.bin") << "файл.bin";
        QTest::newRow("four-byte UTF-8") << QByteArray("\xF0\x9F\x98\x80.bin") << "😀.bin";
        QTest::newRow("two bytes that are no UTF-8")
            << QByteArray("\xFF\xFE.bin") << "\\xFF\\xFE.bin";
        QTest::newRow("Latin-1 é") << QByteArray("caf\xE9.vcd") << "caf\\xE9.vcd";
        QTest::newRow("Windows-1251") << QByteArray("\xF4\xE0\xE9\xEB") << "\\xF4\\xE0\\xE9\\xEB";
        QTest::newRow("overlong slash") << QByteArray(
                                               "a\xC0\xAF"
                                               "b")
                                        << "a\\xC0\\xAFb";
        QTest::newRow("surrogate as UTF-8") << QByteArray("\xED\xB2\x80") << "\\xED\\xB2\\x80";
        QTest::newRow("beyond U+10FFFF")
            << QByteArray("\xF4\x90\x80\x80") << "\\xF4\\x90\\x80\\x80";
        QTest::newRow("cut short") << QByteArray("\xE2\x82") << "\\xE2\\x82";
        QTest::newRow("continuation alone") << QByteArray(
                                                   "\x80"
                                                   "a")
                                            << "\\x80a";
        QTest::newRow("valid after invalid") << QByteArray("\xFF\xC3\xA9") << "\\xFFé";
        // The text of an escaped byte, as UTF-8: its bytes, not the byte.
        QTest::newRow("UTF-8 of U+DCFF's place") << QByteArray("\xED\xB3\xBF") << "\\xED\\xB3\\xBF";
        QTest::newRow("empty") << QByteArray() << "";
    }
    void argumentsKeepTheirBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QCOMPARE(ArgumentBytes(ArgumentText(bytes)), bytes);
        QCOMPARE(ShownFileName(bytes), shown);
    }

    // Two names that Qt's own reading makes one stay two.
    void distinctArgumentsStayDistinct() {
        const QByteArray first("\xFF\xFE.vcd");
        const QByteArray second("\xFE\xFF.vcd");
        QCOMPARE(QString::fromLocal8Bit(first), QString::fromLocal8Bit(second));
        QVERIFY(ArgumentText(first) != ArgumentText(second));
    }

    void windowNames_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("refused");  // -1: none
        QTest::newRow("plain") << "seq.bin" << QByteArray("seq.bin") << -1;
        QTest::newRow("Cyrillic") << "файл.bin" << QByteArray("файл.bin") << -1;
        QTest::newRow("pair of surrogates") << "😀.bin" << QByteArray("\xF0\x9F\x98\x80.bin") << -1;
        QTest::newRow("lone low surrogate")
            << QStringLiteral("a") + QChar(0xDCFF) + QStringLiteral(".bin") << QByteArray()
            << 0xDCFF;
        QTest::newRow("lone high surrogate")
            << QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("b") << QByteArray() << 0xD83D;
        QTest::newRow("character 0")
            << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << QByteArray() << 0;
        QTest::newRow("U+FFFD of no file")
            << QString::fromUtf8("\uFFFD\uFFFD.bin") << QByteArray() << 0xFFFD;
    }
    void windowNames() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(int, refused);
        const TextFileName name = FileNameOfText(text);
        QCOMPARE(name.refused ? int(*name.refused) : -1, refused);
        if (!name.refused) QCOMPARE(name.bytes, bytes);
    }

    // A file whose name holds U+FFFD itself is named exactly by it.
    void replacementCharacterOfAnExistingFile() {
        const QTemporaryDir folder;
        const QByteArray path = QFile::encodeName(folder.path()) + "/\xEF\xBF\xBD.bin";
        QVERIFY(WriteByteNamed(path, "x"));
        const TextFileName name = FileNameOfText(QFile::decodeName(path));
        QVERIFY(!name.refused);
        QCOMPARE(name.bytes, path);
    }
};

QTEST_APPLESS_MAIN(TestFileNameText)
#include "tst_filenametext.moc"
