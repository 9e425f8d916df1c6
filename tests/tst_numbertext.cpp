#include <QTest>

#include "output/PortAddressText.h"
#include "settings/NumberText.h"

namespace {
constexpr int kNoAddress = -1;
}  // namespace

class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void portAddress_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("address");
        QTest::newRow("plain") << "378" << 0x378;
        QTest::newRow("lower case") << "3bc" << 0x3BC;
        QTest::newRow("upper case") << "3BC" << 0x3BC;
        QTest::newRow("dollar") << "$378" << 0x378;
        QTest::newRow("blanks before dollar") << "   $378" << 0x378;
        QTest::newRow("empty") << "" << kNoAddress;
        QTest::newRow("blank before") << " 378" << kNoAddress;
        QTest::newRow("blank after") << "378 " << kNoAddress;
        QTest::newRow("h suffix") << "378h" << kNoAddress;
        QTest::newRow("minus") << "-378" << kNoAddress;
        QTest::newRow("plus") << "+378" << kNoAddress;
        QTest::newRow("lone dollar") << "$" << kNoAddress;
        QTest::newRow("blank after dollar") << "$ 378" << kNoAddress;
        QTest::newRow("dollar inside") << "3$78" << kNoAddress;
        QTest::newRow("two dollars") << "$$378" << kNoAddress;
        QTest::newRow("text after dollar digits") << "$378 " << kNoAddress;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("largest") << "FFFF" << 0xFFFF;
        QTest::newRow("largest after dollar") << "$FFFF" << 0xFFFF;
        QTest::newRow("leading zeros") << "0000000378" << 0x378;
        QTest::newRow("many leading zeros") << "000000000000FFFF" << 0xFFFF;
        // No address of the I/O space: not its low 16 bits either, which
        // would reach another device (10000 the DMA controller at 0).
        QTest::newRow("10000") << "10000" << kNoAddress;
        QTest::newRow("a printer port above 16 bits") << "1037A" << kNoAddress;
        QTest::newRow("after dollar, above 16 bits") << "$10378" << kNoAddress;
        QTest::newRow("eight F") << "FFFFFFFF" << kNoAddress;
        QTest::newRow("leading zeros, above 16 bits") << "000000000000FFFFFFFF" << kNoAddress;
        QTest::newRow("beyond 32 bits") << "100000000" << kNoAddress;
        QTest::newRow("cyrillic") << "З78" << kNoAddress;
    }
    void portAddress() {
        QFETCH(QString, text);
        QFETCH(int, address);
        const std::optional<uint16_t> base = PortAddressFromText(text.toStdString());
        QCOMPARE(base ? int(*base) : kNoAddress, address);
    }

    void wholeNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "625" << true << 625;
        QTest::newRow("leading zero") << "01000" << true << 1000;
        QTest::newRow("leading blanks") << "  1000" << true << 1000;
        QTest::newRow("minus") << "-12" << true << -12;
        QTest::newRow("plus") << "+12" << true << 12;
        QTest::newRow("largest") << "2147483647" << true << INT32_MAX;
        QTest::newRow("smallest") << "-2147483648" << true << INT32_MIN;
        QTest::newRow("too large") << "2147483648" << false << 0;
        QTest::newRow("too small") << "-2147483649" << false << 0;
        QTest::newRow("hex") << "$271" << true << 625;
        QTest::newRow("hex all ones") << "$FFFFFFFF" << true << -1;
        QTest::newRow("hex too large") << "$100000000" << false << 0;
        QTest::newRow("letters") << "abc" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("blanks only") << "   " << false << 0;
        QTest::newRow("sign only") << "-" << false << 0;
        QTest::newRow("trailing blank") << "1000 " << false << 0;
        QTest::newRow("decimal point") << "12.5" << false << 0;
    }
    void wholeNumber() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        const auto result = WholeNumberFromText(text.toStdString());
        QCOMPARE(result.has_value(), valid);
        if (valid) QCOMPARE(*result, value);
    }
};

QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
