// P003: the storm's push, the rotate buttons, the tilt check, the bar, and the two ways the storm ends.
#include "minigames/P003/P003.h"

#include <cmath>

#include "app/CommonSound.h"
#include "app/GameManager.h"
#include "app/Loading.h"
#include "app/PLoader.h"
#include "kit/TQLayerJson.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "kit/TQUtils.h"
#include "minigames/common/GXUtil.h"
#include "minigames/common/HintFinger.h"
#include "minigames/common/MiniGameFiles.h"
#include "minigames/common/MiniGameGuards.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/render/ProgressTimer.h"
#include "ship/ShipBase.h"
#include "ship/ShipManager.h"
#include "ship/ShipMarks.h"

// Runs a balancing game: the storm tips the ship to the side it already leans to, and the player
// turns it back with two buttons until the progress bar is full. holdTime watches the angle each
// frame and picks one of two outcomes, a capsize or a righted ship; both pass through endPlay and
// stormOver. stormOver reads m_capsized and leads to gameFailure, where the lifeboat's animations
// carry the scene on, or to finishGame. m_heldButton and m_stormOver keep the storm's push from
// interfering. The ship comes from ShipManager and goes on to other scenes, so its anchor and
// rotation are put back on exit.
const TQLayoutFile P003::kLayout{"game/json/P003.json", "P003"};
const TQLayoutNode<TQSprite> P003::kRotateLeft{kLayout, "rotateBtn_01"};
const TQLayoutNode<TQSprite> P003::kRotateRight{kLayout, "rotateBtn_02"};
const TQLayoutNode<eng::Node> P003::kShipPos{kLayout, "shipPos"};
const TQLayoutNode<TQSkeletonAnimation> P003::kLifeBoat{kLayout, "lifeBoat"};
const TQLayoutNode<TQSkeletonAnimation> P003::kLightning{kLayout, "lightning"};
const TQLayoutNode<TQSkeletonAnimation> P003::kStorm{kLayout, "storm"};
const TQLayoutNode<TQSprite> P003::kProgressBg{kLayout, "progressBg"};
const TQLayoutNode<TQSprite> P003::kProgress{kLayout, "progress"};
const TQLayoutNode<TQSprite> P003::kTipFinger{kLayout, "tipFinger"};
const TQNodeAnimation P003::kGrab{kLifeBoat, "aniZhua"};
const TQNodeAnimation P003::kLift{kLifeBoat, "aniQi"};
const TQLayoutAnimation P003::kCloudMove{kLayout, "cloudMove"};
const TQLayoutAnimation P003::kCloudOut{kLayout, "cloudOut"};

namespace {

const TQLayoutNode<TQSprite> kWaves[] = {{P003::kLayout, "wave_01"}, {P003::kLayout, "wave_02"},
                                         {P003::kLayout, "wave_03"}, {P003::kLayout, "wave_04"},
                                         {P003::kLayout, "wave_05"}, {P003::kLayout, "wave_06"}};
// Paired with kWaves by index: the first two waves move 5 units a frame, the last two 1. Both
// tables need the same length, since waves() runs over kWaves.
const float kWaveSteps[] = {5, 5, 3, 3, 1, 1};
const TQLayoutNode<TQSprite> kDarkBackgrounds[] = {
    {P003::kLayout, "bg_01"}, {P003::kLayout, "bg_02"}, {P003::kLayout, "bg_03"}, {P003::kLayout, "bg_04"}};

const TQSoundKey kThunder{"P003:sfx_01"};
const TQSoundKey kRotate{"P003:sfx_02"};
const TQSoundKey kRain{"P003:sfx_03"};
const TQSoundKey kStormOver{"P003:sfx_04"};
const TQSoundKey kGrabSound{"P003:sfx_05"};
const TQSoundKey kWellDoneBoy{"P003:voice02_boy"};
const TQSoundKey kWellDoneGirl{"P003:voice02_girl"};
const TQSoundKey kLeaningBoy{"P003:voice04_boy"};
const TQSoundKey kLeaningGirl{"P003:voice04_girl"};
const TQSoundKey kCapsize{"P003:voice05"};
const TQSoundKey kWin{"Common:win"};

const ShipMarks::PetAnimationNeeds kPetAnimations{"aniUrgent", "aniHit", "aniTeeth", "aniIdle"};

constexpr const char* kShipIdle = "aniIdle";
constexpr const char* kUrgent = "aniUrgent";
constexpr const char* kFriendIdle = "aniIdle";
// The pet's turns by the draw 0, 1, 2, each on a track of its own.
constexpr const char* kPetTurns[] = {"aniUrgent", "aniHit", "aniTeeth"};
constexpr int kPetTurnTracks[] = {3, 1, 2};

constexpr const char* kPushKey = "shipAutoRotate";
constexpr const char* kHoldKey = "holdTime";
constexpr const char* kWavesKey = "waves";
constexpr const char* kPetKey = "playPetAni";
constexpr int kShipTypeWideAnchor = 5;
constexpr float kWaveWrap = 1360;

PLoader gLoader(GameNumber::P003, P003::createScene, nullptr);

// The limit itself counts, on both sides: with limit 60, the angles 60 and -75 lean over and 59
// does not.
bool leansOver(float angle, float limit) {
    return angle >= limit || angle <= -limit;
}

}  // namespace

eng::Scene* P003::createScene(void* parameter) {
    return createSceneOf<P003>(parameter);
}

bool P003::init() {
    if (!PBase::init()) return false;
    TQUtils::randomize();
    moveOutPopupMenu();
    initSceneJson(kLayout.path());
    if (!m_sceneJson) return false;
    initOtherThings();
    // The push is started once; from then on it continues as a running rotation, and
    // onBtnTouchEnded starts it anew. The two jobs below have interval 0 and run every frame.
    scheduleOnce([this](float dt) { shipAutoRotate(dt); }, kPushDelay, kPushKey);
    schedule([this](float dt) { holdTime(dt); }, 0, kHoldKey);
    schedule([this](float dt) { waves(dt); }, 0, kWavesKey);
    return true;
}

void P003::initOtherThings() {
    for (const auto* handle : {&kRotateLeft, &kRotateRight}) {
        TQSprite* button = handle->in(m_sceneJson);
        if (!button) continue;
        button->setClickAble(true);
        button->setClickEffect(false);
        button->setEnabled(true, true);
        button->setOnTouchAble(
            [this](eng::Node* node, TQTouchEvent* event) { return onBtnTouchBegan(node, event); });
        button->setOnTouchEnded(
            [this](eng::Node* node, TQTouchEvent* event) { onBtnTouchEnded(node, event); });
    }

    m_ship = ShipManager::instanceShip(GameManager::getShipTag());
    if (m_ship) {
        m_sceneJson->addChild(m_ship, 5);
        // The fallback for a layout without "shipPos": the middle of the visible width, 30% up its
        // height.
        eng::Vec2 place =
            m_visibleOrigin + eng::Vec2(m_visibleSize.width * 0.5f, m_visibleSize.height * 0.3f);
        if (eng::Node* pos = kShipPos.in(m_sceneJson)) place = pos->getPosition();
        float lift = m_ship->m_mainSkeleton ? m_ship->m_mainSkeleton->getContentSize().height * 0.5f : 0;
        m_ship->setPosition(place.x, place.y + lift);
        // Rotation turns a node about its anchor, so a point near the bottom makes the ship rock
        // like a hull in water instead of spinning about its centre. resetShip puts the centre
        // back.
        m_ship->setAnchorPoint(m_ship->getShipTag() == kShipTypeWideAnchor ? eng::Vec2(0.6f, 0.1f)
                                                                           : eng::Vec2(0.5f, 0.1f));
        // Stops the ship's own pet turns so that they do not mix with the ones this scene plays
        // every 3 s; reStorePetAni starts them again.
        m_ship->stopPlayPetAni();
        m_petAni = m_ship->getPetAni();
        if (m_petAni) m_petAni->playAnimation(kUrgent, false, 1);
        // Scheduled only when there is a ship, which is why playPetAni can use m_ship without a
        // test.
        schedule([this](float dt) { playPetAni(dt); }, 3, kPetKey);
        m_ship->playAniTong(kShipIdle, true, 0);
    }

    m_lifeBoat = kLifeBoat.in(m_sceneJson);
    if (m_lifeBoat) {
        m_lifeBoat->setCompleteListener(
            [this](int track, int loopCount) { onLifeBoatAnimationCompleted(track, loopCount); });
    }
    if (TQSkeletonAnimation* lightning = kLightning.in(m_sceneJson)) {
        lightning->setCompleteListener(
            [this](int track, int loopCount) { onLightningAnimationCompleted(track, loopCount); });
    }

    m_progressFrame = kProgressBg.in(m_sceneJson);
    TQSprite* bar = kProgress.in(m_sceneJson);
    if (m_progressFrame && bar) {
        m_progressFrame->setPosition(visibleRight() - 160, visibleTop() - 80);
        m_progressBar = eng::ProgressTimer::create(bar);
        m_progressBar->setType(eng::ProgressTimer::Type::Bar);
        // The midpoint at the left edge and a change rate in x alone make the bar grow from left
        // to right at full height.
        m_progressBar->setMidpoint({0, 0});
        m_progressBar->setBarChangeRate({1, 0});
        eng::Size frame = m_progressFrame->getContentSize();
        m_progressBar->setPosition(frame.width * 0.5f, frame.height * 0.5f);
        m_progressFrame->addChild(m_progressBar, 20);
        // The timer now draws this picture; left visible, the sprite would show a full bar from
        // the start.
        bar->setVisible(false);
    }

    m_tipFinger = kTipFinger.in(m_sceneJson);
    // The finger's enabled flag is used as state: enabled means a hint may be shown. showTipFinger
    // clears it and releasing a button sets it again.
    if (m_tipFinger) m_tipFinger->setEnabled(true, true);

    Common::sound.play(kRain);
    beginProgress(0);
}

// Its only lasting result is m_barFull, set after kBarDelay + kBarTime; holdTime acts on it in a
// later check.
void P003::beginProgress(float) {
    if (!m_progressBar) {
        // Without a bar the storm still passes on the bar's timing.
        runAction(eng::Sequence::create(eng::DelayTime::create(kBarDelay + kBarTime),
                                        eng::CallFunc::create([this] { m_barFull = true; })));
        return;
    }
    m_progressBar->runAction(eng::Sequence::create(eng::DelayTime::create(kBarDelay),
                                                   eng::ProgressTo::create(kBarTime, 100),
                                                   eng::CallFunc::create([this] { m_barFull = true; })));
}

void P003::waves(float) {
    for (size_t i = 0; i < std::size(kWaves); ++i) {
        TQSprite* wave = kWaves[i].in(m_sceneJson);
        if (!wave) continue;
        // The wrap comes before the step: a wave at -1362 with step 5 is put at 1360 and ends the
        // frame at 1355. The overshoot of 2 is dropped.
        if (wave->getPositionX() <= -kWaveWrap) wave->setPositionX(kWaveWrap);
        wave->setPositionX(wave->getPositionX() - kWaveSteps[i]);
    }
}

// Turns at a constant rate by deriving the time from the distance: from 30 to 90 at speed 20 takes
// 60 / 20 = 3 s. It needs a ship and a speed other than zero, and callers stop an earlier rotation
// first.
void P003::rotateShipTo(float angle, float speed) {
    float now = m_ship->getRotation();
    m_ship->runAction(eng::RotateTo::create(std::fabs(now - angle) / speed, angle));
}

void P003::shipAutoRotate(float) {
    // A held button turns the ship; its release gives the ship back to the storm.
    if (!m_ship || m_heldButton || m_stormOver) return;
    float r = m_ship->getRotation();
    // An upright ship counts as leaning to the positive side, so the storm can always start: 0
    // goes towards 90, -10 towards -90. At exactly 90 neither branch applies and the ship stays
    // there.
    if (r >= 0 && r < 90) {
        rotateShipTo(90, kPushSpeed);
    } else if (r >= -90 && r < 0) {
        rotateShipTo(-90, kPushSpeed);
    }
}

bool P003::onBtnTouchBegan(eng::Node* node, TQTouchEvent*) {
    auto* button = dynamic_cast<TQSprite*>(node);
    if (!button || !button->isEnabled() || !m_ship) return false;
    button->loadSpriteTextureAddSuffix("_", "s", false);
    m_heldButton = button;
    // Ends the storm's rotation first; otherwise two RotateTo actions would set the angle in the
    // same frames.
    m_ship->stopAllActions();
    // The button's tag gives the direction: tag 2 turns towards 90, any other tag towards -90.
    rotateShipTo(button->getTag() == 2 ? 90 : -90, kButtonSpeed);
    Common::sound.play(kRotate);
    if (m_tipFinger) {
        m_tipFinger->stopAllActions();
        m_tipFinger->setVisible(false);
    }
    return true;
}

void P003::onBtnTouchEnded(eng::Node* node, TQTouchEvent*) {
    auto* button = dynamic_cast<TQSprite*>(node);
    // Cleared before the early return, so the release of a button disabled in the meantime still
    // ends the hold. shipAutoRotate does nothing while a button is held.
    if (button == m_heldButton) m_heldButton = nullptr;
    if (!button || !button->isEnabled() || !m_ship) return;
    button->loadSpriteTextureRemoveSuffix("_", false);
    m_ship->stopAllActions();
    if (m_tipFinger) {
        m_tipFinger->setEnabled(true, true);
        m_tipFinger->stopAllActions();
        m_tipFinger->setVisible(false);
    }
    shipAutoRotate(0);
}

// Takes the controls away once the outcome is settled. Disabled buttons make onBtnTouchBegan
// return false, so no touch can stop the sinking or righting action on the ship.
void P003::endPlay() {
    m_heldButton = nullptr;
    for (const auto* handle : {&kRotateLeft, &kRotateRight}) {
        if (TQSprite* button = handle->in(m_sceneJson)) {
            button->setEnabled(false, true);
            button->setVisible(false);
        }
    }
    if (m_tipFinger) m_tipFinger->setVisible(false);
}

// The per-frame referee. A lean of 60 brings the spoken warning, 80 counts towards a capsize, and
// only if the ship has not capsized does a full bar end the storm. Either outcome unschedules this
// check, so it is chosen once.
void P003::holdTime(float) {
    if (!m_ship) return;
    float a = m_ship->getRotation();
    int petTag = getPetTag();
    if (leansOver(a, 60)) {
        const TQSoundKey& voice = MiniGame::voiceOf(kLeaningBoy, kLeaningGirl, petTag);
        // The lean lasts many frames; without this test the voice would start over in each of
        // them.
        if (!Common::sound.isPlaying(voice)) Common::sound.play(voice);
    }
    if (leansOver(a, 80)) {
        // Counts frames in a row, and the increment comes before the comparison: the ship goes
        // down on frame kCapsizeFrames + 1. One frame below 80 sets the count back to 0.
        if (++m_tiltCounter > kCapsizeFrames) {
            Common::sound.play(kCapsize);
            unschedule(kHoldKey);
            m_ship->stopAllActions();
            m_ship->runAction(
                eng::Sequence::create(eng::MoveBy::create(1, {0, -300}), eng::CallFunc::create([this] {
                                          // Must be set before stormOver, which reads it to choose
                                          // between gameFailure and finishGame.
                                          m_capsized = true;
                                          stormOver();
                                          hideProgressBar();
                                          // Undoes the tilt and the low anchor before gameFailure
                                          // sends the lifeboat, which later takes the ship on its
                                          // bone.
                                          m_ship->setRotation(0);
                                          m_ship->setAnchorPoint({0.5f, 0.5f});
                                      })));
            endPlay();
            // The capsize is the outcome: a bar that fills in this same frame must not right the ship.
            return;
        }
    } else {
        m_tiltCounter = 0;
    }
    if (m_barFull) {
        unschedule(kHoldKey);
        m_capsized = false;
        m_ship->stopAllActions();
        // The righting time follows the lean: at angle 45 it is 45 / kRightingSpeed seconds, and
        // an upright ship needs none.
        m_ship->runAction(eng::Sequence::create(eng::RotateTo::create(std::fabs(a) / kRightingSpeed, 0),
                                                eng::CallFunc::create([this] { stormOver(); })));
        endPlay();
    }
    if (m_tipFinger && m_tipFinger->isEnabled()) {
        // Each side gets its hint once per game, and the finger points at the button for the
        // opposite turn. While one hint is showing the finger is disabled, so the other side's
        // hint waits for a button release.
        if (a >= 20 && !m_rightHintShown) {
            m_rightHintShown = true;
            if (TQSprite* button = kRotateLeft.in(m_sceneJson)) showTipFinger(button->getPosition());
        } else if (a <= -20 && !m_leftHintShown) {
            m_leftHintShown = true;
            if (TQSprite* button = kRotateRight.in(m_sceneJson)) showTipFinger(button->getPosition());
        }
    }
}

void P003::showTipFinger(eng::Vec2 position) {
    m_tipFinger->setEnabled(false, true);
    m_tipFinger->setVisible(true);
    m_tipFinger->setPosition(position);
    MiniGame::runFingerLoop(m_tipFinger);
}

// One draw serves the player's pet and all friends, so they make the same turn together: draw 1
// plays "aniHit" on track 1 for everyone.
void P003::playPetAni(float) {
    int d = GXUtil::getRandomInt(3);
    const char* name = kPetTurns[d];
    int track = kPetTurnTracks[d];
    if (m_petAni) m_petAni->playAnimation(name, false, track);
    for (TQSkeletonAnimation* figure : m_ship->friendFigures())
        figure->playAnimation(name, false, track);
}

void P003::reStorePetAni() {
    // Comes before the ship test so that the 3 s turns end in any case and cannot override the
    // idle animations set below.
    unschedule(kPetKey);
    if (!m_ship) return;
    m_ship->beginPlayPetAni();
    for (TQSkeletonAnimation* figure : m_ship->friendFigures())
        figure->playAnimation(kFriendIdle, true, 0);
}

void P003::hideProgressBar() {
    // The bar is a child of the frame and disappears with it.
    if (m_progressFrame) m_progressFrame->setVisible(false);
}

void P003::stormOver() {
    if (m_stormOver) return;
    // Besides guarding against a second run, this flag makes shipAutoRotate return, so the storm
    // no longer pushes the ship.
    m_stormOver = true;
    Common::sound.play(kStormOver);
    m_sceneJson->playAnimation(kCloudOut.name());
    if (TQSkeletonAnimation* storm = kStorm.in(m_sceneJson)) {
        storm->stopAllAnimation();
        storm->runAction(eng::FadeOut::create(1));
    }
    if (TQSkeletonAnimation* lightning = kLightning.in(m_sceneJson)) {
        lightning->stopAllAnimation();
        // With the node gone its completion listener no longer fires, so the thunder stopped at
        // the end of this method is not started again.
        lightning->removeFromParentAndCleanup(true);
    }
    for (const auto& handle : kDarkBackgrounds) {
        if (TQSprite* bg = handle.in(m_sceneJson)) bg->runAction(eng::FadeOut::create(1));
    }
    // Both endings come 2 s after the storm breaks: a plain wait of 2 s after a capsize, or a fade
    // of 1 s and a wait of 1 s after a win.
    eng::FiniteTimeAction* next =
        m_capsized ? static_cast<eng::FiniteTimeAction*>(eng::Sequence::create(
                         eng::DelayTime::create(2), eng::CallFunc::create([this] { gameFailure(); })))
                   : eng::Sequence::create(eng::FadeOut::create(1), eng::DelayTime::create(1),
                                           eng::CallFunc::create([this] { finishGame(); }));
    // On "bg_01" as the game has it; the layer carries it when the picture is missing.
    if (TQSprite* first = kDarkBackgrounds[0].in(m_sceneJson)) {
        first->runAction(next);
    } else {
        runAction(next);
    }
    Common::sound.stop(kThunder);
    Common::sound.stop(kRain);
}

void P003::finishGame() {
    Common::sound.play(MiniGame::voiceOf(kWellDoneBoy, kWellDoneGirl, getPetTag()));
    Common::sound.stop(kRain);
    Common::sound.play(kWin);
    reStorePetAni();
    completGame(2);
    GXUtil::playTinyFinishParticle(
        m_sceneJson, MiniGameFiles::kDivergencyParticle.path(),
        m_visibleOrigin + eng::Vec2(m_visibleSize.width, m_visibleSize.height) * 0.5f);
}

void P003::gameFailure() {
    // The rescue needs both boat and ship. Without either, no animation would ever complete to
    // leave the scene, so it leaves directly.
    if (!m_lifeBoat || !m_ship) {
        TQ_LOG("no lifeboat; back to the ocean");
        reStorePetAni();
        gotoMainScene(0);
        return;
    }
    TQSkeletonAnimation* boat = m_lifeBoat;
    // The boat waits 1 s, then takes 1 s to reach a point 200 to the right of the ship, keeping
    // its own height. The grab then plays on track 1, and its completion continues the rescue in
    // onLifeBoatAnimationCompleted.
    boat->runAction(
        eng::Sequence::create(eng::DelayTime::create(1),
                              eng::MoveTo::create(1, {m_ship->getPositionX() + 200, boat->getPositionY()}),
                              eng::CallFunc::create([boat] {
                                  boat->stopAllAnimation();
                                  boat->playAnimation(kGrab.name(), false, 1);
                                  Common::sound.play(kGrabSound);
                              })));
}

// The track number tells which step has ended: 1 is the grab, which starts the lift on track 2,
// and the end of the lift leaves the scene. Animations on other tracks are ignored, so a new step
// needs a track of its own.
void P003::onLifeBoatAnimationCompleted(int track, int) {
    if (track == 1) {
        m_lifeBoat->playAnimation(kLift.name(), false, 2);
        // From here the ship follows the boat's bone; onExit releases it before the ship is shown
        // elsewhere.
        m_lifeBoat->bindNodeToBone(m_ship, "bone", {0, 0}, false, 0, false, 1);
    } else if (track == 2) {
        reStorePetAni();
        gotoMainScene(0);
        Common::sound.stop(kRain);
    }
}

void P003::onLightningAnimationCompleted(int, int loopCount) {
    // Thunder sounds on every third loop of the lightning, at counts 3, 6, 9 and so on.
    if (loopCount % 3 == 0) Common::sound.play(kThunder);
}

void P003::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    m_sceneJson->playAnimation(kCloudMove.name());
}

void P003::onKeyReleased(eng::KeyCode key, eng::Event* event) {
    // The back key leads where every mini-game's does; every other key to the ocean. One request each.
    if (key != eng::KeyCode::Back && key != eng::KeyCode::Escape)
        Loading::gotoScene(GameNumber::OceanScene, nullptr);
    PBase::onKeyReleased(key, event);
}

void P003::resetShip() {
    if (!m_ship) return;
    m_ship->setAnchorPoint({0.5f, 0.5f});
    m_ship->setRotation(0);
}

void P003::onExit() {
    // The next scene shows the same ship, upright and on its own.
    if (m_lifeBoat && m_ship) m_lifeBoat->removeBindNode(m_ship);
    // Comes after the unbinding, so the boat's bone has no more hold on the ship when its anchor
    // and rotation are put back.
    resetShip();
    PBase::onExit();
}

P003::~P003() {
    resetShip();
}
