#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A parallel port that the kernel's parport driver found: parportN, reached
// through /dev/parportN. A port of a USB cable or a GPIO board has no I/O
// address: its base is 0.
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

// The address the program reaches a listed port at: its base, or for a port
// without one a stand-in, 4 × its number (the kernel numbers at most 16
// ports), among the mainboard's own registers below 100h where no parallel
// port and no board of this program sits. Accesses there go to the port's
// device, never to raw port I/O.
uint16_t ParportAddress(const ListedParport& port);

// The number N of a text "parportN", in any case, N decimal without sign,
// blanks around it allowed; none for any other text.
std::optional<int> ParportNumberFromName(std::string_view text);
