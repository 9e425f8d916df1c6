#include "headless/PlayingLine.h"

#include "headless/PortDoctor.h"

QString PlayingLine(const PlayingFacts& facts) {
    return QStringLiteral(
               "playing %1: %2 bytes, cycle of %3 bytes from byte 1, %4, step %5 us, to port %6 "
               "(%7), way: %8; Ctrl+C stops")
        .arg(facts.file)
        .arg(facts.bytes)
        .arg(facts.cycleLength)
        .arg(facts.backward ? QStringLiteral("backward") : QStringLiteral("forward"))
        .arg(facts.stepUs)
        .arg(QString::fromStdString(OutputText(facts.output)),
             TakesPrinterHandshake(facts.output) ? QStringLiteral("printer handshake")
                                                 : QStringLiteral("seven-port bank"),
             QString::fromStdString(WayName(facts.route)));
}
