// TQButton: animations around the saved scale, the click sound and the title label.
#include "kit/TQButton.h"

#include "kit/TQLog.h"
#include "kit/TQUtils.h"
#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/Move.h"
#include "platform/engine/actions/Repeat.h"
#include "platform/engine/actions/Scale.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/base/ResetRegistry.h"
#include "platform/engine/render/Label.h"

// Draws a button's feedback as scale and move actions on the button itself, each started under a
// tag so that it can be found or stopped by its role. Scale targets are worked out from the scale
// saved in onEnterTransitionDidFinish, so the animations are meant to start after that call. The
// touch hooks start the click and press animations, which stop the idle one first, and the click
// bounce and the release on lifting end by starting it again through playNormalAni. The title is a
// separate label, made on demand by one of the setters, and the font and colour setters do nothing
// until it exists.
TQButton::ClickAniType TQButton::defaultClickAniType = TQButton::ClickAniNone;
TQButton::NormalAniType TQButton::defaultNormalAniType = TQButton::NormalAniNone;

// A function-local static is built on first use, so code that runs during static initialisation in
// another source file still gets a constructed string. The two enum defaults are set from
// constants and need no such care.
std::string& TQButton::defaultClickSoundName() {
    static std::string name;
    return name;
}

namespace {
// Puts the three class-wide defaults back to their starting values. Buttons already built keep the
// copies their constructor took.
const eng::ResetHook kResetDefaults("button defaults", eng::ResetStage::Game, [] {
    TQButton::setDefaultClickAniType(TQButton::ClickAniNone);
    TQButton::setDefaultNormalAniType(TQButton::NormalAniNone);
    TQButton::setDefaultClickSoundName({});
});
}  // namespace

TQButton* TQButton::create() {
    return eng::createInit<TQButton>();
}

TQButton* TQButton::create(const std::string& file) {
    return eng::createWith<TQButton>([&](TQButton& b) { return b.initWithFile(file, true); });
}

TQButton::TQButton()
    : clickAniType_(defaultClickAniType),
      normalAniType_(defaultNormalAniType),
      clickSoundName_(defaultClickSoundName()) {
    keepContentSize(true);
}

// create() fills the copy from the class defaults, so this button's own three settings must be
// written over them afterwards. The title is not carried over here.
TQSpriteImageView* TQButton::createEmptyCopy() const {
    TQButton* copy = create();
    copy->clickAniType_ = clickAniType_;
    copy->normalAniType_ = normalAniType_;
    copy->clickSoundName_ = clickSoundName_;
    return copy;
}

// ---- animations
// -------------------------------------------------------------------------------------------------

namespace {

// Scale to (f x sx, f x sy) of the saved scale.
eng::FiniteTimeAction* scaleTo(float duration, float f, const TQBase& b) {
    // The targets are absolute, so steps do not build on each other and f = 1 is the resting size.
    // A saved scale of 0.5 by 2 with f = 1.2 gives 0.6 by 2.4.
    return eng::ScaleTo::create(duration, f * b.getSavedScaleX(), f * b.getSavedScaleY());
}

eng::Action* tagged(eng::Action* action, int tag) {
    action->setTag(tag);
    return action;
}

}  // namespace

void TQButton::onEnterTransitionDidFinish() {
    TQSpriteImageView::onEnterTransitionDidFinish();
    // Must come before playNormalAni, which computes its targets from the saved scale.
    saveCurrentScale();
    playNormalAni();
    // The press animation relies on doEventWillMoveTo to notice the finger leaving the button and
    // coming back.
    if (clickAniType_ == ClickAniPress) setMoveAble(true);
}

// On a button that is not running the type is only stored, and onEnterTransitionDidFinish starts
// it. Setting NormalAniNone on a running button stops the current idle loop and restores the saved
// scale.
void TQButton::setNormalAniType(NormalAniType type) {
    normalAniType_ = type;
    if (isRunning()) playNormalAni();
}

void TQButton::playNormalAni() {
    // Stopping the old loop first keeps repeated calls from stacking idle loops that would fight
    // over the scale.
    if (getActionByTag(kTagIdle)) {
        stopAllActionsByTag(kTagIdle);
        // A pulse cut short would leave the button at whatever size it had reached.
        setScale(getSavedScaleX(), getSavedScaleY());
    }
    float sx = getSavedScaleX(), sy = getSavedScaleY();
    eng::ActionInterval* idle = nullptr;
    switch (normalAniType_) {
        case NormalAniNone:
            return;
        case NormalAniPulse:
            // One round lasts 5.6 s: a 5 s wait, then three pulses of 0.2 s with peaks falling
            // from 1.2 to 1.1.
            idle = eng::Sequence::create(eng::DelayTime::create(5), scaleTo(0.1f, 1.2f, *this),
                                         scaleTo(0.1f, 1, *this), scaleTo(0.1f, 1.15f, *this),
                                         scaleTo(0.1f, 1, *this), scaleTo(0.1f, 1.1f, *this),
                                         scaleTo(0.1f, 1, *this));
            break;
        case NormalAniBreathe:
            idle = eng::Sequence::create(scaleTo(1, 0.8f, *this), scaleTo(1, 1, *this));
            break;
        case NormalAniWobble:
            // Narrows one axis while the other returns to full size. From 1 by 1 it swings between
            // 0.95 by 1 and 1 by 0.95, so no step ends at the saved scale.
            idle = eng::Sequence::create(eng::ScaleTo::create(1, 0.95f * sx, sy),
                                         eng::ScaleTo::create(1, sx, 0.95f * sy));
            break;
    }
    // A value outside the enum leaves idle null, and nothing is started.
    if (idle) runAction(tagged(eng::RepeatForever::create(idle), kTagIdle));
}

// The tag doubles as the "still running" flag: while an action with kTagClickBounce exists,
// nothing is touched and the caller is told so. The bounce takes 0.6 s and its last step lands on
// f = 1, so the closing callback starts the idle loop from the resting size. A jump stopped here
// is not started again.
bool TQButton::playClickAniScale() {
    if (getActionByTag(kTagClickBounce)) return false;
    stopAllActionsByTag(kTagIdle);
    stopAllActionsByTag(kTagJump);
    runAction(tagged(eng::Sequence::create(scaleTo(0.1f, 1.2f, *this), scaleTo(0.1f, 1, *this),
                                           scaleTo(0.1f, 1.15f, *this), scaleTo(0.1f, 1, *this),
                                           scaleTo(0.1f, 1.1f, *this), scaleTo(0.1f, 1, *this),
                                           eng::CallFunc::create([this] { playNormalAni(); })),
                     kTagClickBounce));
    return true;
}

void TQButton::playJumpAni() {
    stopAllActionsByTag(kTagIdle);
    std::vector<eng::FiniteTimeAction*> steps;
    // MoveBy is relative, so each round must add up to zero or the button would drift with every
    // repeat: 5 - 5 - 5 + 5 = 0. Twelve moves of 0.3 s and the 3 s pause make a cycle of 6.6 s.
    for (int i = 0; i < 3; ++i) {
        for (float dy : {5.0f, -5.0f, -5.0f, 5.0f})
            steps.push_back(eng::MoveBy::create(0.3f, {0, dy}));
    }
    steps.push_back(eng::DelayTime::create(3));
    runAction(tagged(eng::RepeatForever::create(eng::Sequence::create(steps)), kTagJump));
}

// Idle and release bounce also drive the scale, so both are stopped before the squash starts. A
// button saved at 1 by 1 goes to 1.1 by 0.8, wider and flatter.
void TQButton::press() {
    stopAllActionsByTag(kTagIdle);
    stopAllActionsByTag(kTagReleaseBounce);
    pressed_ = true;
    runAction(tagged(eng::ScaleTo::create(0.1f, 1.1f * getSavedScaleX(), 0.8f * getSavedScaleY()),
                     kTagPressSquash));
}

// ---- touch hooks
// ------------------------------------------------------------------------------------------------

bool TQButton::doEventTouchAble(eng::Node* node, TQTouchEvent* event) {
    bool accepted = TQSpriteImageView::doEventTouchAble(node, event);
    // A refused touch gets no end, so nothing would spring the button back.
    if (accepted && clickAniType_ == ClickAniPress) press();
    return accepted;
}

void TQButton::doEventClick(eng::Node* node, TQTouchEvent* event) {
    // playClickAniScale is called only for the bounce type, and the call itself starts the bounce.
    // The test comes first so that a dropped click makes no sound and does not reach the base
    // class.
    if (clickAniType_ == ClickAniBounce && !playClickAniScale()) return;
    if (!clickSoundName_.empty()) TQUtils::playEffect(clickSoundName_, false, 1.0f);
    TQSpriteImageView::doEventClick(node, event);
}

bool TQButton::doEventWillMoveTo(eng::Node* node, TQTouchEvent* event) {
    if (clickAniType_ != ClickAniPress) return TQSpriteImageView::doEventWillMoveTo(node, event);
    // An event without a touch counts as outside, so it releases a pressed button.
    bool inside = event->touch && containsTouchLocation(event->touch);
    if (inside && !pressed_) {
        press();
    } else if (!inside && pressed_) {
        // Clearing the flag lets the spring-back start once per exit: further moves outside match
        // neither branch, and a move back inside calls press() again.
        pressed_ = false;
        stopAllActionsByTag(kTagPressSquash);
        stopAllActionsByTag(kTagReleaseBounce);
        runAction(tagged(eng::Sequence::create(scaleTo(0.1f, 1.2f, *this), scaleTo(0.1f, 1, *this),
                                               scaleTo(0.1f, 1.12f, *this), scaleTo(0.1f, 1, *this),
                                               scaleTo(0.1f, 1.05f, *this), scaleTo(0.1f, 1, *this)),
                         kTagReleaseBounce));
    }
    TQSpriteImageView::doEventWillMoveTo(node, event);
    return false;
}

void TQButton::doEventTouchEnded(eng::Node* node, TQTouchEvent* event) {
    // A finger that slid off has already cleared pressed_ and had its bounce in doEventWillMoveTo,
    // so this one is for a finger lifted while the button is still pressed. It lasts 0.54 s, then
    // restarts the idle loop that press() stopped.
    if (clickAniType_ == ClickAniPress && pressed_) {
        stopAllActionsByTag(kTagPressSquash);
        stopAllActionsByTag(kTagReleaseBounce);
        runAction(tagged(eng::Sequence::create(scaleTo(0.07f, 1.2f, *this), scaleTo(0.1f, 1, *this),
                                               scaleTo(0.08f, 1.1f, *this), scaleTo(0.1f, 1, *this),
                                               scaleTo(0.09f, 1.05f, *this), scaleTo(0.1f, 1, *this),
                                               eng::CallFunc::create([this] { playNormalAni(); })),
                         kTagReleaseBounce));
    }
    TQSpriteImageView::doEventTouchEnded(node, event);
}

// ---- title
// ------------------------------------------------------------------------------------------------------

void TQButton::attachTitle(eng::Label* label) {
    title_ = label;
    title_->setAnchorPoint({0.5f, 0.5f});
    // The centre is computed from the content size at this moment: 200 by 80 puts the title at
    // (100, 40).
    title_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    getProtectedNode()->addChild(title_, 1);
}

// An existing label keeps its font and colour and only its text changes. Empty text hides the
// label without removing it, so getTitleControl still returns it.
void TQButton::setTitle(const std::string& text) {
    if (!title_) {
        attachTitle(eng::Label::create());
        title_->setVisible(false);
    }
    title_->setString(text);
    title_->setVisible(!text.empty());
}

// When the font fails to load title_ stays null, so a later call can still create the title.
void TQButton::setTitle(const std::string& text, const std::string& fontFile, float size,
                        const eng::Color3B& color) {
    if (title_) return;
    eng::Label* label = eng::Label::createWithTTF(text, fontFile, size);
    if (!label) {
        TQ_LOG("no font for the title '%s' (%s); the button goes without it", text.c_str(), fontFile.c_str());
        return;
    }
    label->setTextColor({color.r, color.g, color.b, 255});
    attachTitle(label);
}

void TQButton::setTitleSystemFont(const std::string& text, const std::string& fontName, float size,
                                  const eng::Color3B& color) {
    if (title_) return;
    eng::Label* label = eng::Label::createWithSystemFont(text, fontName, size);
    if (!label) {
        TQ_LOG("no system font for the title '%s'; the button goes without it", text.c_str());
        return;
    }
    label->setTextColor({color.r, color.g, color.b, 255});
    attachTitle(label);
}

void TQButton::setTitleFont(const std::string& fontFile) {
    if (!title_) return;
    eng::TTFConfig config = title_->getTTFConfig();
    // A label not yet using a TTF font keeps its size outside the TTF config, so it is copied in
    // to let the title change font without changing size.
    if (title_->getFontKind() != eng::Label::FontKind::TTF) config.fontSize = title_->getSystemFontSize();
    config.fontFilePath = fontFile;
    if (!title_->setTTFConfig(config)) TQ_LOG("title font %s cannot be read", fontFile.c_str());
}

void TQButton::setTitleColor(const eng::Color3B& color) {
    if (title_) title_->setTextColor({color.r, color.g, color.b, 255});
}

void TQButton::setTitleFontSize(float size) {
    if (!title_) return;
    // The size is held in a different place for each font kind. For TTF the whole config is read,
    // changed and written back, so the font path and other settings survive.
    if (title_->getFontKind() == eng::Label::FontKind::TTF) {
        eng::TTFConfig config = title_->getTTFConfig();
        config.fontSize = size;
        title_->setTTFConfig(config);
    } else {
        title_->setSystemFontSize(size);
    }
}
