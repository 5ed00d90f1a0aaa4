// Screen captures: a node rendered into a picture kept as the last capture, saved to files or the photo
// album.
#include <algorithm>
#include <memory>

#include "kit/TQLog.h"
#include "kit/TQUtils.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/data/Image.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Node.h"

// Draws a node into an off-screen target and keeps the picture as the last capture, or remembers
// an image file in that role. For the drawing, the node is moved and scaled so that the wanted
// rectangle fills the target, then put back as it was. The save methods work on whichever source
// is current, and each new capture first releases the one before it, along with its cached
// texture. The static flags describe the capture to code that runs during the drawing.
bool TQUtils::s_isCaptureScreen = false;
bool TQUtils::s_isCaptureScreenFrameSize = false;
eng::Vec2 TQUtils::s_isCaptureScreenOffset;

namespace {

constexpr const char* kCaptureKey = "_K_TQ_SC";

// At most one of the two is set: a rendered capture fills `image`, a capture from a file fills
// `file`, and both start by releasing the other.
struct LastCapture {
    std::unique_ptr<eng::Image> image;
    std::string file;
};

LastCapture& last() {
    static LastCapture capture;
    return capture;
}

// Straight alpha from premultiplied, on a copy: the kept picture must stay as captured for later saves.
eng::Image unblended(const eng::Image& image) {
    std::vector<uint8_t> pixels = image.pixels();
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        unsigned a = pixels[i + 3];
        // Dividing by alpha restores the colour: 64 at alpha 128 becomes 64 * 255 / 128 = 127. A
        // colour above its alpha would overflow the byte, so 200 at alpha 100 is capped from 510
        // to 255; zero alpha gives black instead of a division by zero.
        for (size_t c = 0; c < 3; ++c)
            pixels[i + c] = a == 0 ? 0 : uint8_t(std::min(255u, pixels[i + c] * 255u / a));
    }
    eng::Image out;
    out.initWithRgba(std::move(pixels), image.width(), image.height(), false);
    return out;
}

}  // namespace

eng::Texture2D* TQUtils::captureScreen(eng::Node* node, bool frameSize) {
    return captureScreen(node, {}, frameSize);
}

eng::Texture2D* TQUtils::captureScreen(eng::Node* node, eng::Rect rect, bool frameSize) {
    if (!node) return nullptr;
    eng::Director& director = eng::Director::getInstance();
    // Only the width is tested. A zero width replaces the whole rectangle, origin included, while
    // a zero height goes on to the size check below.
    if (rect.size.width == 0) rect = {director.getVisibleOrigin(), director.getVisibleSize()};
    float scaleX = node->getScaleX(), scaleY = node->getScaleY();
    eng::Vec2 position = node->getPosition(), anchor = node->getAnchorPoint();
    // Moves the rectangle's corner to the picture's origin: a rectangle at (100, 50) puts the node
    // at (-100, -50).
    eng::Vec2 shift = -rect.origin;
    if (frameSize) {
        // Size, node scale and shift must grow by the same factors to keep the framing. At a
        // factor of 2, a 300 x 200 area at (100, 50) becomes 600 x 400 with a shift of (-200,
        // -100).
        float sx = director.getScaleX(), sy = director.getScaleY();
        rect.size = {rect.size.width * sx, rect.size.height * sy};
        node->setScale(scaleX * sx, scaleY * sy);
        shift = {-rect.origin.x * sx, -rect.origin.y * sy};
    }
    // Fractions are cut off, so a width of 0.9 becomes 0 and is refused below.
    int width = int(rect.size.width), height = int(rect.size.height);
    auto restore = [&] {
        node->setAnchorPoint(anchor);
        node->setPosition(position);
        node->setScale(scaleX, scaleY);
    };
    if (width < 1 || height < 1) {
        // No picture can have that size; the previous capture stays.
        restore();
        TQ_LOG("nothing to capture in a %d x %d area", width, height);
        return nullptr;
    }
    // With the anchor at the node's own corner, the position alone decides where its content
    // lands.
    node->setAnchorPoint({0, 0});
    node->setPosition(shift);
    eng::RefPtr<eng::RenderTexture> target(eng::RenderTexture::create(width, height));
    // These must be set after the move and before the drawing: the offset is read from the node's
    // shifted position, and the drawing code needs it.
    s_isCaptureScreen = true;
    s_isCaptureScreenFrameSize = frameSize;
    s_isCaptureScreenOffset = node->getPosition();
    target->beginWithClear(0, 0, 0, 0);
    target->drawNode(node);
    target->end();
    auto image = std::make_unique<eng::Image>(target->newImage());
    restore();
    // The old capture goes only now, so a refused size keeps it, while an empty picture below
    // leaves no capture at all. This also frees the cache key for the new texture.
    releaseLastScreenShot();
    s_isCaptureScreen = false;
    if (image->empty()) return nullptr;
    // The texture is made while `image` still owns the picture; the next line hands it over.
    eng::Texture2D* texture = eng::TextureCache::getInstance().addImage(*image, kCaptureKey);
    last().image = std::move(image);
    return texture;
}

eng::Texture2D* TQUtils::captureScreenFromFile(const std::string& file) {
    // Releasing comes before loading: if the same file is captured twice, releasing afterwards
    // would remove the texture just loaded.
    releaseLastScreenShot();
    eng::Texture2D* texture = eng::TextureCache::getInstance().addImage(file);
    last().file = file;
    return texture;
}

void TQUtils::releaseLastScreenShot() {
    LastCapture& capture = last();
    capture.image.reset();
    eng::TextureCache& cache = eng::TextureCache::getInstance();
    cache.removeTextureForKey(kCaptureKey);
    if (!capture.file.empty()) {
        // The texture of a file is removed under its full path, so the stored name is resolved
        // first.
        cache.removeTextureForKey(eng::FileUtils::getInstance().fullPathForFilename(capture.file));
        capture.file.clear();
    }
}

const eng::Image* TQUtils::getLastScreenShotImage() {
    return last().image.get();
}

bool TQUtils::saveLastScreenShot(const std::string& path, bool toRGB, bool unblend) {
    LastCapture& capture = last();
    if (capture.image) {
        // The player waits on this save in the middle of play, so it takes the fast compression.
        constexpr auto fast = eng::PngCompression::Fast;
        bool saved = unblend ? unblended(*capture.image).saveToFile(path, !toRGB, fast)
                             : capture.image->saveToFile(path, !toRGB, fast);
        if (!saved) TQ_LOG("could not save the capture to %s", path.c_str());
        return saved;
    }
    if (!capture.file.empty()) {
        // Dropping alpha from a PNG means decoding and writing it again. Other files are copied
        // byte for byte, and `unblend` plays no part for a file.
        if (toRGB && endWith(capture.file, ".png")) {
            eng::Image image;
            return image.initWithFile(capture.file) &&
                   image.saveToFile(path, false, eng::PngCompression::Fast);
        }
        std::string full = eng::FileUtils::getInstance().fullPathForFilename(capture.file);
        return !full.empty() && copyFile(full, path);
    }
    return false;
}

std::string TQUtils::saveLastScreenShot(bool toRGB, bool unblend) {
    std::string folder = getTemporaryFolderPath();
    // Without a temporary folder from the platform, the game's own folder serves, never the working
    // directory.
    if (folder.empty()) folder = getWritableFolderPath("");
    // The folder must already end in a slash, since none is added. The name is fixed, so a later
    // save with the same extension overwrites this one.
    std::string path = folder + "screenshot" + (toRGB ? ".jpg" : ".png");
    return saveLastScreenShot(path, toRGB, unblend) ? path : "";
}

void TQUtils::saveLastScreenShotToSystemAlbum(const std::string& albumName, bool toRGB, bool unblend) {
    std::string folder = callaction_retstr(device::BridgeAction::AlbumFolder, albumName.c_str());
    std::string path;
    if (folder.empty()) {
        // An empty answer would put the picture at the root of the file system.
        TQ_LOG("no album folder for %s; the picture is not saved", albumName.c_str());
    } else {
        if (folder.back() != '/') folder += '/';
        std::string name = albumName;
        // Slashes are taken out so the album name cannot add a folder level: "Pets/Cats" gives a
        // file name starting with "PetsCats", followed by the time.
        std::erase(name, '/');
        path = folder + name + getSystemYMDHMS() + (toRGB ? ".jpg" : ".png");
        if (!saveLastScreenShot(path, toRGB, unblend))
            TQ_LOG("could not save the picture to %s", path.c_str());
    }
    // The platform hears of the save either way, as it always has.
    callaction_void(device::BridgeAction::PictureSaved, path.c_str());
    // Sent last, after the path, which is empty when there was no album folder.
    callaction_void(device::BridgeAction::AlbumSaveDone, "");
}
