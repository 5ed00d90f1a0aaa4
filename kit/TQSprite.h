// The kit's sprite: an engine sprite with the touch model, lazy and background texture loading, picture
// variants by file-name suffix, a hit area from its content, and cloning.
//
// A sprite remembers the file (or, in frame mode, the sprite-frame name) it shows. Unloaded, it shows the
// placeholder "base/none.png" and keeps that name for the next load. A load marks the sprite loaded at once;
// a background load holds a reference on the sprite until the texture cache reports. A report is applied only
// when it still answers the sprite's current request: while the sprite is loaded and the file it was asked
// for is still the sprite's file. So loads that complete out of order, or after an unload, never leave a
// stale picture. Giving a sprite a new picture keeps its anchor point, colour, opacity and flips.
#pragma once

#include <string>

#include "kit/TQHandles.h"
#include "kit/TQNode.h"
#include "platform/engine/render/Sprite.h"

class TQSprite : public TQNode<eng::Sprite> {
public:
    static const TQFile kPlaceholderFile;

    static TQSprite* create();
    // `premultiplied` false loads the picture with the image loader's premultiplied alpha switched off.
    static TQSprite* create(const std::string& file, bool premultiplied = true);
    static TQSprite* spriteWithFile(const std::string& file) { return create(file, true); }
    static TQSprite* createWithSpriteFrame(eng::SpriteFrame* frame);
    // The name is looked up in the sprite-frame cache and remembered as the sprite's file name.
    static TQSprite* createWithSpriteFrameName(const std::string& name);
    // An empty sprite in frame mode, to be given a frame name and loaded later.
    static TQSprite* createWithSpriteFrame();
    static TQSprite* createWithTexture(eng::Texture2D* texture, const std::string& name = "");
    // Shows the placeholder and remembers `file`, not loaded.
    static TQSprite* spriteWithoutLoad(const std::string& file);

    int getTQInstanceType() const override { return 1; }

    // ---- loading ----
    virtual void asyncLoadCallback(eng::Texture2D* texture, bool releaseAfter);
    virtual void asyncLoadFailCallback();
    // Shows the placeholder and marks the sprite unloaded; the file name is kept.
    virtual void loadLazySpriteTexture();
    bool initWithFile(const std::string& file) override { return initWithFile(file, true); }
    bool initWithFile(const std::string& file, const eng::Rect& rect) override {
        return initWithFile(file, rect, true);
    }
    virtual bool initWithFile(const std::string& file, bool premultiplied);
    virtual bool initWithFile(const std::string& file, const eng::Rect& rect, bool premultiplied);
    bool initWithSpriteFrame(eng::SpriteFrame* frame) override;
    bool initWithSpriteFrameName(const std::string& name) override;
    void loadSpriteTexture(bool async) override;
    virtual void loadSpriteTexture(const std::string& file, bool async, bool premultiplied);
    void loadSpriteTextureAddSuffix(const std::string& suffix, const std::string& extra, bool async) override;
    void loadSpriteTextureRemoveSuffix(const std::string& suffix, bool async) override;
    void unloadSpriteTexture() override;
    // Changes the picture only (a file, or a sprite-sheet frame); the node keeps its anchor, colour,
    // opacity and flips. False, with the old picture kept, when there is no such picture.
    virtual bool showPicture(const std::string& name, bool sheetFrame);
    bool isSpriteLoaded() const { return loaded_; }
    const std::string& getSpriteFileName() const { return fileName_; }
    void setSpriteFileName(const std::string& name) { fileName_ = name; }
    bool isFrameMode() const { return frameMode_; }

    // ---- hit area ----
    eng::Size getContentScaleSize() override;
    eng::Rect getContentRectInWorld() override;
    eng::Rect getContentRectInNode() override;

    // Also shows the disabled picture variant, when the node has one.
    void setEnabled(bool enabled, bool recursive = false) override;
    TQBase* clone(bool copyEvents, bool clonePlainChildren) override;

protected:
    // What a new picture must not change.
    struct Look {
        eng::Vec2 anchor;
        eng::Color3B color;
        uint8_t opacity = 255;
        bool flippedX = false, flippedY = false;
    };
    // Shows a loaded texture; the plain sprite takes the whole texture.
    virtual void applyTexture(eng::Texture2D* texture);
    Look keepLook() const;
    void restoreLook(const Look& look);
    void setSpriteLoaded(bool loaded) { loaded_ = loaded; }
    void setFrameMode(bool frameMode) { frameMode_ = frameMode; }

    // Switches the image loader's premultiplied alpha off for the life of the guard (when `off` is set).
    class StraightAlphaScope {
    public:
        explicit StraightAlphaScope(bool off);
        ~StraightAlphaScope();
        StraightAlphaScope(const StraightAlphaScope&) = delete;
        StraightAlphaScope& operator=(const StraightAlphaScope&) = delete;

    private:
        bool off_;
        bool previous_;
    };

private:
    std::string fileName_;
    bool loaded_ = true;
    bool frameMode_ = false;
};
