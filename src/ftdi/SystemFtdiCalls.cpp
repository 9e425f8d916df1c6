// The calls to libftdi 1.5 on libusb-1.0.
#include <ftdi.h>
#include <libusb.h>

#include <array>

#include "ftdi/FtdiCalls.h"

namespace {

// libftdi's results of ftdi_usb_open_dev that the program can tell apart.
constexpr int kClaimFailed = -5;
constexpr int kNoPermission = -8;
// Every pin an output.
constexpr unsigned char kAllOutputs = 0xFF;

struct ContextFree {
    void operator()(ftdi_context* context) const { ftdi_free(context); }
};
using Context = std::unique_ptr<ftdi_context, ContextFree>;

struct ListFree {
    void operator()(ftdi_device_list* list) const { ftdi_list_free(&list); }
};
using DeviceList = std::unique_ptr<ftdi_device_list, ListFree>;

// libftdi's vendor and product 0 find every FTDI product it knows.
DeviceList FindAll(ftdi_context* context) {
    ftdi_device_list* list = nullptr;
    if (ftdi_usb_find_all(context, &list, 0, 0) < 0) return nullptr;
    return DeviceList(list);
}

std::string PortsOf(libusb_device* device) {
    std::array<uint8_t, 8> numbers{};
    const int count = libusb_get_port_numbers(device, numbers.data(), int(numbers.size()));
    std::string ports;
    for (int i = 0; i < count; ++i) ports += (i ? "." : "") + std::to_string(numbers[i]);
    return ports;
}

bool IsBoard(libusb_device* device, const FtdiBoard& board) {
    return libusb_get_bus_number(device) == board.bus && PortsOf(device) == board.ports;
}

class LibFtdiChannel final : public FtdiChannel {
public:
    explicit LibFtdiChannel(Context context) : context_(std::move(context)) {}
    ~LibFtdiChannel() override {
        ftdi_set_bitmode(context_.get(), 0, BITMODE_RESET);
        ftdi_usb_close(context_.get());
    }
    bool Write(const uint8_t* bytes, int count) override {
        return ftdi_write_data(context_.get(), bytes, count) == count;
    }
    std::optional<uint8_t> ReadPins() override {
        unsigned char pins = 0;
        if (ftdi_read_pins(context_.get(), &pins) < 0) return std::nullopt;
        return pins;
    }
    bool SetBaudRate(int baud) override { return ftdi_set_baudrate(context_.get(), baud) == 0; }
    bool PurgeOut() override { return ftdi_tcoflush(context_.get()) == 0; }

private:
    Context context_;
};

class LibFtdiCalls final : public FtdiCalls {
public:
    std::vector<FtdiBoard> Find() override {
        std::vector<FtdiBoard> boards;
        const Context context(ftdi_new());
        if (!context) return boards;
        const DeviceList list = FindAll(context.get());
        for (ftdi_device_list* item = list.get(); item; item = item->next) {
            libusb_device_descriptor descriptor{};
            if (libusb_get_device_descriptor(item->dev, &descriptor) < 0) continue;
            // Reading the strings opens the device: without access they stay
            // empty, and the board goes by its USB path.
            std::array<char, 128> description{}, serial{};
            ftdi_usb_get_strings2(context.get(), item->dev, nullptr, 0, description.data(),
                                  int(description.size()), serial.data(), int(serial.size()));
            FtdiBoard board{FtdiChipOf(descriptor.bcdDevice),
                            serial.data(),
                            description.data(),
                            libusb_get_bus_number(item->dev),
                            PortsOf(item->dev),
                            libusb_get_device_address(item->dev),
                            0,
                            descriptor.bcdDevice != 0x200};
            const int channels = FtdiChannelsOf(descriptor.bcdDevice);
            for (int channel = 0; channel < channels; ++channel) {
                if (channels > 1) board.channel = char('A' + channel);
                boards.push_back(board);
            }
        }
        return boards;
    }

    std::variant<std::unique_ptr<FtdiChannel>, FtdiRefusal> Open(const FtdiBoard& board) override {
        using Cause = FtdiRefusal::Cause;
        if (!board.bitbang) return FtdiRefusal{Cause::NoBitbang, "no bit-bang mode"};
        Context context(ftdi_new());
        if (!context) return FtdiRefusal{Cause::Other, "out of memory"};
        if (board.channel)
            ftdi_set_interface(context.get(), ftdi_interface(INTERFACE_A + board.channel - 'A'));
        const DeviceList list = FindAll(context.get());
        ftdi_device_list* item = list.get();
        while (item && !IsBoard(item->dev, board)) item = item->next;
        if (!item) return FtdiRefusal{Cause::Gone, "not on the bus"};
        const int opened = ftdi_usb_open_dev(context.get(), item->dev);
        if (opened < 0) {
            const Cause cause = opened == kNoPermission  ? Cause::NoPermission
                                : opened == kClaimFailed ? Cause::Held
                                                         : Cause::Other;
            return FtdiRefusal{cause, ftdi_get_error_string(context.get())};
        }
        if (ftdi_set_bitmode(context.get(), kAllOutputs, BITMODE_BITBANG) < 0) {
            FtdiRefusal refusal{Cause::NoBitbang, ftdi_get_error_string(context.get())};
            ftdi_usb_close(context.get());
            return refusal;
        }
        return std::make_unique<LibFtdiChannel>(std::move(context));
    }
};

}  // namespace

std::shared_ptr<FtdiCalls> SystemFtdiCalls() {
    return std::make_shared<LibFtdiCalls>();
}
