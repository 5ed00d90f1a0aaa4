// Fuzzes the PNG and JPEG decoders (chosen by signature); small decoded images also go through both encoders.
#include <cstddef>
#include <cstdint>

#include "platform/engine/base/Log.h"
#include "platform/engine/data/Image.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Image image;
    if (image.initWithData(data, size, /*premultiply=*/size % 2 == 0, "fuzz") &&
        image.width() * image.height() <= 64 * 64) {
        (void)image.encodePng(size % 3 == 0);
        (void)image.encodeJpeg();
    }
    eng::clearLogLines();
    return 0;
}
