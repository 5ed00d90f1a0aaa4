// The sprite-frame cache: named frames, mostly read from sprite-sheet property lists.
//
// A sheet is a plist with a "frames" dict (frame name -> frame description) and a "metadata" dict whose
// "format" says how frames are described and whose "textureFileName" names the sheet image, relative to the
// plist's folder (without it, the plist's name with ".png"). Formats: 0 (x, y, width, height, offsetX,
// offsetY, originalWidth, originalHeight), 1 and 2 ("frame" {{x,y},{w,h}}, "offset" {x,y}, "sourceSize"
// {w,h}, and in 2 "rotated"), 3 ("textureRect", "spriteOffset", "spriteSourceSize", "textureRotated", and
// "aliases", extra names of the same frame). Without a declared format each frame is read by the keys it has.
// A frame that cannot be read, or that reaches outside its texture, is logged and skipped; the others load.
// A sheet already loaded is not read again. Frames with the same name replace earlier ones.
//
// removeUnusedSpriteFrames drops frames only the cache holds, then lets the texture cache drop the textures
// that freed; it runs from Director::purgeCachedData (hook "spriteFrames"). Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/base/Ref.h"
#include "platform/engine/render/SpriteFrame.h"

namespace eng {

class PlistValue;

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // False (and a log line) when the sheet or its texture cannot be loaded.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // Frames from an already parsed sheet; answers how many were added.
    size_t addSpriteFramesWithDictionary(const PlistValue& sheet, Texture2D* texture,
                                         std::string_view sourceName = "<memory>");
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null (and a log line) when there is no such frame.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
    size_t getSpriteFrameCount() const { return frames_.size(); }

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    size_t removeUnusedSpriteFrames();
    void removeSpriteFrames();

private:
    SpriteFrameCache();
    bool loadSheet(const std::string& plist, const std::string& textureFile, Texture2D* texture);
    // Adds the sheet's readable frames; answers the names added (aliases included).
    std::vector<std::string> addFrames(const PlistValue& sheet, Texture2D* texture,
                                       std::string_view sourceName);
    void forgetNames(const std::vector<std::string>& removed);

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_map<std::string, std::vector<std::string>>
        namesBySheet_;  // full plist path -> frame names
};

}  // namespace eng
