#include "output/OutputTarget.h"

#include <algorithm>
#include <cctype>

#include "gpio/GpioLineText.h"
#include "output/PortAddressText.h"
#include "port/PortIo.h"
#include "port/PrinterPort.h"

bool StartsWithFtdi(std::string_view text) {
    constexpr std::string_view kFtdi = "ftdi";
    return text.size() >= kFtdi.size() &&
           std::ranges::equal(text.substr(0, kFtdi.size()), kFtdi, [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

namespace {

// The board that "ftdi", "ftdi:ID" or "ftdi:ID:C" names, ID its serial or
// its USB path.
std::optional<OutputTarget> BoardOfText(std::string_view text,
                                        const std::vector<FtdiBoard>& boards) {
    text.remove_prefix(4);
    std::string_view id;
    char channel = 0;
    if (!text.empty()) {
        if (text.front() != ':') return std::nullopt;
        id = text.substr(1);
        const size_t colon = id.find(':');
        if (colon != std::string_view::npos) {
            const std::string_view suffix = id.substr(colon + 1);
            if (suffix.size() != 1 || std::toupper(static_cast<unsigned char>(suffix[0])) < 'A' ||
                std::toupper(static_cast<unsigned char>(suffix[0])) > 'D')
                return std::nullopt;
            channel = char(std::toupper(static_cast<unsigned char>(suffix[0])));
            id = id.substr(0, colon);
        }
        if (id.empty()) return std::nullopt;
    }
    const auto named = [&](const FtdiBoard& board) {
        const bool ofId = id.empty() || board.serial == id || board.UsbPath() == id;
        return ofId && (channel ? board.channel == channel : board.channel <= 'A');
    };
    const auto board = std::ranges::find_if(boards, named);
    if (board == boards.end() || board - boards.begin() > UINT8_MAX) return std::nullopt;
    return OutputName{0, OutputName::Kind::Ftdi, uint8_t(board - boards.begin())};
}

std::optional<OutputTarget> GpioOfText(std::string_view text, const PortIo* gpio) {
    if (!gpio) return std::nullopt;
    const std::optional<GpioLineSet> set = GpioLineSetOfText(text, gpio->GpioChips());
    const std::optional<uint8_t> index = set ? gpio->GpioIndexOf(*set) : std::nullopt;
    if (!index) return std::nullopt;
    return OutputName{0, OutputName::Kind::Gpio, *index};
}

}  // namespace

std::optional<OutputTarget> OutputOfText(std::string_view text,
                                         const std::vector<ListedParport>& listed,
                                         const std::vector<FtdiBoard>& boards, const PortIo* gpio) {
    if (StartsWithFtdi(text)) return BoardOfText(text, boards);
    if (NamesGpioLines(text)) return GpioOfText(text, gpio);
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
    if (const IoBase* base = std::get_if<IoBase>(&output)) return base->printer;
    return !std::get<OutputName>(output).PinsOnly();
}

PortRoute RouteToOutput(const PortIo& port, const OutputTarget& output) {
    if (const IoBase* base = std::get_if<IoBase>(&output)) return port.RouteOf(base->base);
    return port.RouteOfOutput(std::get<OutputName>(output));
}

std::string OutputText(const OutputTarget& output) {
    if (const IoBase* base = std::get_if<IoBase>(&output)) return HexAddress(base->base);
    return std::get<OutputName>(output).Text();
}
