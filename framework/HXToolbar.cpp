// HXToolbar: buttons, the music switch and the back and menu keys with their shared throttle.
#include "framework/HXToolbar.h"

#include "kit/TQButton.h"
#include "kit/TQLog.h"
#include "kit/TQUtils.h"
#include "platform/engine/base/ResetRegistry.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListener.h"

// Puts buttons on a layer, sends their clicks to one callback, and turns released keys into
// actions. The menu key asks the platform to leave the game; the back key clicks the back, home or
// close button if there is one, then calls the toolbar's own back callback. The back key switch
// and the two click times are static, so all toolbars share them. A click on the music button
// flips the mute settings before it is passed on.
const TQFile HXToolbar::kDefaultMusicOnFile{"button/music_def_on.png", TQAssetKind::Image};
const TQFile HXToolbar::kDefaultMusicOffFile{"button/music_def_off.png", TQAssetKind::Image};
bool HXToolbar::s_backKeyEnabled = true;
int64_t HXToolbar::s_keyBackClickedTime = 0;
int64_t HXToolbar::s_keyMenuClickedTime = 0;

HXToolbar* HXToolbar::create(ClickCallback callback) {
    return eng::createInit<HXToolbar>(std::move(callback));
}

HXToolbar* HXToolbar::createBackKey(BackKeyCallback callback) {
    // Starts with no buttons and no click callback, so the back key goes straight to the given
    // callback.
    HXToolbar* toolbar = create(nullptr);
    if (toolbar) toolbar->setOnBackKey(std::move(callback));
    return toolbar;
}

namespace {
const eng::ResetHook kResetToolbar("toolbar keys", eng::ResetStage::Game, HXToolbar::resetForTests);
}  // namespace

void HXToolbar::resetForTests() {
    s_backKeyEnabled = true;
    s_keyBackClickedTime = 0;
    s_keyMenuClickedTime = 0;
}

bool HXToolbar::init(ClickCallback callback) {
    if (!TQLayer::init()) return false;
    auto* listener = eng::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](eng::KeyCode key, eng::Event* event) { onKeyReleased(key, event); };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    m_onClick = std::move(callback);
    return true;
}

void HXToolbar::onEnter() {
    TQLayer::onEnter();
    // The mute setting can change while the toolbar is off the scene, so the picture is brought up
    // to date on each entry.
    musicButtonStatus();
}

// ---- buttons
// ------------------------------------------------------------------------------------------------------

TQButton* HXToolbar::addButton(const std::string& image, float x, float y, int tag, float scale,
                               const std::string& suffix, const std::string& extra, int zOrder,
                               int touchPriority) {
    TQButton* button = TQButton::create(image);
    if (!button) {
        TQ_LOG("no button image %s", image.c_str());
        return nullptr;
    }
    button->setPosition(x, y);
    button->setScale(scale);
    button->setTag(tag);
    // A "|" suffix swaps whole files, and the release goes back to this one.
    button->setNormalFileName(image);
    if (!suffix.empty()) button->setSelectedSpriteSuffix(suffix, extra, false);
    button->setTouchSwallowsTouches(true);
    button->setTouchPriority(touchPriority);
    button->setOnClick([this](eng::Node* node, TQTouchEvent* event) { onMenuButtonClick(node, event); });
    addChild(button, zOrder);
    return button;
}

TQButton* HXToolbar::getButtonByTag(int tag) const {
    // Null both when no child has the tag and when the child found is not a button.
    return dynamic_cast<TQButton*>(getChildByTag(tag));
}

void HXToolbar::onMenuButtonClick(eng::Node* node, TQTouchEvent* event) {
    eng::RefPtr<HXToolbar> keep(this);
    if (node && node->getTag() == kMusicButtonTag) {
        // Effects take the new music value instead of flipping their own, so the two end up equal:
        // music on with effects muted becomes both muted.
        bool mute = !TQUtils::getIsBGMusicMute();
        TQUtils::setIsBGMusicMute(mute);
        TQUtils::setIsEffectMute(mute);
        musicButtonStatus();
    }
    if (m_onClick) {
        ClickCallback callback = m_onClick;
        callback(node, event);
    }
}

void HXToolbar::setMusicButtonFile(const std::string& onImage, const std::string& offImage) {
    m_musicOnFile = onImage;
    m_musicOffFile = offImage;
}

void HXToolbar::musicButtonStatus() {
    TQButton* button = getButtonByTag(kMusicButtonTag);
    if (!button) return;
    const std::string& chosen = TQUtils::getIsBGMusicMute() ? m_musicOffFile : m_musicOnFile;
    std::string file = chosen;
    if (file.empty())
        file = (TQUtils::getIsBGMusicMute() ? kDefaultMusicOffFile : kDefaultMusicOnFile).path();
    if (file != button->getSpriteFileName()) button->loadSpriteTexture(file, false, true);
}

// ---- keys
// ---------------------------------------------------------------------------------------------------------

void HXToolbar::onKeyReleased(eng::KeyCode key, eng::Event*) {
    if (!TQUtils::isVisibleInParent(this)) return;
    if (key == eng::KeyCode::Back || key == eng::KeyCode::Escape) {
        backKeyReleased();
    } else if (key == eng::KeyCode::Menu) {
        menuKeyReleased();
    }
}

void HXToolbar::backKeyReleased() {
    // The first button found wins even if it is disabled; a disabled back button does not hand the
    // key to home.
    TQButton* button = getButtonByTag(kBackButtonTag);
    if (!button) button = getButtonByTag(kHomeButtonTag);
    if (!button) button = getButtonByTag(kCloseButtonTag);
    // Checked before the time is taken, so a toolbar with nothing to do does not use up the
    // interval the others share.
    if (!s_backKeyEnabled || (!button && !m_onBackKey)) return;
    int64_t now = TQUtils::millisecond();
    if (now - s_keyBackClickedTime <= kKeyIntervalMs) return;
    // Set before any callback runs, so another toolbar that hears the same key release is still
    // throttled. Presses turned away above do not move it.
    s_keyBackClickedTime = now;
    eng::RefPtr<HXToolbar> keep(this);
    // m_invisibleBackKey lets a hidden button take the key, though it must still be enabled.
    if (button && button->isEnabled() && (m_invisibleBackKey || TQUtils::isVisibleInParent(button))) {
        onMenuButtonClick(button, nullptr);
    }
    if (m_onBackKey) {
        BackKeyCallback callback = m_onBackKey;
        callback();
    }
}

void HXToolbar::menuKeyReleased() {
    int64_t now = TQUtils::millisecond();
    // The menu key has its own time, so a back press just before does not block it.
    if (now - s_keyMenuClickedTime <= kKeyIntervalMs) return;
    s_keyMenuClickedTime = now;
    TQUtils::callaction_void(device::BridgeAction::LeaveGame, "");
}
