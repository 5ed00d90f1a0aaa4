// Welcome: the intro, the greetings and the start button, the happy voices, the toolbar.
#include "app/Welcome.h"

#include "app/CommonSound.h"
#include "app/Loading.h"
#include "app/PLoader.h"
#include "app/ProductSettings.h"
#include "framework/HXToolbar.h"
#include "kit/TQButton.h"
#include "kit/TQLayerJson.h"
#include "kit/TQLayerJsonPreload.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQUtils.h"
#include "platform/engine/actions/Actions.h"

// Building the scene loads the layout, hides the start button and plays the title intro, whose
// completion leads through aniListener() to greet(). That step starts the idle loop, the
// greetings, the button and a chain of happy voices in which each voice books the next. When the
// intro cannot play, an action calls greet() instead, and m_greeted keeps the two routes from both
// taking effect. Toolbar clicks run beside this, chosen by button tag.
const TQLayoutFile Welcome::kLayout{"game/json/welcome.json", "Welcome"};
// Kept below kLayout and above the animations: objects in one file are initialised in order of
// definition, and each handle is built from an earlier one.
const TQLayoutNode<TQSkeletonAnimation> Welcome::kTitle{kLayout, "ani"};
const TQLayoutNode<TQButton> Welcome::kStartButton{kLayout, "start"};
const TQNodeAnimation Welcome::kIntroAnimation{kTitle, "aniShouye01"};
const TQNodeAnimation Welcome::kIdleAnimation{kTitle, "aniShouye02"};

namespace {

const TQFile kParentsFile{"button/forParents.png", TQAssetKind::Image};
const TQFile kInfoFile{"button/uiButton014.png", TQAssetKind::Image};
const TQFile kMusicPlaceholderFile{"base/none.png", TQAssetKind::Image};
const TQFile kMusicOnFile{"button/uiButton015.png", TQAssetKind::Image};
const TQFile kMusicOffFile{"button/uiButton016.png", TQAssetKind::Image};

const TQSoundKey kBeachMusic{"BGM:beach"};
const TQSoundKey kFish{"Common:fish"};
const TQSoundKey kGreeting{"Common:voice09_boy"};
const TQSoundKey kLaugh{"Common:voice09_girl"};
const TQSoundKey kHappyGirl{"Common:happy_girl"};
const TQSoundKey kHappyBoy{"Common:happy_boy"};

// Ties the game number to the scene's factory and preload step; the splash looks the loader up by
// this number and calls the factory with a null parameter.
PLoader gLoader(GameNumber::Welcome, Welcome::createScene, Welcome::asyncLoadSceneResource);

}  // namespace

eng::Scene* Welcome::createScene(void* parameter) {
    return createSceneOf<Welcome>(parameter);
}

bool Welcome::asyncLoadSceneResource() {
    TQLayerJsonPreload::getInstance()->asyncPreload(kLayout.path(), nullptr, nullptr);
    return true;
}

bool Welcome::init() {
    if (!PBase::init()) return false;
    initSceneJson(kLayout.path());
    initToolbar();
    return true;
}

void Welcome::initSceneJson(const char* path) {
    PBase::initSceneJson(path);
    m_start = kStartButton.in(m_sceneJson);
    m_ani = kTitle.in(m_sceneJson);
    // Hidden here too, so a layout that shows it cannot let the child start before the intro has ended.
    if (m_start) m_start->setVisible(false);
    if (m_ani) {
        // Set before the intro starts, so its completion cannot be missed.
        m_ani->setCompleteListener([this](int track, int loopCount) { aniListener(track, loopCount); });
        if (m_ani->playAnimation(kIntroAnimation.name(), false, 0)) return;
        // The intro did not start, so the listener goes and the fallback below does the greeting.
        m_ani->setCompleteListener(nullptr);
    }
    TQ_LOG("no title intro %s in %s; greeting at once", kIntroAnimation.name(), path);
    // Once the scene runs: the voices must not sound while the splash still shows.
    runAction(eng::CallFunc::create([this] { greet(0); }));
}

void Welcome::initToolbar() {
    if (m_toolbar) return;
    m_toolbar =
        HXToolbar::create([this](eng::Node* node, TQTouchEvent* event) { onToolbarClick(node, event); });
    if (!m_toolbar) return;
    auto place = [](TQButton* button, eng::Vec2 anchor) {
        if (button) button->setAnchorPoint(anchor);
    };
    // With anchor (0, 1) the offsets are measured to the button's top left corner, so the gap
    // stays 20 from the left and top edges whatever the picture's size.
    place(m_toolbar->addButton(kParentsFile.path(), m_visibleOrigin.x + 20, visibleTop() - 20, kTagParents),
          {0, 1});
    place(m_toolbar->addButton(kInfoFile.path(), m_visibleOrigin.x + 20, m_visibleOrigin.y + 20, kTagInfo),
          {0, 0});
    // Paired with anchor (1, 0) below, so x is the button's right edge: 160 in from the right on a
    // small screen, 115 otherwise.
    eng::Vec2 music = TQUtils::isSmallScreen() ? eng::Vec2(visibleRight() - 160, m_visibleOrigin.y + 20)
                                               : eng::Vec2(visibleRight() - 115, m_visibleOrigin.y + 25);
    place(m_toolbar->addButton(kMusicPlaceholderFile.path(), music.x, music.y, kTagMenuMusic), {1, 0});
    m_toolbar->setMusicButtonFile(kMusicOnFile.path(), kMusicOffFile.path());
    addChild(m_toolbar);
}

void Welcome::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    // Sound waits for the end of the transition because the splash may build this scene up to 3 s
    // before showing it.
    Common::sound.play(kBeachMusic);
    Common::sound.play(kFish);
}

// ---- the opening
// --------------------------------------------------------------------------------------------------

void Welcome::aniListener(int track, int) {
    // Only the intro's end starts the greeting; other completions keep the listener waiting for it.
    if (!m_ani || m_ani->getPlayingAnimationName(track) != kIntroAnimation.name()) return;
    // Dropped before greet() starts the looping idle, whose completions need no handling.
    m_ani->setCompleteListener(nullptr);
    greet(track);
}

void Welcome::greet(int track) {
    // A second pass would start a second chain of happy voices beside the first.
    if (m_greeted) return;
    m_greeted = true;
    // Uses the track the intro ended on, so the idle takes its place there; the fallback passes 0,
    // the track the intro is asked to play on.
    if (m_ani) m_ani->playAnimation(kIdleAnimation.name(), true, track);
    // The first picks one of two greetings; the second is a laugh the sound table starts 3 s later.
    Common::sound.play(kGreeting);
    Common::sound.play(kLaugh);
    if (m_start) {
        m_start->runAction(eng::Sequence::create(
            eng::Show::create(), eng::CallFunc::create([this] { addListenerToStartButton(); })));
    }
    // At 3.5 s the first happy voice comes half a second after the laugh begins.
    scheduleHappyVoice(kFirstHappyVoiceDelay);
}

// Uses m_start unchecked; greet() calls this only when the layout supplied the button.
void Welcome::addListenerToStartButton() {
    m_start->setNormalAniType(TQButton::NormalAniBreathe);
    m_start->setOnClick([](eng::Node*, TQTouchEvent*) {
        if (!TQUtils::canClick("star", 500)) return;
        Common::sound.play(Common::kButton2);
        Loading::gotoScene(GameNumber::Select, nullptr);
    });
}

void Welcome::happyVoice() {
    Common::sound.play(TQUtils::randomInt(2) == 1 ? kHappyGirl : kHappyBoy);
    // The wait counts from this call, not from the end of the voice: a draw of 0 gives 2.5 s, a
    // draw of 1 gives 3.5 s.
    scheduleHappyVoice(2.5f + float(TQUtils::randomInt(3)));
}

void Welcome::scheduleHappyVoice(float delay) {
    // An action of this layer, so the voices end with the scene.
    auto* next =
        eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create([this] { happyVoice(); }));
    next->setTag(kHappyVoiceActionTag);
    runAction(next);
}

// ---- the toolbar
// --------------------------------------------------------------------------------------------------

void Welcome::onToolbarClick(eng::Node* node, TQTouchEvent*) {
    // Both toolbar dialogs share one click key, separate from the start button's, so a refused
    // click opens neither.
    if (!TQUtils::canClick("wel", 500) || !node) return;
    switch (node->getTag()) {
        case kTagInfo:
            showInfoDialog();
            break;
        case kTagParents:
            Common::sound.play(Common::kButton);
            TQUtils::showForParentDialog(product::kServicesAppId, product::kParentsPageAddress);
            break;
        default:
            break;  // the music switch flips itself
    }
}
