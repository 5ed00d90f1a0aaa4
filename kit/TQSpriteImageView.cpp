// TQSpriteImageView: the inner picture, sizing, loading and cloning.
#include "kit/TQSpriteImageView.h"

#include "kit/TQLog.h"
#include "platform/engine/base/Ref.h"

namespace {
// Shows a sprite's picture through an inner nine-slice sprite, so that it can be stretched or
// scaled to the size set on the view. The initialisers build the inner sprite, load into it and
// finish in loadTextureAfter, which records the name and settles the size; refresh then fits the
// inner sprite whenever the size or slicing changes. Settings such as insets, slicing and blending
// are also kept on the view, because the inner sprite can be replaced.
bool isZero(const eng::Size& s) {
    return s.width == 0 && s.height == 0;
}
}  // namespace

TQSpriteImageView* TQSpriteImageView::create() {
    return eng::createInit<TQSpriteImageView>();
}

TQSpriteImageView* TQSpriteImageView::create(const std::string& file, bool premultiplied) {
    return eng::createWith<TQSpriteImageView>(
        [&](TQSpriteImageView& v) { return v.initWithFile(file, premultiplied); });
}

// ---- initialisation
// ---------------------------------------------------------------------------------------------

bool TQSpriteImageView::init() {
    if (!eng::Sprite::init()) return false;
    createInner();
    return true;
}

void TQSpriteImageView::createInner() {
    // The old inner sprite leaves first, so the view never shows two pictures at once.
    if (inner_) inner_->removeFromParent();
    inner_ = eng::Scale9Sprite::create();
    inner_->setAnchorPoint({0, 0});
    inner_->setScale9Enabled(scale9Enabled_);
    inner_->setCapInsets(capInsets_);
    inner_->setCascadeOpacityEnabled(true);
    inner_->setCascadeColorEnabled(true);
    // What was set on the view belongs to its picture, whichever inner sprite shows it.
    if (blend_) inner_->setBlendFunc(*blend_);
    if (isGrayEnabled()) inner_->setState(eng::Scale9Sprite::State::Gray);
    getProtectedNode()->addChild(inner_.get());
}

bool TQSpriteImageView::loadInner(const std::string& name, bool premultiplied) {
    // Reads the frame mode, so callers must set it before calling. Sheet frames ignore
    // `premultiplied`.
    if (isFrameMode()) return inner_->initWithSpriteFrameName(name, capInsets_);
    StraightAlphaScope scope(!premultiplied);
    return inner_->initWithFile(name, capInsets_);
}

bool TQSpriteImageView::initWithFile(const std::string& file, bool premultiplied) {
    init();
    setFrameMode(false);
    if (!loadInner(file, premultiplied)) return false;
    loadTextureAfter(file);
    return true;
}

bool TQSpriteImageView::initWithFile(const std::string& file, const eng::Rect& rect, bool premultiplied) {
    init();
    setFrameMode(false);
    StraightAlphaScope scope(!premultiplied);
    eng::RefPtr<eng::SpriteFrame> frame(eng::SpriteFrame::create(file, rect));
    if (!frame || !inner_->initWithSpriteFrame(frame.get(), capInsets_)) return false;
    loadTextureAfter(file);
    return true;
}

bool TQSpriteImageView::initWithSpriteFrame(eng::SpriteFrame* frame) {
    init();
    setFrameMode(true);
    if (!inner_->initWithSpriteFrame(frame, capInsets_)) return false;
    loadTextureAfter(getSpriteFileName());
    return true;
}

bool TQSpriteImageView::initWithSpriteFrameName(const std::string& name) {
    init();
    setFrameMode(true);
    if (!loadInner(name, true)) return false;
    loadTextureAfter(name);
    return true;
}

void TQSpriteImageView::loadTextureAfter(const std::string& file) {
    setSpriteLoaded(true);
    setSpriteFileName(file);
    if (keepContentSize_ && !isZero(rememberedSize_)) {
        // With a kept size this call does not change the size; it only reaches refresh, which fits
        // the new picture into it.
        setContentSize(rememberedSize_);
    } else {
        // Goes past the override on purpose, so a picture's natural size is not remembered as one
        // that somebody chose.
        eng::Node::setContentSize(inner_->getContentSize());
    }
    inner_->setColor(eng::Color3B::white());
    inner_->setOpacity(255);
}

// ---- loading
// ----------------------------------------------------------------------------------------------------

void TQSpriteImageView::loadSpriteTexture(bool) {
    // The unnamed flag is ignored: the view loads synchronously even when a background load is
    // asked for.
    if (isSpriteLoaded()) return;
    createInner();
    // Passing true leaves the guard inside loadInner inactive, so straight alpha already switched
    // on by the three-argument overload stays in force.
    if (!loadInner(getSpriteFileName(), true))
        TQ_LOG("image view keeps no picture for %s", getSpriteFileName().c_str());
    // Runs after a failed load as well, so the view counts as loaded and does not try again until
    // the flag is cleared.
    loadTextureAfter(getSpriteFileName());
}

bool TQSpriteImageView::showPicture(const std::string& name, bool sheetFrame) {
    bool wasFrameMode = isFrameMode();
    // loadInner chooses file or frame by this mode, so it is switched first and put back if the
    // load fails.
    setFrameMode(sheetFrame);
    if (!loadInner(name, true)) {
        setFrameMode(wasFrameMode);
        return false;
    }
    setSpriteLoaded(true);
    setSpriteFileName(name);
    // The view keeps its present size and the new picture is fitted to it, unlike
    // loadTextureAfter, which may take the picture's size.
    refresh();
    return true;
}

void TQSpriteImageView::loadLazySpriteTexture() {
    // Loads the file directly, not through loadInner, because the placeholder is a file even when
    // the view is in frame mode.
    if (!inner_->initWithFile(kPlaceholderFile.path(), capInsets_)) {
        TQ_LOG("no placeholder %s for %s", kPlaceholderFile.path(), getSpriteFileName().c_str());
        inner_->init();
    }
    setContentSize(inner_->getContentSize());
    setSpriteLoaded(false);
}

void TQSpriteImageView::asyncLoadCallback(eng::Texture2D*, bool releaseAfter) {
    // The texture is not used, since the view loads through its inner sprite; only the reference
    // that came with the request is given back.
    if (releaseAfter) release();
}

// ---- size and slicing
// -------------------------------------------------------------------------------------------

void TQSpriteImageView::setContentSize(const eng::Size& size) {
    // Once size keeping is on and a size is remembered, later sizes are ignored: with 200x100
    // kept, a call with 50x50 only refreshes. While nothing is remembered, the first size is still
    // accepted.
    if (!keepContentSize_ || isZero(rememberedSize_)) {
        rememberedSize_ = size;
        eng::Node::setContentSize(size);
    }
    refresh();
}

void TQSpriteImageView::refresh() {
    if (!inner_) return;  // sizes set while the engine sprite initialises, before there is a picture
    if (scale9Enabled_) {
        // Slicing stretches by content size, so a scale left over from the unsliced mode must be
        // cleared.
        inner_->setScale(1);
        inner_->setContentSize(getContentSize());
        return;
    }
    eng::Size natural = inner_->getOriginalSize();
    inner_->setContentSize(natural);
    // Guards the division for an empty picture. A 50x50 picture in a 200x100 view gets scales 4
    // and 2.
    if (natural.width != 0 && natural.height != 0) {
        inner_->setScale(getContentSize().width / natural.width, getContentSize().height / natural.height);
    }
}

void TQSpriteImageView::setScale9Enabled(bool enabled) {
    scale9Enabled_ = enabled;
    inner_->setScale9Enabled(enabled);
    refresh();
}

void TQSpriteImageView::setCapInsets(const eng::Rect& insets) {
    capInsets_ = insets;
    inner_->setCapInsets(insets);
}

void TQSpriteImageView::setBlendFunc(const eng::BlendFunc& blend) {
    // Remembered only once somebody sets it; until then a new inner sprite keeps the blend
    // function it comes with.
    blend_ = blend;
    inner_->setBlendFunc(blend);
}

void TQSpriteImageView::setGrayEnabled(bool gray, bool recursive) {
    inner_->setState(gray ? eng::Scale9Sprite::State::Gray : eng::Scale9Sprite::State::Normal);
    TQSprite::setGrayEnabled(gray, recursive);
}

// ---- cloning
// ----------------------------------------------------------------------------------------------------

TQBase* TQSpriteImageView::clone(bool copyEvents, bool clonePlainChildren) {
    TQSpriteImageView* copy = createEmptyCopy();
    // Mode and name come first because the load below reads both.
    copy->setFrameMode(isFrameMode());
    copy->setSpriteFileName(getSpriteFileName());
    if (!getSpriteFileName().empty()) {
        if (isSpriteLoaded()) {
            // Without this the load would return at once on a copy that counts as loaded.
            copy->setSpriteLoaded(false);
            copy->loadSpriteTexture(false);
        } else {
            copy->loadLazySpriteTexture();
        }
    }
    // A size never set would make the copy empty; the copy then keeps its picture's size.
    if (!isZero(rememberedSize_)) copy->setContentSize(rememberedSize_);
    copyProperties(this, copy, copyEvents);
    copy->setOpacity(getOpacity());
    copy->setColor(getColor());
    // Set only when different, since the setter would pin the function for every later inner
    // sprite of the copy.
    if (copy->inner_->getBlendFunc() != inner_->getBlendFunc()) copy->setBlendFunc(inner_->getBlendFunc());
    // Follows the size, because with keeping on, a size remembered from the placeholder would win
    // over the source's.
    copy->keepContentSize(keepContentSize_);
    copy->setCapInsets(capInsets_);
    // Its refresh lays out the copy with the final size and slicing, so it comes after both.
    copy->setScale9Enabled(scale9Enabled_);
    cloneSubNodes(this, copy, copyEvents, clonePlainChildren);
    return copy;
}
