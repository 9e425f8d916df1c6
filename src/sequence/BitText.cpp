#include "sequence/BitText.h"

QString ByteToBits(uint8_t value) {
    return QString::number(value, 2).rightJustified(8, u'0');
}

uint8_t BitsToByte(const QString& bits) {
    unsigned value = 0;
    for (QChar digit : bits) value = (value << 1) | (digit == u'1' ? 1u : 0u);
    return uint8_t(value);
}
