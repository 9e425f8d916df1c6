#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ReferenceNumbers.h"
#include "Require.h"
#include "output/PortAddressText.h"
#include "settings/NumberText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Require(PortAddressFromText(text) == ReferencePortAddress(text),
            "the port address rule gives a valid text's value up to FFFFh, else no address");
    Require(WholeNumberFromText(text) == ReferenceWholeNumber(text),
            "the whole-number rule takes exactly its grammar within 32 bits");
    return 0;
}
