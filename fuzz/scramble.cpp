// Fuzzes the unscrambler with the shipped settings: any bytes decode without a sanitizer report, content
// scrambled and unscrambled again comes back unchanged, and a file that decodes scrambles back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/HXScrambleCodec.h"

namespace {

const HXScrambleCodec& codec() {
    static const std::shared_ptr<const HXScrambleCodec> made = [] {
        std::string error;
        auto c = HXScrambleCodec::create(HXScrambleSettings::builtIn(), error);
        if (!c) std::abort();  // the built-in settings always hold their bounds
        return c;
    }();
    return *made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const HXScrambleCodec& c = codec();
    const std::vector<uint8_t> input(data, data + size);

    std::vector<uint8_t> decoded = input;
    c.decode(decoded);
    bool marked = c.endsWithMarker(input);
    if (!marked && decoded != input) std::abort();  // unmarked data is left as it is
    if (marked) {
        std::vector<uint8_t> again = decoded;
        c.encode(again);
        if (again != input) std::abort();
    }

    std::vector<uint8_t> scrambled = input;
    c.encode(scrambled);
    if (!c.endsWithMarker(scrambled)) std::abort();
    c.decode(scrambled);
    if (scrambled != input) std::abort();
    return 0;
}
