// P001: the friend, its bubble and hint hand, boarding, the full ship, the horn and the sea sound.
#include "minigames/P001/P001.h"

#include "app/CommonSound.h"
#include "app/GameManager.h"
#include "app/Loading.h"
#include "app/PLoader.h"
#include "kit/TQButton.h"
#include "kit/TQLayerJson.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "kit/TQUtils.h"
#include "minigames/common/HintFinger.h"
#include "minigames/common/_horn.h"
#include "platform/engine/actions/Actions.h"
#include "ship/FreeBoneInfo.h"
#include "ship/ShipBase.h"
#include "ship/ShipManager.h"
#include "ship/ShipMarks.h"

const TQLayoutFile P001::kLayout{"game/json/P001.json", "P001"};
const TQLayoutNode<TQSprite> P001::kFriend{kLayout, "friend"};
const TQLayoutNode<TQSprite> P001::kHand{kLayout, "hand"};
const TQLayoutNode<TQSprite> P001::kHouse{kLayout, "house"};

namespace {

const TQFile kBubbles[] = {{"game/OceanScene/qipao_f_001.png", TQAssetKind::Image},
                           {"game/OceanScene/qipao_f_002.png", TQAssetKind::Image},
                           {"game/OceanScene/qipao_f_003.png", TQAssetKind::Image},
                           {"game/OceanScene/qipao_f_004.png", TQAssetKind::Image},
                           {"game/OceanScene/qipao_f_005.png", TQAssetKind::Image},
                           {"game/OceanScene/qipao_f_006.png", TQAssetKind::Image}};

const TQSoundKey kHelloBoy{"P001:voice01_boy"};
const TQSoundKey kHelloGirl{"P001:voice01_girl"};
const TQSoundKey kTouched{"P001:sfx_01"};
const TQSoundKey kBoarded{"P001:sfx_02"};
const TQSoundKey kShipFull{"Common:voice12_girl"};

const ShipMarks::PetAnimationNeeds kFriendAnimations{"aniWave", "aniHappy", "aniSmile01", "aniIdle01",
                                                     "aniUrgent"};
constexpr const char* kFriendTurns[] = {"aniWave", "aniHappy", "aniSmile01", "aniIdle01"};
constexpr const char* kWave = "aniWave";
constexpr const char* kIdleAboard = "aniIdle01";
constexpr const char* kUrgent = "aniUrgent";
constexpr const char* kWaveSoundKey = "normalWaveVoice";
constexpr int kFriendLoopTag = 7101;

PLoader gLoader(GameNumber::P001, P001::createScene, nullptr);

TQSkeletonAnimation* figureOf(eng::Node* item) {
    return item ? dynamic_cast<TQSkeletonAnimation*>(item->getChildByTag(ShipMarks::kFigureTag)) : nullptr;
}

}  // namespace

eng::Scene* P001::createScene(void* parameter) {
    return createSceneOf<P001>(parameter);
}

bool P001::init() {
    if (!PBase::init()) return false;
    moveOutPopupMenu();
    initSceneJson(kLayout.path());
    if (!m_sceneJson) return false;
    initShip();
    initFriend();
    initWhistle();
    initHand();
    initHint();
    return true;
}

void P001::initShip() {
    m_ship = ShipManager::instanceShip(GameManager::getShipTag());
    if (!m_ship) return;
    ShipBoarding::placeShip(m_ship, m_sceneJson, m_winSize);
    if (m_ship->m_mainSkeleton)
        m_ship->m_mainSkeleton->setCompleteListener([this](int track, int) { m_shipFull.listen(track); });
    m_shipFull.setPetWorried([this](bool worried) { petPlayNormalAni(!worried); });
    m_shipFull.setOnBack([this] { friendsBackCallBack(); });
}

void P001::initFriend() {
    m_friend = kFriend.in(m_sceneJson);
    GameManager* game = GameManager::getInstance();
    m_friendKind = MiniGame::validPetTag(game->m_friendPetTag, "P001");
    if (!m_friend || m_friendKind == MiniGame::kNoPet) return;
    eng::Vec2 place;
    if (eng::Node* placeholder = m_friend->getChildByTag(ShipMarks::kFigureTag)) {
        TQBase* kit = TQBase::convertToTQBase(placeholder);
        place = kit ? kit->getSavedPosition() : placeholder->getPosition();
        placeholder->removeFromParentAndCleanup(true);
    }
    if (auto* figure = TQSkeletonAnimation::createWithFile(ShipMarks::kPetFigures[m_friendKind - 1].path())) {
        figure->setTag(ShipMarks::kFigureTag);
        figure->setPosition(place);
        figure->setTouchSwallowsTouches(false);
        m_friend->addChild(figure);
    }
    m_friend->setMoveAble(true);
    m_friend->setClickEffect(false);
    m_friend->setMoveEffect(false);
    m_friend->setOnTouchAble(
        [this](eng::Node* node, TQTouchEvent* event) { return onFriendTouchAble(node, event); });
    // A moving handler makes the friend draggable; the kit moves it.
    m_friend->setOnMoving([](eng::Node*, TQTouchEvent*) {});
    m_friend->setOnTouchEnded([this](eng::Node* node, TQTouchEvent* event) { onFriendTouend(node, event); });
    if (m_ship) m_freeBone = m_ship->getFreeGoodsBone();
    game->m_friendPetTag = m_friendKind;
    playPetAni();
    Common::sound.play(MiniGame::voiceOf(kHelloBoy, kHelloGirl, m_friendKind));
    m_friend->setLocalZOrder(3);
}

void P001::playPetAni() {
    if (!m_friend) return;
    TQSprite* friendSprite = m_friend;
    auto* loop = eng::RepeatForever::create(
        eng::Sequence::create(eng::DelayTime::create(3), eng::CallFunc::create([friendSprite] {
                                  if (TQSkeletonAnimation* figure = figureOf(friendSprite))
                                      figure->playAnimation(kFriendTurns[lrand48() % 4], false, 0);
                              })));
    loop->setTag(kFriendLoopTag);
    m_friend->runAction(loop);
}

void P001::initWhistle() {
    m_horn = _horn::create(m_sceneJson, [this] { onHornBlow(); });
}

void P001::onHornBlow() {
    // The horn is the way out now: the back button and the back key wait for the ocean.
    m_leaving.hold();
    if (m_hand) m_hand->setVisible(false);
    if (m_backButton) m_backButton->setEnabled(false, true);
}

void P001::initHand() {
    m_hand = kHand.in(m_sceneJson);
    if (!m_hand || !m_friend) return;
    m_hand->setPosition(m_friend->getPosition());
    m_hand->saveCurrentPosition();
    eng::Vec2 target = m_ship ? m_ship->getPosition() - eng::Vec2(0, 50) : m_hand->getPosition();
    m_hand->runAction(eng::Sequence::create(eng::DelayTime::create(0.8f), eng::FadeIn::create(0.1f),
                                            eng::MoveTo::create(0.7f, target), eng::FadeOut::create(0.3f),
                                            eng::Place::create(m_hand->getSavedPosition())));
}

void P001::initHint() {
    TQSprite* house = kHouse.in(m_sceneJson);
    if (m_friendKind == MiniGame::kNoPet || !house) return;
    m_bubble = TQSprite::create(kBubbles[m_friendKind - 1].path());
    if (!m_bubble) return;
    eng::Size size = house->getContentSize();
    m_bubble->setScale(0.2f);
    m_bubble->runAction(eng::FadeOut::create(0.01f));
    m_bubble->runActionFadeIn(0.01f);
    m_bubble->setPosition(size.width * 0.5f, size.height * 0.5f);
    m_bubble->saveCurrentPosition();
    m_bubble->setTag(kBubbleTag);
    m_bubble->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.3f),
        eng::Spawn::create(eng::FadeIn::create(0.3f), eng::ScaleTo::create(0.3f, 1.1f),
                           eng::MoveTo::create(0.3f, {size.width / 3.5f, size.height / 1.2f}))));
    house->addChild(m_bubble, 1110);
}

bool P001::onFriendTouchAble(eng::Node*, TQTouchEvent*) {
    Common::sound.play(kTouched);
    if (m_hand) {
        m_hand->stopAllActions();
        m_hand->setVisible(false);
    }
    return true;
}

void P001::bounce() {
    m_friend->stopAllActions();
    m_friend->runAction(eng::Spawn::create(
        eng::MoveTo::create(kBounce, m_friend->getSavedPosition()),
        eng::ScaleTo::create(kBounce, m_friend->getSavedScaleX(), m_friend->getSavedScaleY()),
        eng::RotateTo::create(kBounce, m_friend->getSavedRotation())));
}

void P001::onFriendTouend(eng::Node*, TQTouchEvent*) {
    m_friend->setLocalZOrder(100);
    bool onShip = ShipBoarding::isOverShip(m_ship, m_friend);
    if (m_freeBone && onShip) {
        m_friend->setEnabled(false, true);
        m_friend->setMoveAble(false);
        eng::Vec2 target = ShipBoarding::placeIn(m_ship, m_freeBone, m_ship->getParent());
        m_friend->runAction(eng::Sequence::create(eng::JumpTo::create(kBoardingJump, target, 100, 1),
                                                  eng::CallFunc::create([this] { board(); })));
    } else if (m_freeBone || !onShip) {
        bounce();
        // With room aboard the loop ends here; with a full ship it goes on.
        if (!m_freeBone) playPetAni();
    } else {
        showShipFull();
    }
}

void P001::board() {
    if (!m_ship->boardItem(m_friend, true, m_friendKind, m_freeBone)) {
        TQ_LOG("the cargo place %s was taken; the friend stays ashore", m_freeBone->boneName.c_str());
        bounce();
        return;
    }
    if (TQSkeletonAnimation* figure = figureOf(m_friend)) figure->playAnimation(kIdleAboard, true, 0);
    Common::sound.play(kBoarded);
    _horn::idle(m_horn);
    if (m_bubble) m_bubble->runActionFadeOut(0.2f);
    showFingerTip();
}

void P001::showFingerTip() {
    if (!m_hand || !m_horn) return;
    m_hand->setVisible(true);
    m_hand->runActionFadeIn(0);
    m_hand->setLocalZOrder(100);
    m_hand->setPosition(m_horn->getPositionX() + 20, m_horn->getPositionY() - 100);
    MiniGame::runFingerLoop(m_hand);
}

void P001::showShipFull() {
    if (m_backButton) m_backButton->setEnabled(false, true);
    if (m_horn) {
        m_horn->setEnabled(false, true);
        _horn::idle(m_horn);
    }
    m_shipFull.begin(m_ship, m_friend, m_sceneJson);
    Common::sound.play(kShipFull);
}

void P001::petPlayNormalAni(bool normal) {
    if (!m_ship) return;
    if (normal) {
        m_ship->beginPlayPetAni();
        m_ship->playFAni();
        if (m_ship->m_petAni) m_ship->m_petAni->playAnimation(kWave, false, 0);
        return;
    }
    m_ship->stopPlayPetAni();
    if (m_ship->m_petAni) m_ship->m_petAni->playAnimation(kUrgent, true, 0);
    for (TQSkeletonAnimation* figure : m_ship->friendFigures())
        figure->playAnimation(kUrgent, true, 0);
}

void P001::friendsBackCallBack() {
    if (TQSkeletonAnimation* figure = figureOf(m_friend)) figure->playAnimation(kWave, false, 0);
    playPetAni();
    m_friend->setEnabled(true, true);
    m_friend->setMoveAble(true);
    if (m_backButton) m_backButton->setEnabled(true, true);
    if (m_horn) m_horn->setEnabled(true, true);
}

void P001::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    Common::sound.play(MiniGameFiles::kBeachMusic);
    schedule([this](float dt) { m_waves.step(dt); }, 0, kWaveSoundKey);
}

void P001::forgetShip() {
    if (!m_ship) return;
    if (m_ship->m_mainSkeleton) m_ship->m_mainSkeleton->setCompleteListener([](int, int) {});
    if (ShipBoarding::releaseStray(m_ship, m_friend)) m_friend = nullptr;
}

void P001::onExitTransitionDidStart() {
    forgetShip();
    PBase::onExitTransitionDidStart();
}

void P001::onExit() {
    PBase::onExit();
    forgetShip();
}

void P001::onKeyReleased(eng::KeyCode key, eng::Event* event) {
    bool back = key == eng::KeyCode::Back || key == eng::KeyCode::Escape;
    if (!back || (m_leaving.allowsBack() && m_overloaded.allowsBack())) PBase::onKeyReleased(key, event);
    TQ_LOG("--- p001 bcak click");
}
