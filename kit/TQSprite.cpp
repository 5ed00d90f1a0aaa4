// TQSprite: creation, lazy and background loading, picture variants, hit area and cloning.
#include "kit/TQSprite.h"

#include "kit/TQLog.h"
#include "kit/TQUtils.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/render/TextureCache.h"

// Gives a node a picture that can load at once, in the background or later, and can be swapped
// without losing how the node looks. The factories end in an initialiser or in the placeholder,
// while the suffix methods and setEnabled only work out a name and pass it to the
// loadSpriteTexture overloads. Three fields steer loading: the name, the loaded flag, and the
// frame mode, which decides whether the name is a file or a sheet frame. A load runs only while
// the flag is down, so a reload has to clear it first.
const TQFile TQSprite::kPlaceholderFile{"base/none.png", TQAssetKind::Image};

// ---- creation
// ---------------------------------------------------------------------------------------------------

TQSprite* TQSprite::create() {
    return eng::createInit<TQSprite>();
}

TQSprite* TQSprite::create(const std::string& file, bool premultiplied) {
    return eng::createWith<TQSprite>([&](TQSprite& s) { return s.initWithFile(file, premultiplied); });
}

TQSprite* TQSprite::createWithSpriteFrame(eng::SpriteFrame* frame) {
    if (!frame) return nullptr;
    return eng::createWith<TQSprite>([&](TQSprite& s) { return s.initWithSpriteFrame(frame); });
}

TQSprite* TQSprite::createWithSpriteFrameName(const std::string& name) {
    return eng::createWith<TQSprite>([&](TQSprite& s) { return s.initWithSpriteFrameName(name); });
}

TQSprite* TQSprite::createWithSpriteFrame() {
    // The loaded flag keeps its initial true here. Passing the frame name to the three-argument
    // loadSpriteTexture clears the flag and so gets the frame loaded; setting the name and calling
    // the one-argument form would return at once.
    TQSprite* sprite = create();
    sprite->frameMode_ = true;
    return sprite;
}

TQSprite* TQSprite::createWithTexture(eng::Texture2D* texture, const std::string& name) {
    TQSprite* sprite =
        eng::createWith<TQSprite>([&](TQSprite& s) { return s.eng::Sprite::initWithTexture(texture); });
    if (sprite) sprite->fileName_ = name;
    return sprite;
}

TQSprite* TQSprite::spriteWithoutLoad(const std::string& file) {
    TQSprite* sprite = create();
    // The name goes in first because the placeholder step prints it when the placeholder is
    // absent.
    sprite->fileName_ = file;
    sprite->loadLazySpriteTexture();
    return sprite;
}

// ---- initialisation
// ---------------------------------------------------------------------------------------------

TQSprite::StraightAlphaScope::StraightAlphaScope(bool off)
    : off_(off), previous_(eng::TextureCache::getInstance().isPremultiplyAlpha()) {
    if (off_) eng::TextureCache::getInstance().setPremultiplyAlpha(false);
}

TQSprite::StraightAlphaScope::~StraightAlphaScope() {
    // Puts back the value found on entry rather than plain true, so guards can nest: an inner one
    // created while the setting is already false leaves it false for the outer one. An inactive
    // guard touches nothing at either end.
    if (off_) eng::TextureCache::getInstance().setPremultiplyAlpha(previous_);
}

// The fields are written only after the engine has accepted the picture, so a failed call leaves
// the remembered name as it was.
bool TQSprite::initWithFile(const std::string& file, bool premultiplied) {
    StraightAlphaScope scope(!premultiplied);
    if (!eng::Sprite::initWithFile(file)) return false;
    fileName_ = file;
    loaded_ = true;
    frameMode_ = false;
    return true;
}

bool TQSprite::initWithFile(const std::string& file, const eng::Rect& rect, bool premultiplied) {
    StraightAlphaScope scope(!premultiplied);
    if (!eng::Sprite::initWithFile(file, rect)) return false;
    fileName_ = file;
    loaded_ = true;
    frameMode_ = false;
    return true;
}

bool TQSprite::initWithSpriteFrame(eng::SpriteFrame* frame) {
    // A frame does not supply a name here, so the remembered one stays, and it is empty on a
    // sprite just made from a bare frame.
    if (!eng::Sprite::initWithSpriteFrame(frame)) return false;
    loaded_ = true;
    frameMode_ = true;
    return true;
}

bool TQSprite::initWithSpriteFrameName(const std::string& name) {
    if (!eng::Sprite::initWithSpriteFrameName(name)) return false;
    fileName_ = name;
    return true;
}

// Has to be taken before an engine initialiser runs and handed to restoreLook after it; the
// methods that change the picture of a living sprite bracket the change this way.
TQSprite::Look TQSprite::keepLook() const {
    return {getAnchorPoint(), getColor(), getOpacity(), isFlippedX(), isFlippedY()};
}

void TQSprite::restoreLook(const Look& look) {
    setAnchorPoint(look.anchor);
    setColor(look.color);
    setOpacity(look.opacity);
    setFlippedX(look.flippedX);
    setFlippedY(look.flippedY);
}

// ---- loading
// ----------------------------------------------------------------------------------------------------

void TQSprite::loadLazySpriteTexture() {
    // Calls the engine's initialiser by its qualified name, so this class's own override does not
    // store the placeholder's path over the name the next load needs.
    if (!eng::Sprite::initWithFile(kPlaceholderFile.path())) {
        // Without the placeholder the sprite shows nothing rather than a picture it claims not to have.
        TQ_LOG("no placeholder %s; %s shows nothing until loaded", kPlaceholderFile.path(),
               fileName_.c_str());
        eng::Sprite::init();
    }
    loaded_ = false;
}

void TQSprite::loadSpriteTexture(bool async) {
    if (loaded_) return;
    // Raised before the request goes out, so the check in the callback also passes if the cache
    // reports during the call itself.
    loaded_ = true;
    // In frame mode the name is a sheet frame, not a file, and it is applied at once whatever
    // `async` says.
    if (frameMode_) {
        Look look = keepLook();
        eng::Sprite::initWithSpriteFrameName(fileName_);
        restoreLook(look);
        return;
    }
    eng::TextureCache& cache = eng::TextureCache::getInstance();
    if (!async) {
        asyncLoadCallback(cache.addImage(fileName_), false);
        return;
    }
    // The callbacks hold a bare pointer, so the sprite must outlive the request even if it leaves
    // the scene meanwhile. Each request takes a reference of its own, and whichever path handles
    // the report gives it back.
    retain();
    std::string requested = fileName_;
    cache.addImageAsync(
        fileName_,
        [this, requested](eng::Texture2D* texture) {
            // With a.png requested and then b.png, the report for a.png finds the name changed and
            // only drops its reference. After an unload the flag is down, with the same result.
            if (loaded_ && requested == fileName_) {
                asyncLoadCallback(texture, true);
            } else {
                release();  // superseded by a later load or an unload
            }
        },
        [this] { asyncLoadFailCallback(); });
}

// The look is put back whether or not the picture was found. Files are read with premultiplied
// alpha here.
bool TQSprite::showPicture(const std::string& name, bool sheetFrame) {
    Look look = keepLook();
    bool shown = sheetFrame ? initWithSpriteFrameName(name) : initWithFile(name, true);
    restoreLook(look);
    return shown;
}

void TQSprite::asyncLoadCallback(eng::Texture2D* texture, bool releaseAfter) {
    if (texture) {
        Look look = keepLook();
        applyTexture(texture);
        restoreLook(look);
    }
    // Comes last because this may be the final reference, after which no member may be touched.
    // Synchronous loads pass false, having retained nothing.
    if (releaseAfter) release();
}

void TQSprite::applyTexture(eng::Texture2D* texture) {
    eng::Sprite::initWithTexture(texture);
}

void TQSprite::asyncLoadFailCallback() {
    TQ_LOG("could not load %s in the background", fileName_.c_str());
    release();
}

void TQSprite::loadSpriteTexture(const std::string& file, bool async, bool premultiplied) {
    fileName_ = file;
    loaded_ = false;
    // The guard ends when this method returns, before a background load need have finished, so it
    // is raised for synchronous loads only; in the background `premultiplied` has no effect.
    StraightAlphaScope scope(!async && !premultiplied);
    loadSpriteTexture(async);
}

void TQSprite::unloadSpriteTexture() {
    if (!loaded_) return;
    // The whole look, not only the anchor: the next load keeps whatever the placeholder had.
    Look look = keepLook();
    // Lowering the loaded flag in here also makes a background load still under way drop its
    // result.
    loadLazySpriteTexture();
    restoreLook(look);
}

// ---- picture variants
// -------------------------------------------------------------------------------------------

void TQSprite::loadSpriteTextureAddSuffix(const std::string& suffix, const std::string& extra, bool async) {
    std::string name;
    // A suffix starting with "|" means the variant is a whole file name: "|" with extra "off.png"
    // loads off.png, whatever the current name is. Otherwise the variant's name is derived from
    // the current one.
    if (TQUtils::startWith(suffix, "|")) {
        name = extra;
    } else if (!fileName_.empty()) {
        name = TQUtils::addFileSuffix(fileName_, suffix, extra);
    }
    if (!name.empty() && name != fileName_) loadSpriteTexture(name, async, true);
}

void TQSprite::loadSpriteTextureRemoveSuffix(const std::string& suffix, bool async) {
    std::string name;
    if (TQUtils::startWith(suffix, "|")) {
        name = getNormalFileName();
    } else if (!fileName_.empty()) {
        name = TQUtils::removeFileSuffix(fileName_, suffix);
    }
    // The loaded variant's name becomes the sprite's file name, so adding and removing both work
    // from what is shown now. An empty or unchanged name causes no load.
    if (!name.empty() && name != fileName_) loadSpriteTexture(name, async, true);
}

void TQSprite::setEnabled(bool enabled, bool recursive) {
    TQBase::setEnabled(enabled, recursive);
    const std::string& suffix = getDisabledSuffix();
    // No suffix means the node has no disabled picture, so only the state changes. With one, the
    // variant loads synchronously and is in place when the call returns.
    if (suffix.empty()) return;
    if (enabled) {
        loadSpriteTextureRemoveSuffix(suffix, false);
    } else {
        loadSpriteTextureAddSuffix(suffix, getDisabledExtra(), false);
    }
}

// ---- hit area
// ---------------------------------------------------------------------------------------------------

eng::Rect TQSprite::getContentRectInNode() {
    return {0, 0, getContentSize().width, getContentSize().height};
}

eng::Rect TQSprite::getContentRectInWorld() {
    // Goes through the whole node-to-world transform, so the scale and position of the parents
    // count too.
    return getNodeToWorldTransform().applyToRect(getContentRectInNode());
}

eng::Size TQSprite::getContentScaleSize() {
    return {getContentSize().width * getScaleX(), getContentSize().height * getScaleX()};
}

// ---- cloning
// ----------------------------------------------------------------------------------------------------

TQBase* TQSprite::clone(bool copyEvents, bool clonePlainChildren) {
    TQSprite* copy = create();
    // The frame shown, not the whole texture: a sheet frame or a repeating rectangle stays what it was.
    if (getTexture()) copy->eng::Sprite::initWithSpriteFrame(getSpriteFrame());
    // Copied after the frame is set, so the copy ends with the source's own state. A copy of an
    // unloaded sprite shows the placeholder and can be loaded later by itself.
    copy->fileName_ = fileName_;
    copy->frameMode_ = frameMode_;
    copy->loaded_ = loaded_;
    copyProperties(this, copy, copyEvents);
    copy->setOpacity(getOpacity());
    copy->setColor(getColor());
    // Only a blend function of its own: one that follows the texture keeps following it in the copy.
    if (copy->getBlendFunc() != getBlendFunc()) copy->setBlendFunc(getBlendFunc());
    copy->setFlippedX(isFlippedX());
    copy->setFlippedY(isFlippedY());
    cloneProtectedChildrenTo(*copy, copyEvents, clonePlainChildren);
    cloneSubNodes(this, copy, copyEvents, clonePlainChildren);
    return copy;
}
