#include "port/PortTarget.h"

#include <algorithm>

#include "port/PrinterPort.h"
#include "settings/NumberText.h"

std::optional<uint16_t> PortAddressOfText(std::string_view text,
                                          const std::vector<ListedParport>& listed) {
    if (const std::optional<uint16_t> address = PortAddressFromText(text)) return address;
    const std::optional<int> number = ParportNumberFromName(text);
    if (!number) return std::nullopt;
    const auto port = std::ranges::find(listed, *number, &ListedParport::number);
    if (port == listed.end()) return std::nullopt;
    return ParportAddress(*port);
}

bool TakesPrinterHandshake(uint16_t address, const std::vector<ListedParport>& listed) {
    return IsPrinterPortBase(address) ||
           std::ranges::any_of(listed, [address](const ListedParport& port) {
               return ParportAddress(port) == address;
           });
}
