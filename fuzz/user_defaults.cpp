// Fuzzes the user-defaults loader: a file it accepts must encode back to text that decodes to the same
// values.
//
// Random bytes almost never carry a valid checksum, so each input is also tried as the body of a file that
// gets a correct header and checksum line; that is what reaches the line parser.
#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/engine/data/UserDefaultsFormat.h"

namespace {

std::string sealed(std::string_view body) {
    std::string text = "mivel-defaults 1\n" + std::string(body);
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : text)
        h = (h ^ c) * 0x100000001b3ull;
    char end[32];
    std::snprintf(end, sizeof end, "end %016" PRIx64 "\n", h);
    return text + end;
}

void check(std::string_view input) {
    auto values = eng::decodeDefaults(input);
    if (!values) return;
    // Compared as text, since a NaN value never equals itself.
    std::string text = eng::encodeDefaults(*values);
    auto again = eng::decodeDefaults(text);
    if (!again || eng::encodeDefaults(*again) != text) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    check(input);
    check(sealed(input));
    return 0;
}
