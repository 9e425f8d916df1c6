#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "port/ParportList.h"

// The address that a port's text names: a hexadecimal address as ever, or a
// port the kernel lists by its name, "parportN" in any case (the only way to
// name a port without an address). None for any other text, a name the
// kernel does not list included.
std::optional<uint16_t> PortAddressOfText(std::string_view text,
                                          const std::vector<ListedParport>& listed);

// Whether the printer handshake goes to `address`: the three standard bases,
// listed or not, and the address of every port the kernel lists. Every other
// address is a bank of seven ports.
bool TakesPrinterHandshake(uint16_t address, const std::vector<ListedParport>& listed);
