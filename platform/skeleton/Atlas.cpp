// Reading the atlas text: a line-by-line state machine over pages and their regions.
#include "platform/skeleton/Atlas.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/engine/data/FileUtils.h"
#include "platform/skeleton/Diagnostics.h"

namespace skel {

// Reads atlas text into pages and regions, then ties the pages to textures through the caller's
// hooks. Atlas::parse runs an AtlasReader over the text, stores the hooks, links each page back to
// the atlas and tries to load its texture; loadFile adds the reading of the file and finds its
// folder. Pixel rectangles become texture coordinates in updateTextureCoordinates, which runs
// again when a texture loads, because the loaded size may replace the written one. A page still
// without a texture can get it later, from loadTextures or on use through AtlasPage::texture.
std::atomic<int> Atlas::live_{0};

namespace {

// The result is a view into the same text. The casts matter: std::isspace is undefined for
// negative char values other than EOF.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Splits "a, b, c" into numbers; false when a part is not a finite number.
bool parseNumbers(std::string_view value, std::vector<float>& out) {
    out.clear();
    while (true) {
        size_t comma = value.find(',');
        std::string_view part = trim(value.substr(0, comma));
        // std::from_chars does not accept a leading plus sign, so it is removed first.
        if (!part.empty() && part.front() == '+') part.remove_prefix(1);
        float number = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), number);
        // The whole part must be used up: "12px" fails because parsing stops after 12, and "1,,2"
        // or a trailing comma fails on the empty part. On failure out may hold the numbers before
        // the bad one.
        if (part.empty() || ec != std::errc() || end != part.data() + part.size() || !std::isfinite(number)) {
            return false;
        }
        out.push_back(number);
        if (comma == std::string_view::npos) return true;
        value.remove_prefix(comma + 1);
    }
}

// Pixel values are whole numbers; larger ones than any texture can have are clamped rather than overflowed.
int toPixels(float v) {
    return int(std::clamp(v, -1e8f, 1e8f));
}

bool parseFilter(std::string_view name, TextureFilter& out) {
    static constexpr std::pair<std::string_view, TextureFilter> kNames[] = {
        {"Nearest", TextureFilter::Nearest},
        {"Linear", TextureFilter::Linear},
        {"MipMap", TextureFilter::MipMap},
        {"MipMapNearestNearest", TextureFilter::MipMapNearestNearest},
        {"MipMapLinearNearest", TextureFilter::MipMapLinearNearest},
        {"MipMapNearestLinear", TextureFilter::MipMapNearestLinear},
        {"MipMapLinearLinear", TextureFilter::MipMapLinearLinear},
    };
    for (const auto& [text, filter] : kNames) {
        if (equalsIgnoreCase(trim(name), text)) {
            out = filter;
            return true;
        }
    }
    return false;
}

// out is left untouched when the text is neither word, which lets readRegionKey try the value as a
// number next.
bool parseBool(std::string_view value, bool& out) {
    if (equalsIgnoreCase(value, "true")) return out = true, true;
    if (equalsIgnoreCase(value, "false")) return out = false, true;
    return false;
}

}  // namespace

// The pointers page_ and region_ are the state of the reading. With page_ null the next non-empty
// line names a page; with region_ null a key belongs to the page, otherwise to that region. New
// objects go straight into the caller's vectors, so a failed read leaves there what it had built.
class AtlasReader {
public:
    AtlasReader(std::vector<std::unique_ptr<AtlasPage>>& pages,
                std::vector<std::unique_ptr<AtlasRegion>>& regions, std::string_view folder,
                bool premultipliedAlpha)
        : pages_(pages), regions_(regions), folder_(folder), premultipliedAlpha_(premultipliedAlpha) {}

    // Empty on success, else the reason with its line number.
    std::string read(std::string_view text) {
        // A UTF-8 byte order mark would otherwise become part of the first page's name.
        if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
        int lineNumber = 0;
        while (!text.empty()) {
            size_t eol = text.find('\n');
            std::string_view line = text.substr(0, eol);
            text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
            ++lineNumber;
            if (!readLine(trim(line))) {
                return "atlas line " + std::to_string(lineNumber) + ": " + problem_ + " in '" +
                       std::string(trim(line)) + "'";
            }
        }
        // No line follows the last region to close it, so its original size is settled here.
        finishRegion();
        if (pages_.empty()) return "atlas has no pages";
        return {};
    }

private:
    bool readLine(std::string_view line) {
        // A blank line ends the page, so the next line with text is a page name even if it holds a
        // colon.
        if (line.empty()) {
            finishRegion();
            page_ = nullptr;
            return true;
        }
        if (!page_) {
            auto page = std::make_unique<AtlasPage>();
            page->name = std::string(line);
            page->premultipliedAlpha = premultipliedAlpha_;
            // Folder "ui" and folder "ui/" both give "ui/hero.png" for a page named hero.png.
            page->path = folder_.empty()         ? page->name
                         : folder_.back() == '/' ? std::string(folder_) + page->name
                                                 : std::string(folder_) + "/" + page->name;
            page_ = page.get();
            pages_.push_back(std::move(page));
            return true;
        }
        // Inside a page the colon alone tells a key from a region name. Page keys have to come
        // before the first region, since readRegionKey gets the keys after it.
        size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            finishRegion();
            auto region = std::make_unique<AtlasRegion>();
            region->page = page_;
            region->name = std::string(line);
            region_ = region.get();
            regions_.push_back(std::move(region));
            return true;
        }
        std::string_view key = trim(line.substr(0, colon));
        std::string_view value = trim(line.substr(colon + 1));
        return region_ ? readRegionKey(key, value) : readPageKey(key, value);
    }

    bool readPageKey(std::string_view key, std::string_view value) {
        if (equalsIgnoreCase(key, "size")) {
            if (!numbers(value, 2)) return false;
            page_->width_ = toPixels(numbers_[0]);
            page_->height_ = toPixels(numbers_[1]);
        } else if (equalsIgnoreCase(key, "format")) {
            page_->format = std::string(value);
        } else if (equalsIgnoreCase(key, "filter")) {
            size_t comma = value.find(',');
            // One name sets both filters; "Linear, Nearest" makes Linear the minifying and Nearest
            // the magnifying one.
            std::string_view mag = comma == std::string_view::npos ? value : value.substr(comma + 1);
            if (!parseFilter(value.substr(0, comma), page_->minFilter) ||
                !parseFilter(mag, page_->magFilter)) {
                problem_ = "unknown filter";
                return false;
            }
        } else if (equalsIgnoreCase(key, "repeat")) {
            bool none = equalsIgnoreCase(value, "none");
            bool x = equalsIgnoreCase(value, "x") || equalsIgnoreCase(value, "xy");
            bool y = equalsIgnoreCase(value, "y") || equalsIgnoreCase(value, "xy");
            if (!none && !x && !y) {
                problem_ = "unknown repeat";
                return false;
            }
            // "x" repeats along u and clamps along v, "xy" repeats both ways, and "none" clamps
            // both.
            page_->wrapU = x ? TextureWrap::Repeat : TextureWrap::ClampToEdge;
            page_->wrapV = y ? TextureWrap::Repeat : TextureWrap::ClampToEdge;
        } else if (equalsIgnoreCase(key, "pma")) {
            if (!parseBool(value, page_->premultipliedAlpha)) {
                problem_ = "bad flag";
                return false;
            }
        }
        // Other page keys (scale, ...) do not change how regions are drawn here.
        return true;
    }

    bool readRegionKey(std::string_view key, std::string_view value) {
        AtlasRegion& r = *region_;
        if (equalsIgnoreCase(key, "rotate")) {
            // Accepts true, false, 0 and 90, where 90 means the same as true; 180 or 270 stops the
            // reading with an error.
            if (parseBool(value, r.rotate)) return true;
            if (!numbers(value, 1) || (numbers_[0] != 0 && numbers_[0] != 90)) {
                problem_ = "unsupported rotation";
                return false;
            }
            r.rotate = numbers_[0] == 90;
        } else if (equalsIgnoreCase(key, "xy")) {
            if (!numbers(value, 2)) return false;
            r.x = toPixels(numbers_[0]), r.y = toPixels(numbers_[1]);
        } else if (equalsIgnoreCase(key, "size")) {
            if (!numbers(value, 2)) return false;
            r.width = toPixels(numbers_[0]), r.height = toPixels(numbers_[1]);
        } else if (equalsIgnoreCase(key, "bounds")) {
            if (!numbers(value, 4)) return false;
            r.x = toPixels(numbers_[0]), r.y = toPixels(numbers_[1]);
            r.width = toPixels(numbers_[2]), r.height = toPixels(numbers_[3]);
        } else if (equalsIgnoreCase(key, "orig")) {
            if (!numbers(value, 2)) return false;
            r.originalWidth = numbers_[0], r.originalHeight = numbers_[1];
            hasOriginal_ = true;
        } else if (equalsIgnoreCase(key, "offset")) {
            if (!numbers(value, 2)) return false;
            r.offsetX = numbers_[0], r.offsetY = numbers_[1];
        } else if (equalsIgnoreCase(key, "offsets")) {
            if (!numbers(value, 4)) return false;
            // "offsets: 2, 3, 64, 80" sets the offset to 2, 3 and the original size to 64 by 80.
            r.offsetX = numbers_[0], r.offsetY = numbers_[1];
            r.originalWidth = numbers_[2], r.originalHeight = numbers_[3];
            hasOriginal_ = true;
        } else if (equalsIgnoreCase(key, "index")) {
            if (!numbers(value, 1)) return false;
            r.index = toPixels(numbers_[0]);
        }
        // split and pad describe nine-slice stretching, which skeleton attachments never use.
        return true;
    }

    // Leaves the values in numbers_, which the next call overwrites, and sets problem_ on failure
    // so that callers can simply return false.
    bool numbers(std::string_view value, size_t count) {
        if (parseNumbers(value, numbers_) && numbers_.size() == count) return true;
        problem_ = "expected " + std::to_string(count) + (count == 1 ? " number" : " numbers");
        return false;
    }

    // A region without orig or offsets takes its packed size as its original size. This waits
    // until the region ends, because its keys may come in any order.
    void finishRegion() {
        if (region_ && !hasOriginal_) {
            region_->originalWidth = float(region_->width);
            region_->originalHeight = float(region_->height);
        }
        region_ = nullptr;
        hasOriginal_ = false;
    }

    std::vector<std::unique_ptr<AtlasPage>>& pages_;
    std::vector<std::unique_ptr<AtlasRegion>>& regions_;
    std::string_view folder_;
    AtlasPage* page_ = nullptr;
    bool premultipliedAlpha_;
    AtlasRegion* region_ = nullptr;
    bool hasOriginal_ = false;
    std::vector<float> numbers_;
    std::string problem_;
};

void* AtlasPage::texture() const {
    // askedOnUse_ is set before the hook runs, so a failed load is tried only once from here, and
    // a hook that asks for the texture itself does not recurse without end.
    if (!texture_ && !askedOnUse_ && atlas_) {
        askedOnUse_ = true;
        atlas_->loadTexture(const_cast<AtlasPage&>(*this));
    }
    return texture_;
}

std::unique_ptr<Atlas> Atlas::parse(std::string_view text, std::string_view folder, TextureHooks hooks,
                                    std::string* error) {
    std::unique_ptr<Atlas> atlas(new Atlas());
    // The reader must take premultipliedAlpha before the hooks are moved into the atlas below.
    std::string problem =
        AtlasReader(atlas->pages_, atlas->regions_, folder, hooks.premultipliedAlpha).read(text);
    if (!problem.empty()) {
        reportError(error, problem);
        return nullptr;
    }
    atlas->hooks_ = std::move(hooks);
    for (auto& page : atlas->pages_) {
        // The link is set before the load hook sees the page. It is a plain pointer, valid for as
        // long as the atlas lives, since the atlas stays at one heap address.
        page->atlas_ = atlas.get();
        // A successful loadTexture computes the coordinates itself; otherwise they come from the
        // size written in the text.
        if (!atlas->hooks_.load || !atlas->loadTexture(*page)) atlas->updateTextureCoordinates(*page);
    }
    for (const auto& region : atlas->regions_)
        atlas->byName_.emplace(region->name, region.get());
    return atlas;
}

std::unique_ptr<Atlas> Atlas::loadFile(std::string_view file, TextureHooks hooks, std::string* error) {
    auto bytes = eng::FileUtils::getInstance().getDataFromFile(file);
    if (!bytes) {
        reportError(error, "cannot read atlas file " + std::string(file));
        return nullptr;
    }
    // "ui/hero.atlas" gives the folder "ui"; a name without a slash gives an empty one, and page
    // paths are then the bare page names.
    size_t slash = file.rfind('/');
    std::string_view folder = slash == std::string_view::npos ? std::string_view() : file.substr(0, slash);
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    std::string problem;
    auto atlas = parse(text, folder, std::move(hooks), &problem);
    if (!atlas) reportError(error, std::string(file) + ": " + problem);
    return atlas;
}

Atlas::~Atlas() {
    for (auto& page : pages_) {
        if (page->texture_ && hooks_.release) hooks_.release(page->texture_);
    }
    --live_;
}

const AtlasRegion* Atlas::findRegion(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

// Unlike AtlasPage::texture this ignores askedOnUse_, so each call tries again the pages whose
// load failed.
void Atlas::loadTextures() {
    for (auto& page : pages_) {
        if (!page->texture_) loadTexture(*page);
    }
}

bool Atlas::loadTexture(AtlasPage& page) {
    if (!hooks_.load) return false;
    PageTexture texture = hooks_.load(page);
    // A null handle counts as failure and leaves the page's size and coordinates to the caller.
    if (!texture.handle) return false;
    page.texture_ = texture.handle;
    // When the hook reports no size, the one from the atlas text stays in use.
    if (texture.width > 0 && texture.height > 0) {
        page.width_ = texture.width;
        page.height_ = texture.height;
    }
    updateTextureCoordinates(page);
    return true;
}

void Atlas::updateTextureCoordinates(const AtlasPage& page) {
    float w = float(page.width_), h = float(page.height_);
    for (auto& r : regions_) {
        if (r->page != &page) continue;
        // Without a page size there is nothing to divide by, so the region gets zeros until a load
        // supplies one.
        if (w <= 0 || h <= 0) {
            r->u = r->v = r->u2 = r->v2 = 0;
            continue;
        }
        // A rotated picture lies on its side, so it spans its height across the page and its width down it.
        float spanX = float(r->rotate ? r->height : r->width),
              spanY = float(r->rotate ? r->width : r->height);
        // On a 256 by 128 page, a rotated 40 by 20 region at 64, 32 spans 20 across and 40 down: u
        // and v are 0.25, u2 is 84 / 256 = 0.328 and v2 is 72 / 128 = 0.5625.
        r->u = float(r->x) / w;
        r->v = float(r->y) / h;
        r->u2 = (float(r->x) + spanX) / w;
        r->v2 = (float(r->y) + spanY) / h;
    }
}

}  // namespace skel
