#include <QTest>

#include "util/CutText.h"

class TestCutText : public QObject {
    Q_OBJECT

private slots:
    void cutStr_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("cut");
        QTest::newRow("shorter") << "0101" << 8 << "0101";
        QTest::newRow("exactly n") << "01010101" << 8 << "01010101";
        QTest::newRow("longer") << "0101010111" << 8 << "01010101";
        QTest::newRow("empty") << "" << 8 << "";
        QTest::newRow("n zero") << "0101" << 0 << "";
        QTest::newRow("n negative") << "0101" << -1 << "";
        QTest::newRow("cyrillic") << "байтовый" << 4 << "байт";
    }
    void cutStr() {
        QFETCH(QString, text);
        QFETCH(int, length);
        QFETCH(QString, cut);
        QCOMPARE(CutStr(text, length), cut);
    }
};

QTEST_APPLESS_MAIN(TestCutText)
#include "tst_cuttext.moc"
