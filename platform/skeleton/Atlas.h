// Texture atlases in the skeleton tool's text format: pages (one image each) cut into named regions.
//
// The text is a list of pages separated by empty lines. A page starts with its image name and a few "key:
// value" lines (size, format, filter, repeat); then come its regions, each a name followed by indented "key:
// value" lines (rotate, xy, size, orig, offset, index; split, pad and later keys are tolerated). Numbers may
// be negative or carry decimals; pixel positions and sizes are truncated to integers, orig and offset keep
// their fractions because a negative orig height is how a picture is flipped upside down.
//
// Page textures come from the hooks the owner supplies, never from this library. The load hook may answer no
// texture (a worker thread must not create one); the page then asks once more the first time it is drawn,
// which happens on the main thread, and after that only when loadTextures() is called, so a missing picture
// is not looked for every frame. The size the hook reports wins over the page's "size:" line, and region
// texture coordinates follow it.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace skel {

class AtlasPage;

enum class TextureFilter {
    Nearest,
    Linear,
    MipMap,
    MipMapNearestNearest,
    MipMapLinearNearest,
    MipMapNearestLinear,
    MipMapLinearLinear
};
enum class TextureWrap { ClampToEdge, Repeat };

// What the load hook hands back: an opaque texture (an engine object the hooks own) and its size in pixels.
struct PageTexture {
    void* handle = nullptr;
    int width = 0;
    int height = 0;
};

struct TextureHooks {
    std::function<PageTexture(const AtlasPage& page)> load;
    std::function<void(void* handle)> release;
    // Whether the page images hold premultiplied pixels, for pages that do not say ("pma:" lines exist only
    // in the later atlas syntax; the owner of a 3.8 atlas has to know how its pages were packed).
    bool premultipliedAlpha = false;
};

class AtlasPage {
public:
    std::string name;  // as written in the atlas
    std::string path;  // the atlas file's folder joined with the name
    std::string format = "RGBA8888";
    TextureFilter minFilter = TextureFilter::Nearest;
    TextureFilter magFilter = TextureFilter::Nearest;
    TextureWrap wrapU = TextureWrap::ClampToEdge;
    TextureWrap wrapV = TextureWrap::ClampToEdge;
    bool premultipliedAlpha = false;  // the image's pixels are premultiplied

    int width() const { return width_; }
    int height() const { return height_; }
    // The page texture; on the first use of a page that has none, the hook is asked again. Main thread.
    void* texture() const;
    bool hasTexture() const { return texture_ != nullptr; }

private:
    friend class Atlas;
    friend class AtlasReader;
    class Atlas* atlas_ = nullptr;
    int width_ = 0, height_ = 0;
    mutable void* texture_ = nullptr;
    mutable bool askedOnUse_ = false;
};

struct AtlasRegion {
    const AtlasPage* page = nullptr;
    std::string name;
    int x = 0, y = 0;                // top-left corner on the page, pixels, y down
    int width = 0, height = 0;       // the picture as drawn (before any rotation on the page)
    float offsetX = 0, offsetY = 0;  // whitespace stripped at the left and bottom
    float originalWidth = 0, originalHeight = 0;
    bool rotate =
        false;  // stored turned a quarter turn counter-clockwise on the page (as the page is viewed)
    int index = -1;
    float u = 0, v = 0, u2 = 0, v2 = 0;  // the rectangle on the page in texture coordinates (v down)
};

class Atlas {
public:
    // Null (and `error` filled, a log line written) when the text cannot be read. `folder` prefixes page
    // paths.
    static std::unique_ptr<Atlas> parse(std::string_view text, std::string_view folder,
                                        TextureHooks hooks = {}, std::string* error = nullptr);
    // Reads the file through the file layer; page paths are taken relative to the file's folder.
    static std::unique_ptr<Atlas> loadFile(std::string_view file, TextureHooks hooks = {},
                                           std::string* error = nullptr);
    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    const std::vector<std::unique_ptr<AtlasPage>>& pages() const { return pages_; }
    const std::vector<std::unique_ptr<AtlasRegion>>& regions() const { return regions_; }
    // The first region of that name, or null.
    const AtlasRegion* findRegion(std::string_view name) const;

    // Asks the hook again for every page that has no texture yet. Main thread.
    void loadTextures();
    // Atlases alive in the process, so owners can check that replaced atlases are freed.
    static int liveCount() { return live_.load(); }

private:
    friend class AtlasPage;
    Atlas() { ++live_; }
    bool loadTexture(AtlasPage& page);
    void updateTextureCoordinates(const AtlasPage& page);

    TextureHooks hooks_;
    std::vector<std::unique_ptr<AtlasPage>> pages_;
    std::vector<std::unique_ptr<AtlasRegion>> regions_;
    std::unordered_map<std::string_view, const AtlasRegion*> byName_;
    static std::atomic<int> live_;
};

}  // namespace skel
