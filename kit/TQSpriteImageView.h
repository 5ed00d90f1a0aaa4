// A kit sprite that shows its picture through a nine-slice sprite stretched to the view's content size,
// plainly or sliced by cap insets.
//
// The view itself draws nothing; its picture is the inner nine-slice sprite, anchored at the view's bottom
// left inside the protected node. Its content size is the picture's size unless set. With keep-content-size
// on, once a size has been set it stays: later size requests are ignored and a new picture is stretched to
// it. Loading is always synchronous. In frame mode the picture and its suffix variants come from the
// sprite-frame cache.
#pragma once

#include <optional>
#include <string>

#include "kit/TQSprite.h"
#include "platform/engine/render/Scale9Sprite.h"

class TQSpriteImageView : public TQSprite {
public:
    static TQSpriteImageView* create();
    static TQSpriteImageView* create(const std::string& file, bool premultiplied = true);

    bool init() override;
    bool initWithFile(const std::string& file, bool premultiplied) override;
    bool initWithFile(const std::string& file, const eng::Rect& rect, bool premultiplied) override;
    bool initWithSpriteFrame(eng::SpriteFrame* frame) override;
    bool initWithSpriteFrameName(const std::string& name) override;
    // Marks the view loaded with `file` and sizes it after its new picture.
    virtual void loadTextureAfter(const std::string& file);
    void setGrayEnabled(bool gray, bool recursive = false) override;

    using TQSprite::loadSpriteTexture;
    void loadSpriteTexture(bool async) override;
    void loadLazySpriteTexture() override;
    // Swaps the inner picture in place and stretches it to the view's present size.
    bool showPicture(const std::string& name, bool sheetFrame) override;
    // The view never loads in the background; a report is only balanced.
    void asyncLoadCallback(eng::Texture2D* texture, bool releaseAfter) override;

    void setContentSize(const eng::Size& size) override;
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9Enabled_; }
    void setCapInsets(const eng::Rect& insets);
    const eng::Rect& getCapInsets() const { return capInsets_; }
    void keepContentSize(bool keep) { keepContentSize_ = keep; }
    bool isKeepContentSize() const { return keepContentSize_; }
    // The inner picture's blend function (the view has no picture of its own).
    void setBlendFunc(const eng::BlendFunc& blend);
    eng::Scale9Sprite* getInnerSprite() const { return inner_.get(); }

    TQBase* clone(bool copyEvents, bool clonePlainChildren) override;

protected:
    // An empty view of the same kind, for clone.
    virtual TQSpriteImageView* createEmptyCopy() const { return create(); }

private:
    void createInner();
    // The inner picture from a file or, in frame mode, a sprite frame.
    bool loadInner(const std::string& name, bool premultiplied);
    void refresh();

    eng::RefPtr<eng::Scale9Sprite> inner_;
    std::optional<eng::BlendFunc> blend_;  // set on the view, given to every inner picture
    bool scale9Enabled_ = false;
    eng::Rect capInsets_;
    bool keepContentSize_ = false;
    eng::Size rememberedSize_;
};
