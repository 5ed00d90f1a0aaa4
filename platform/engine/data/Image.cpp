// Image decoding and encoding: libpng for PNG, TurboJPEG for JPEG.
//
// Decoding uses libpng's simplified API, which reports errors through its own structure. Encoding goes
// through the full API, because the simplified one cannot set the compression level and learns the size of
// its memory output only by compressing the picture twice; here the file is compressed once, straight into a
// growing buffer, and libpng's error jump lands in a function that holds nothing needing a destructor.
#include "platform/engine/data/Image.h"

#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/engine/base/Log.h"
#include "platform/engine/data/FileUtils.h"

namespace eng {
namespace {

// The 64-bit parameters take libpng's unsigned 32-bit sizes unchanged, and the sides are bounded
// before they are multiplied. Each decoder calls this before it allocates pixels, so a tiny file
// that claims a huge picture costs no memory.
bool sizeAllowed(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= Image::kMaxDimension && height <= Image::kMaxDimension &&
           width * height <= Image::kMaxPixels;
}

// Owns one TurboJPEG handle, so every early return destroys it. A null handle from a failed init
// is allowed; copying is off because two owners would destroy the handle twice.
struct TjHandle {
    tjhandle handle;
    explicit TjHandle(tjhandle h) : handle(h) {}
    ~TjHandle() {
        if (handle) tjDestroy(handle);
    }
    TjHandle(const TjHandle&) = delete;
    TjHandle& operator=(const TjHandle&) = delete;
};

bool endsWithIgnoreCase(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    // The length check above keeps the start of the comparison inside the string. The casts matter
    // because tolower is undefined for negative char values.
    return std::equal(suffix.begin(), suffix.end(), s.end() - suffix.size(),
                      [](char a, char b) { return std::tolower(uint8_t(a)) == std::tolower(uint8_t(b)); });
}

// Serves as both the output and the error pointer of libpng. The message is a fixed array, so
// recording an error allocates nothing before the jump.
struct PngSink {
    std::vector<uint8_t>* out;
    char message[128];
};

void appendPng(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    sink->out->insert(sink->out->end(), data, data + length);
}

// libpng requires that an error handler does not return, so this jumps back to the setjmp in
// writePng. Longer messages are cut to 127 characters plus the terminator.
void recordPngError(png_structp png, png_const_charp message) {
    auto* sink = static_cast<PngSink*>(png_get_error_ptr(png));
    std::snprintf(sink->message, sizeof sink->message, "%s", message);
    png_longjmp(png, 1);
}

// RGBA rows in, a PNG in `sink.out`; false with `sink.message` set on failure. Without alpha the fourth byte
// of each pixel is dropped by libpng as it writes, so no RGB copy is made.
bool writePng(const uint8_t* pixels, int width, int height, bool withAlpha, PngCompression compression,
              PngSink& sink) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, recordPngError, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp returns 0 when first passed; after a libpng error control comes back here with 1, and
    // both structures are freed. png and info are set before this point and not changed until the
    // final destroy, so their values still hold after the jump.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &sink, appendPng, nullptr);
    if (compression == PngCompression::Fast) {
        // Screens are flat fills and gradients: the cheapest useful filter and zlib's fastest level keep a
        // screen-sized save inside a frame at a modest cost in size.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
        png_set_compression_level(png, 1);
    }
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    // The header already promises three bytes per pixel while the rows hold four. The filler
    // setting tells libpng that the extra byte follows the colour, so it is skipped as each row is
    // written.
    if (!withAlpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
    const size_t stride = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(pixels + size_t(y) * stride));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

// Each size check comes before the bytes are touched, so empty or very short input gives Unknown
// without a read past its end.
Image::Format Image::detectFormat(const uint8_t* data, size_t size) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= 8 && std::memcmp(data, kPng, 8) == 0) return Format::Png;
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return Format::Jpeg;
    return Format::Unknown;
}

// Empties the image before logging, so a failed load does not leave the previous picture behind.
// It returns false so that callers can report and leave in one statement.
bool Image::fail(std::string_view sourceName, std::string_view what) {
    *this = Image();
    logFormat(LogLevel::Warn, kEngineTag, "%.*s: %.*s", int(sourceName.size()), sourceName.data(),
              int(what.size()), what.data());
    return false;
}

// The decoders do not set premultiplied_ themselves; they rely on this reset, and premultiplyAlpha
// then reads the flag to decide whether there is work to do.
bool Image::initWithData(const uint8_t* data, size_t size, bool premultiply, std::string_view sourceName) {
    *this = Image();
    bool ok = false;
    switch (detectFormat(data, size)) {
        case Format::Png:
            ok = decodePng(data, size, sourceName);
            break;
        case Format::Jpeg:
            ok = decodeJpeg(data, size, sourceName);
            break;
        case Format::Unknown:
            return fail(sourceName, "not a PNG or JPEG image");
    }
    if (ok && premultiply) premultiplyAlpha();
    return ok;
}

bool Image::initWithFile(std::string_view name, bool premultiply) {
    auto bytes = FileUtils::getInstance().getDataFromFile(name);
    // The file layer has already logged the reason, so the image is only emptied here.
    if (!bytes) {
        *this = Image();
        return false;
    }
    return initWithData(bytes->data(), bytes->size(), premultiply, name);
}

// The buffer must hold exactly four bytes per pixel, 16 for a 2x2 picture. Checking the sides
// first keeps negative values out of the unsigned product. Alpha is taken as present without
// looking at the pixels.
bool Image::initWithRgba(std::vector<uint8_t> pixels, int width, int height, bool premultiplied) {
    if (!sizeAllowed(width, height) || pixels.size() != size_t(width) * size_t(height) * 4) {
        return fail("<rgba>", "pixel buffer does not match its size");
    }
    width_ = width;
    height_ = height;
    hasAlpha_ = true;
    premultiplied_ = premultiplied;
    pixels_ = std::move(pixels);
    return true;
}

bool Image::decodePng(const uint8_t* data, size_t size, std::string_view sourceName) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    // This step reads only the header, which lets the size be judged before the pixel buffer is
    // allocated.
    if (!png_image_begin_read_from_memory(&png, data, size)) {
        return fail(sourceName, std::string("cannot decode PNG: ") + png.message);
    }
    if (!sizeAllowed(png.width, png.height)) {
        // libpng frees its state itself when a read fails or finishes; leaving between the two
        // steps means it must be freed by hand.
        png_image_free(&png);
        return fail(sourceName,
                    "PNG too large: " + std::to_string(png.width) + "x" + std::to_string(png.height));
    }
    // The file's own alpha flag has to be read before the next line overwrites the format with the
    // one wanted for output.
    bool alpha = png.format & PNG_FORMAT_FLAG_ALPHA;
    png.format = PNG_FORMAT_RGBA;
    // PNG_IMAGE_SIZE depends on the format just set: at four bytes per pixel a 10x5 picture takes
    // 200 bytes.
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
    // A row stride of 0 means tightly packed rows, the layout the rest of the class expects. No
    // background colour is needed because alpha is kept.
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        return fail(sourceName, std::string("cannot decode PNG: ") + png.message);
    }
    width_ = int(png.width);
    height_ = int(png.height);
    hasAlpha_ = alpha;
    pixels_ = std::move(pixels);
    return true;
}

bool Image::decodeJpeg(const uint8_t* data, size_t size, std::string_view sourceName) {
    TjHandle tj(tjInitDecompress());
    if (!tj.handle) return fail(sourceName, "cannot start the JPEG decoder");
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(tj.handle, data, size, &width, &height, &subsampling, &colorspace)) {
        return fail(sourceName, std::string("cannot decode JPEG: ") + tjGetErrorStr2(tj.handle));
    }
    if (!sizeAllowed(width, height)) {
        return fail(sourceName, "JPEG too large: " + std::to_string(width) + "x" + std::to_string(height));
    }
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    // The pitch of 0 stands for width times four, so rows are packed as in the PNG path. JPEG has
    // no alpha, and TurboJPEG fills the fourth byte with 255.
    if (tjDecompress2(tj.handle, data, size, pixels.data(), width, 0, height, TJPF_RGBA, 0) != 0) {
        // A warning (say, a file cut short) still leaves a whole picture, grey where data was missing.
        if (tjGetErrorCode(tj.handle) != TJERR_WARNING) {
            return fail(sourceName, std::string("cannot decode JPEG: ") + tjGetErrorStr2(tj.handle));
        }
        logFormat(LogLevel::Warn, kEngineTag, "%.*s: JPEG decoded with a warning: %s", int(sourceName.size()),
                  sourceName.data(), tjGetErrorStr2(tj.handle));
    }
    width_ = width;
    height_ = height;
    hasAlpha_ = false;
    pixels_ = std::move(pixels);
    return true;
}

void Image::premultiplyAlpha() {
    // Multiplying twice would darken translucent pixels, so a second call does nothing.
    if (premultiplied_) return;
    for (size_t i = 0; i + 3 < pixels_.size(); i += 4) {
        unsigned a = pixels_[i + 3];
        // Adding 127 rounds to the nearest value: colour 200 at alpha 130 gives 26127 / 255 = 102,
        // where plain division would give 101. Alpha 255 leaves the colour unchanged and alpha 0
        // gives 0.
        for (size_t c = 0; c < 3; ++c)
            pixels_[i + c] = uint8_t((pixels_[i + c] * a + 127) / 255);
    }
    premultiplied_ = true;
}

std::optional<std::vector<uint8_t>> Image::encodePng(bool withAlpha, PngCompression compression) const {
    if (empty()) {
        logWrite(LogLevel::Warn, kEngineTag, "encodePng: the image is empty");
        return std::nullopt;
    }
    std::vector<uint8_t> out;
    // Room for a typical result up front, so the buffer seldom grows while zlib writes.
    out.reserve(pixels_.size() / 8 + 1024);
    // The preset text is what gets logged when libpng returns null without calling the error
    // handler; otherwise recordPngError replaces it.
    PngSink sink{&out, "out of memory"};
    if (!writePng(pixels_.data(), width_, height_, withAlpha, compression, sink)) {
        logFormat(LogLevel::Warn, kEngineTag, "encodePng: %s", sink.message);
        return std::nullopt;
    }
    return out;
}

// The alpha byte is ignored, as JPEG cannot store it. Quality is clamped, so 0 becomes 1 and 150
// becomes 100.
std::optional<std::vector<uint8_t>> Image::encodeJpeg(int quality) const {
    if (empty()) {
        logWrite(LogLevel::Warn, kEngineTag, "encodeJpeg: the image is empty");
        return std::nullopt;
    }
    TjHandle tj(tjInitCompress());
    // Starting from null lets TurboJPEG allocate the output itself. That memory must go back
    // through tjFree, which accepts null, so the failure path can call it regardless.
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    if (!tj.handle || tjCompress2(tj.handle, pixels_.data(), width_, 0, height_, TJPF_RGBA, &jpeg, &size,
                                  TJSAMP_420, std::clamp(quality, 1, 100), 0) != 0) {
        logFormat(LogLevel::Warn, kEngineTag, "encodeJpeg: %s", tjGetErrorStr2(tj.handle));
        tjFree(jpeg);
        return std::nullopt;
    }
    std::vector<uint8_t> out(jpeg, jpeg + size);
    tjFree(jpeg);
    return out;
}

// The extension alone picks the format, in any letter case, so "photo.JPG" is a JPEG. The alpha
// and compression arguments affect PNG only; JPEG is written at the default quality.
bool Image::saveToFile(std::string_view fullPath, bool withAlpha, PngCompression compression) const {
    std::optional<std::vector<uint8_t>> bytes;
    if (endsWithIgnoreCase(fullPath, ".png")) {
        bytes = encodePng(withAlpha, compression);
    } else if (endsWithIgnoreCase(fullPath, ".jpg") || endsWithIgnoreCase(fullPath, ".jpeg")) {
        bytes = encodeJpeg();
    } else {
        logFormat(LogLevel::Warn, kEngineTag, "saveToFile: %.*s: unknown image type", int(fullPath.size()),
                  fullPath.data());
        return false;
    }
    // If encoding failed, the target is not opened, so a file already there keeps its contents.
    return bytes && FileUtils::getInstance().writeDataToFile(*bytes, fullPath);
}

}  // namespace eng
