#include "output/OutputTarget.h"

#include <algorithm>

#include "output/PortAddressText.h"
#include "port/PortIo.h"
#include "port/PrinterPort.h"

std::optional<OutputTarget> OutputOfText(std::string_view text,
                                         const std::vector<ListedParport>& listed) {
    if (const std::optional<uint16_t> address = PortAddressFromText(text))
        return IoBaseAt(*address, listed);
    const std::optional<int> number = ParportNumberFromName(text);
    if (!number) return std::nullopt;
    const auto port = std::ranges::find(listed, *number, &ListedParport::number);
    if (port == listed.end()) return std::nullopt;
    if (port->base == 0) {
        if (port->number > UINT8_MAX) return std::nullopt;
        return OutputName{uint8_t(port->number)};
    }
    return IoBase{port->base, true};
}

IoBase IoBaseAt(uint16_t address, const std::vector<ListedParport>& listed) {
    return {address, TakesPrinterHandshake(address, listed)};
}

bool TakesPrinterHandshake(uint16_t address, const std::vector<ListedParport>& listed) {
    return IsPrinterPortBase(address) ||
           std::ranges::any_of(listed, [address](const ListedParport& port) {
               return port.base != 0 && port.base == address;
           });
}

bool TakesPrinterHandshake(const OutputTarget& output) {
    const IoBase* base = std::get_if<IoBase>(&output);
    return !base || base->printer;
}

PortRoute RouteToOutput(const PortIo& port, const OutputTarget& output) {
    if (const IoBase* base = std::get_if<IoBase>(&output)) return port.RouteOf(base->base);
    return port.RouteOfOutput(std::get<OutputName>(output));
}

std::string OutputText(const OutputTarget& output) {
    if (const IoBase* base = std::get_if<IoBase>(&output)) return HexAddress(base->base);
    return std::get<OutputName>(output).Text();
}
