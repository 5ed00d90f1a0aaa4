// Fuzzes the bitmap-font description reader: any text is either refused or gives a description whose every
// glyph sits on a page the file names, with finite numbers and sizes that are not negative, and whose
// kerning amounts are finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/engine/base/Log.h"
#include "platform/engine/render/BitmapFont.h"

namespace {

bool sound(const eng::BitmapFont::Glyph& g, const eng::BitmapFont::Description& d) {
    bool finite = std::isfinite(g.rect.origin.x) && std::isfinite(g.rect.origin.y) &&
                  std::isfinite(g.offset.x) && std::isfinite(g.offset.y) && std::isfinite(g.advance);
    bool sized = g.rect.size.width >= 0 && g.rect.size.height >= 0;
    bool paged = g.page >= 0 && size_t(g.page) < d.pageFiles.size() && !d.pageFiles[size_t(g.page)].empty();
    return finite && sized && paged;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto d = eng::BitmapFont::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (d) {
        if (d->glyphs.empty() || !(d->lineHeight >= 0) || !std::isfinite(d->base)) std::abort();
        for (const auto& [codePoint, glyph] : d->glyphs) {
            if (codePoint > 0x10FFFF || !sound(glyph, *d)) std::abort();
        }
        for (const auto& [pair, amount] : d->kerning) {
            if (!std::isfinite(amount)) std::abort();
        }
    }
    eng::clearLogLines();
    return 0;
}
