#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

// A parallel port that the kernel's parport driver found: parportN, reached
// through /dev/parportN.
struct ListedParport {
    int number;
    uint16_t base;

    bool operator==(const ListedParport&) const = default;
};

// The ports listed under `procRoot`/sys/dev/parport, by number. The kernel
// numbers them in the order the firmware found them (3BCh, 378h, 278h), which
// is the numbering of the printer service.
std::vector<ListedParport> ListedParports(const std::filesystem::path& procRoot = "/proc");

std::optional<uint16_t> ListedParportBase(int number,
                                          const std::filesystem::path& procRoot = "/proc");
