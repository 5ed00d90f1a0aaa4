// SpriteFrameCache: reading each sheet format, adding and removing frames, and name look-ups.
#include "platform/engine/render/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/engine/base/Log.h"
#include "platform/engine/base/ResetRegistry.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/data/Plist.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/scene/Director.h"

namespace eng {
namespace {

// The numbers of a "{x,y}" or "{{x,y},{w,h}}" string, in order; false unless there are exactly `count`.
bool parseNumbers(const std::string& text, float* out, int count) {
    // Braces, commas and spaces are plain separators and their nesting is not checked:
    // "{{2,3},{4,5}}" yields 2, 3, 4, 5.
    int found = 0;
    const char* p = text.c_str();
    while (*p) {
        if (*p == '-' || *p == '+' || *p == '.' || (*p >= '0' && *p <= '9')) {
            char* end = nullptr;
            float v = std::strtof(p, &end);
            // A lone sign or dot leaves end at p, and "1e99" overflows to infinity; both are
            // refused. The test of found must come before the store, because out has room for just
            // count values.
            if (end == p || !std::isfinite(v) || found == count) return false;
            out[found++] = v;
            p = end;
        } else if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
        } else {
            return false;
        }
    }
    return found == count;
}

// On failure out is left untouched, so a default already in it survives.
bool parseVec(const PlistValue& dict, const char* key, Vec2& out) {
    float v[2];
    if (!parseNumbers(dict.getString(key), v, 2)) return false;
    out = {v[0], v[1]};
    return true;
}

bool parseSize(const PlistValue& dict, const char* key, Size& out) {
    Vec2 v;
    if (!parseVec(dict, key, v)) return false;
    // Signs are dropped, so "{-10,20}" gives 10 by 20.
    out = {std::fabs(v.x), std::fabs(v.y)};
    return true;
}

bool parseRect(const PlistValue& dict, const char* key, Rect& out) {
    float v[4];
    if (!parseNumbers(dict.getString(key), v, 4)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// The common form into which each sheet format is read. The defaults stand where a format or a
// frame gives no rotation or offset.
struct FrameData {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

// Translates one frame's dictionary by the keys its format uses. False means the frame is
// unusable, and f may then be partly filled, so the caller must discard it.
bool readFrame(const PlistValue& d, int format, FrameData& f) {
    switch (format) {
        case 0:
            // The four keys are checked first because a missing number could not be told from a
            // real zero once read.
            if (!d.has("x") || !d.has("y") || !d.has("width") || !d.has("height")) return false;
            f.rect = {d.getFloat("x"), d.getFloat("y"), d.getFloat("width"), d.getFloat("height")};
            f.offset = {d.getFloat("offsetX"), d.getFloat("offsetY")};
            // Without original sizes the frame counts as untrimmed and takes the rectangle's size.
            f.originalSize = {std::fabs(d.getFloat("originalWidth", f.rect.size.width)),
                              std::fabs(d.getFloat("originalHeight", f.rect.size.height))};
            return true;
        case 1:
        case 2:
            if (!parseRect(d, "frame", f.rect)) return false;
            // An absent offset is fine, but one that is present and malformed rejects the frame.
            if (d.has("offset") && !parseVec(d, "offset", f.offset)) return false;
            if (!d.has("sourceSize")) {
                f.originalSize = f.rect.size;
            } else if (!parseSize(d, "sourceSize", f.originalSize)) {
                return false;
            }
            // Format 1 has no rotation, so a "rotated" key there is ignored.
            f.rotated = format == 2 && d.getBool("rotated");
            return true;
        case 3:
            if (!parseRect(d, "textureRect", f.rect)) return false;
            if (d.has("spriteOffset") && !parseVec(d, "spriteOffset", f.offset)) return false;
            if (!d.has("spriteSourceSize")) {
                f.originalSize = f.rect.size;
            } else if (!parseSize(d, "spriteSourceSize", f.originalSize)) {
                return false;
            }
            f.rotated = d.getBool("textureRotated");
            return true;
        default:
            return false;
    }
}

// Sheets without a format in their metadata are read by the keys their frames carry.
int inferFormat(const PlistValue& d) {
    // Formats 1 and 2 share the "frame" key; answering 2 covers both, since it differs only in
    // also reading "rotated".
    if (d.has("textureRect")) return 3;
    if (d.has("frame")) return 2;
    return 0;
}

// The rectangle carries the size as shown, so a rotated frame's sides are swapped to get the area
// it covers. A rotated 30 by 50 frame at (100, 0) covers 50 by 30 pixels and needs a texture at
// least 150 wide. Empty rectangles fail too.
bool fitsTexture(const FrameData& f, const Texture2D& texture) {
    float w = f.rotated ? f.rect.size.height : f.rect.size.width;
    float h = f.rotated ? f.rect.size.width : f.rect.size.height;
    return f.rect.origin.x >= 0 && f.rect.origin.y >= 0 && w > 0 && h > 0 &&
           f.rect.origin.x + w <= float(texture.getPixelsWide()) &&
           f.rect.origin.y + h <= float(texture.getPixelsHigh());
}

// Keeps the trailing slash so a file name can be appended directly: "ui/hud.plist" gives "ui/",
// and a bare "hud.plist" gives an empty string.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    // The cache is never deleted, so the purge hook that captures this in the constructor stays
    // valid until the process ends.
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return *cache;
}

SpriteFrameCache::SpriteFrameCache() {
    Director::getInstance().addPurgeHook("spriteFrames", [this] {
        // Frames go first because each retains its texture; a texture can only become unused once
        // its frames are gone. When no frame was dropped, the texture pass is skipped.
        if (removeUnusedSpriteFrames() > 0) TextureCache::getInstance().removeUnusedTextures();
    });
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return loadSheet(plist, {}, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    return loadSheet(plist, textureFile, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    // Null has to be stopped here, since loadSheet reads a null texture as a request to find the
    // image itself.
    if (!texture) {
        logFormat(LogLevel::Warn, kEngineTag, "SpriteFrameCache: no texture for %s", plist.c_str());
        return false;
    }
    return loadSheet(plist, {}, texture);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    std::string fullPath = FileUtils::getInstance().fullPathForFilename(plist);
    return !fullPath.empty() && namesBySheet_.count(fullPath) != 0;
}

// Shared by the three file forms. The texture is the one passed, else textureFile, else the one
// named in the metadata, else the sheet's own name with ".png".
bool SpriteFrameCache::loadSheet(const std::string& plist, const std::string& textureFile,
                                 Texture2D* texture) {
    std::string fullPath = FileUtils::getInstance().fullPathForFilename(plist);
    if (fullPath.empty()) {
        logFormat(LogLevel::Warn, kEngineTag, "SpriteFrameCache: no sheet '%s'", plist.c_str());
        return false;
    }
    // Sheets are keyed by full path, so two spellings of one file count as the same sheet. A
    // repeated load succeeds without reading anything, and the texture arguments of that call are
    // not used.
    if (namesBySheet_.count(fullPath)) return true;
    std::optional<PlistValue> sheet = PlistValue::parseFile(fullPath);
    if (!sheet || !sheet->getDict("frames")) {
        logFormat(LogLevel::Warn, kEngineTag, "SpriteFrameCache: %s is not a sprite sheet", plist.c_str());
        return false;
    }
    if (!texture) {
        std::string image = textureFile;
        if (image.empty()) {
            const PlistValue* metadata = sheet->getDict("metadata");
            std::string name = metadata ? metadata->getString("textureFileName") : std::string();
            if (name.empty() && metadata) name = metadata->getString("realTextureFileName");
            if (!name.empty()) {
                // Names in the metadata are relative to the sheet: "hud.png" inside "ui/hud.plist"
                // becomes "ui/hud.png". A textureFile given by the caller is used as it stands.
                image = folderOf(plist) + name;
            } else {
                size_t dot = plist.find_last_of('.');
                // "ui/hud.plist" becomes "ui/hud.png". With no dot at all, dot is npos, substr
                // keeps the whole name and ".png" is added to it.
                image = plist.substr(0, dot) + ".png";
            }
        }
        texture = TextureCache::getInstance().addImage(image);
        if (!texture) {
            logFormat(LogLevel::Warn, kEngineTag, "SpriteFrameCache: no texture '%s' for %s", image.c_str(),
                      plist.c_str());
            return false;
        }
    }
    std::vector<std::string> added = addFrames(*sheet, texture, plist);
    // Recorded only after the texture was found, so a load that failed earlier can be tried again.
    namesBySheet_[fullPath] = std::move(added);
    return true;
}

// Returns how many names were added, aliases included. They are not recorded under a sheet path,
// so removeSpriteFramesFromFile cannot find them; they leave by name, when unused, or when
// everything is cleared.
size_t SpriteFrameCache::addSpriteFramesWithDictionary(const PlistValue& sheet, Texture2D* texture,
                                                       std::string_view sourceName) {
    if (!texture || !sheet.getDict("frames")) {
        logFormat(LogLevel::Warn, kEngineTag, "SpriteFrameCache: %.*s is not a sprite sheet with a texture",
                  int(sourceName.size()), sourceName.data());
        return 0;
    }
    return addFrames(sheet, texture, sourceName).size();
}

std::vector<std::string> SpriteFrameCache::addFrames(const PlistValue& sheet, Texture2D* texture,
                                                     std::string_view sourceName) {
    std::vector<std::string> names;
    const PlistValue* frames = sheet.getDict("frames");
    const PlistValue* metadata = sheet.getDict("metadata");
    // -1 stands for no declared format, and the format is then inferred for each frame separately.
    int declared = metadata && metadata->has("format") ? metadata->getInt("format", -1) : -1;
    for (size_t i = 0; i < frames->size(); ++i) {
        const std::string& name = frames->keyAt(i);
        const PlistValue* d = frames->at(i);
        int format = declared >= 0 ? declared : inferFormat(*d);
        FrameData f;
        // The order matters: readFrame needs a dictionary, and fitsTexture needs the values
        // readFrame has filled in. A bad frame is skipped alone and the rest of the sheet still
        // loads.
        if (!d->isDict() || !readFrame(*d, format, f) || !fitsTexture(f, *texture)) {
            logFormat(LogLevel::Warn, kEngineTag, "SpriteFrameCache: %.*s: frame '%s' skipped",
                      int(sourceName.size()), sourceName.data(), name.c_str());
            continue;
        }
        // Not through the autorelease pool: the cache's names are the frame's only holders until someone uses
        // it.
        RefPtr<SpriteFrame> frame(new SpriteFrame());
        // Gives up the reference that came with new, leaving the one held by the RefPtr. Without
        // this the count would stay one above the number of names, and removeUnusedSpriteFrames
        // would never find the frame unused.
        frame->release();
        frame->init(texture, f.rect, f.rotated, f.offset, f.originalSize);
        // A name already present now leads to the new frame; whoever retains the old one keeps it.
        frames_[name] = frame;
        names.push_back(name);
        const PlistValue* aliases = format == 3 ? d->getArray("aliases") : nullptr;
        if (!aliases) continue;
        for (const PlistValue& alias : *aliases) {
            if (alias.asString().empty()) continue;
            // An alias shares the frame object rather than copying it, so a change made through
            // one name shows under the others.
            frames_[alias.asString()] = frame;
            names.push_back(alias.asString());
        }
    }
    return names;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || name.empty()) return;
    frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        logFormat(LogLevel::Warn, kEngineTag, "SpriteFrameCache: no frame '%s'", name.c_str());
        return nullptr;
    }
    // The caller gets no reference of its own and must retain the frame if it has to outlive its
    // removal from the cache.
    return it->second.get();
}

// Keeps the sheets' name lists in step with frames_ after names were erased there.
void SpriteFrameCache::forgetNames(const std::vector<std::string>& removed) {
    if (removed.empty()) return;
    std::unordered_set<std::string> gone(removed.begin(), removed.end());
    for (auto it = namesBySheet_.begin(); it != namesBySheet_.end();) {
        std::erase_if(it->second, [&](const std::string& n) { return gone.count(n) != 0; });
        // A sheet whose frames are all gone counts as not loaded, so adding it again reads it again.
        it = it->second.empty() ? namesBySheet_.erase(it) : std::next(it);
    }
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    // The braces copy the name into a new list, and a name that was not cached skips the walk over
    // the sheets.
    if (frames_.erase(name)) forgetNames({name});
}

// Drops the names this sheet added and then its record, so the next load reads it again. Frames
// that sprites still retain live on outside the cache.
void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    std::string fullPath = FileUtils::getInstance().fullPathForFilename(plist);
    auto it = namesBySheet_.find(fullPath);
    if (it == namesBySheet_.end()) return;
    for (const std::string& name : it->second)
        frames_.erase(name);
    namesBySheet_.erase(it);
}

size_t SpriteFrameCache::removeUnusedSpriteFrames() {
    // Aliases hold the same frame under several names; a frame is unused when the cache's names are all that
    // hold it.
    std::unordered_map<const SpriteFrame*, unsigned> held;
    for (const auto& [name, frame] : frames_)
        ++held[frame.get()];
    std::vector<std::string> removed;
    for (const auto& [name, frame] : frames_) {
        // A frame with two aliases is held three times by the cache. A count of 3 means nobody
        // else has it and all three names go; one sprite showing it makes the count 4 and all
        // three stay.
        if (frame->getReferenceCount() == held[frame.get()]) removed.push_back(name);
    }
    // Erasing waits until the scan is over: dropping one alias lowers the count from 3 to 2 while
    // held still says 3, so the remaining names would look used.
    for (const std::string& name : removed)
        frames_.erase(name);
    forgetNames(removed);
    return removed.size();
}

namespace {
// Registers the clearing of the cache with the engine stage of a reset.
const ResetHook kResetFrames("sprite frame cache", ResetStage::Engine,
                             [] { SpriteFrameCache::getInstance().removeSpriteFrames(); });
}  // namespace

void SpriteFrameCache::removeSpriteFrames() {
    // Both maps must be emptied together. A sheet left in namesBySheet_ would make loadSheet
    // report success while its frames are missing.
    frames_.clear();
    namesBySheet_.clear();
}

}  // namespace eng
