// The calls to libgpiod 1.6, the GPIO character device's v1 interface.
#include <gpiod.h>
#include <grp.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "gpio/GpioCalls.h"

namespace {

constexpr const char* kConsumer = "velmara";

struct ChipClose {
    void operator()(gpiod_chip* chip) const { gpiod_chip_close(chip); }
};
using Chip = std::unique_ptr<gpiod_chip, ChipClose>;

std::string TextOf(const char* text) {
    return text ? text : "";
}

// The group that owns the node where it is not root's alone.
std::string GroupOf(const std::string& node) {
    struct stat status {};
    if (stat(node.c_str(), &status) != 0 || status.st_gid == 0) return {};
    const group* owner = getgrgid(status.st_gid);
    return owner ? owner->gr_name : std::to_string(status.st_gid);
}

GpioRefusal RefusalOf(int error, const std::string& node) {
    using Cause = GpioRefusal::Cause;
    const Cause cause = error == EACCES || error == EPERM    ? Cause::NoPermission
                        : error == ENOENT || error == ENODEV ? Cause::Gone
                                                             : Cause::Other;
    GpioRefusal refusal{cause, std::strerror(error), {}, 0, {}};
    if (cause == Cause::NoPermission) refusal.group = GroupOf(node);
    return refusal;
}

class LibGpiodLines : public GpioLines {
public:
    LibGpiodLines(Chip chip, gpiod_line_bulk bulk) : chip_(std::move(chip)), bulk_(bulk) {}
    ~LibGpiodLines() override { gpiod_line_release_bulk(&bulk_); }

    bool Set(uint8_t value) override {
        int values[8];
        for (int bit = 0; bit < 8; ++bit) values[bit] = (value >> bit) & 1;
        return gpiod_line_set_value_bulk(&bulk_, values) == 0;
    }
    std::optional<uint8_t> Get() override {
        int values[8] = {};
        if (gpiod_line_get_value_bulk(&bulk_, values) != 0) return std::nullopt;
        uint8_t value = 0;
        for (int bit = 0; bit < 8; ++bit) value |= uint8_t((values[bit] ? 1 : 0) << bit);
        return value;
    }

private:
    Chip chip_;
    gpiod_line_bulk bulk_;
};

class LibGpiodCalls : public GpioCalls {
public:
    std::vector<GpioChip> Chips() override {
        namespace fs = std::filesystem;
        std::vector<std::string> names;
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator("/dev", error)) {
            const std::string name = entry.path().filename();
            if (name.starts_with("gpiochip")) names.push_back(name);
        }
        // gpiochip2 before gpiochip10.
        std::ranges::sort(names, [](const std::string& a, const std::string& b) {
            return std::pair(a.size(), a) < std::pair(b.size(), b);
        });
        std::vector<GpioChip> chips;
        for (const std::string& name : names) {
            GpioChip listed{name, {}, {}};
            const Chip chip(gpiod_chip_open(listed.DeviceNode().c_str()));
            const int error = errno;
            if (!chip) listed.refusal = RefusalOf(error, listed.DeviceNode());
            if (chip) {
                listed.label = TextOf(gpiod_chip_label(chip.get()));
                for (unsigned offset = 0; offset < gpiod_chip_num_lines(chip.get()); ++offset) {
                    gpiod_line* line = gpiod_chip_get_line(chip.get(), offset);
                    if (!line) break;
                    listed.lines.push_back({TextOf(gpiod_line_name(line)),
                                            TextOf(gpiod_line_consumer(line)),
                                            gpiod_line_is_used(line)});
                }
            }
            chips.push_back(std::move(listed));
        }
        return chips;
    }

    std::variant<std::unique_ptr<GpioLines>, GpioRefusal> Request(const GpioLineSet& set,
                                                                  bool output) override {
        const std::string node = "/dev/" + set.chip;
        Chip chip(gpiod_chip_open(node.c_str()));
        if (!chip) return RefusalOf(errno, node);
        gpiod_line_bulk bulk;
        gpiod_line_bulk_init(&bulk);
        for (unsigned offset : set.offsets) {
            gpiod_line* line = gpiod_chip_get_line(chip.get(), offset);
            if (!line) return RefusalOf(errno, node);
            gpiod_line_bulk_add(&bulk, line);
        }
        const int requested = output ? gpiod_line_request_bulk_output(&bulk, kConsumer, nullptr)
                                     : gpiod_line_request_bulk_input(&bulk, kConsumer);
        if (requested != 0) {
            const int error = errno;
            GpioRefusal refusal = RefusalOf(error, node);
            if (error != EBUSY) return refusal;
            refusal.cause = GpioRefusal::Cause::Held;
            // The kernel names whoever holds the line.
            for (unsigned index = 0; index < bulk.num_lines; ++index) {
                gpiod_line* line = bulk.lines[index];
                gpiod_line_update(line);
                if (!gpiod_line_is_used(line)) continue;
                refusal.line = set.offsets[index];
                refusal.consumer = TextOf(gpiod_line_consumer(line));
                break;
            }
            return refusal;
        }
        return std::make_unique<LibGpiodLines>(std::move(chip), bulk);
    }
};

}  // namespace

std::shared_ptr<GpioCalls> SystemGpioCalls() {
    return std::make_shared<LibGpiodCalls>();
}
