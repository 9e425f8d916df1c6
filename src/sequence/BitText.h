#pragma once

#include <QString>
#include <cstdint>

// A byte as the list shows it: eight binary digits, bit 7 first.
QString ByteToBits(uint8_t value);

// The value of a text of "0" and "1" read as a binary number, its last
// character the least significant; at most 8 characters reach it.
uint8_t BitsToByte(const QString& bits);
