// Fuzzes the atlas reader: any text either gives pages and regions whose look-ups and texture coordinates are
// sound, or fails with an error.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/engine/base/Log.h"
#include "platform/skeleton/Atlas.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static int texture;
    skel::TextureHooks hooks{
        [](const skel::AtlasPage& page) {
            // Every other page "fails to load", so both ways of sizing pages are taken.
            return page.name.size() % 2 ? skel::PageTexture{&texture, 256, 128} : skel::PageTexture{};
        },
        [](void*) {}};
    std::string error;
    auto atlas = skel::Atlas::parse(std::string_view(reinterpret_cast<const char*>(bytes), size), "fuzz",
                                    hooks, &error);
    if (!atlas) {
        if (error.empty()) std::abort();  // a refusal always says why
    } else {
        atlas->loadTextures();
        for (const auto& region : atlas->regions()) {
            if (atlas->findRegion(region->name) == nullptr) std::abort();
            if (!std::isfinite(region->u) || !std::isfinite(region->v2)) std::abort();
        }
    }
    eng::clearLogLines();
    return 0;
}
