#pragma once

#include <QTest>

// The printer handshake's cases, for every layer that carries it: the base,
// the Busy and Ack tests, the status register read and whether the byte
// goes out.
inline void AddHandshakeRows() {
    QTest::addColumn<int>("base");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<bool>("ack");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("ready");
    QTest::newRow("378 no tests") << 0x378 << false << false << 0x7F << true;
    QTest::newRow("busy, printer busy") << 0x378 << true << false << 0x7F << false;
    QTest::newRow("busy and ack, ready") << 0x378 << true << true << 0x80 << true;
    QTest::newRow("busy and ack, no ack") << 0x378 << true << true << 0xC0 << false;
    QTest::newRow("busy only, no ack") << 0x378 << true << false << 0xC0 << true;
    QTest::newRow("ack only, busy") << 0x378 << false << true << 0x00 << true;
    QTest::newRow("ack only, no ack") << 0x378 << false << true << 0x40 << false;
    QTest::newRow("3BC") << 0x3BC << true << true << 0x80 << true;
    QTest::newRow("278") << 0x278 << false << false << 0x00 << true;
}
