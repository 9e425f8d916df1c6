#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A parallel port that the kernel's parport driver found: parportN, reached
// through /dev/parportN. A port of a USB cable or a GPIO board has no I/O
// address: its base is 0, and it is reached by its name (see OutputName).
struct ListedParport {
    int number;
    uint16_t base;

    bool operator==(const ListedParport&) const = default;
};

// The ports listed under `procRoot`/sys/dev/parport, by number. The kernel
// numbers them in the order the firmware found them (3BCh, 378h, 278h), which
// is the numbering of the printer service.
std::vector<ListedParport> ListedParports(const std::filesystem::path& procRoot = "/proc");

// The base of parportN; none for a port not listed or without an address.
std::optional<uint16_t> ListedParportBase(int number,
                                          const std::filesystem::path& procRoot = "/proc");

// The folder of parportN under `procRoot`.
std::filesystem::path ParportFolder(int number, const std::filesystem::path& procRoot = "/proc");

// "/dev/parportN".
std::string ParportDevice(int number);

// The number N of a text "parportN", in any case, N decimal without sign,
// blanks around it allowed; none for any other text.
std::optional<int> ParportNumberFromName(std::string_view text);
