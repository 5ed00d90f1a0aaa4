// P001: the friend, its figure and its turns, and what boarding does to it.
#include "minigames/P001/P001.h"

#include "app/CommonSound.h"
#include "app/GameManager.h"
#include "app/PLoader.h"
#include "kit/TQLayerJson.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "platform/engine/actions/Actions.h"
#include "ship/ShipBase.h"
#include "ship/ShipMarks.h"

// Puts a pet figure on the "friend" sprite of the layout, makes it draggable and keeps it moving
// while it waits. init loads the layout, then the ship, then the friend; initFriend sets m_item
// and m_friendKind, which the hint, the turns and boarding read afterwards. The figure is not kept
// in a field: each use finds it again by its child tag.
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

// The friend hangs by its feet on an overloaded ship.
const BoardingGame::Item kFriendItem{"P001", 2, kTouched, kBoarded, 0.5f, {}};

const ShipMarks::PetAnimationNeeds kFriendAnimations{"aniWave", "aniHappy", "aniSmile01", "aniIdle01",
                                                     "aniUrgent"};
constexpr const char* kFriendTurns[] = {"aniWave", "aniHappy", "aniSmile01", "aniIdle01"};
constexpr const char* kWave = "aniWave";
constexpr const char* kIdleAboard = "aniIdle01";
constexpr int kFriendLoopTag = 7101;

PLoader gLoader(GameNumber::P001, P001::createScene, nullptr);

// Gives null for a missing item, for an item without a child under the figure tag and for a child
// of another type; callers test the result before they play anything.
TQSkeletonAnimation* figureOf(eng::Node* item) {
    return item ? dynamic_cast<TQSkeletonAnimation*>(item->getChildByTag(ShipMarks::kFigureTag)) : nullptr;
}

}  // namespace

P001::P001() : BoardingGame(kFriendItem) {}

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
    initHand(kHand.in(m_sceneJson));
    // Kinds count from 1 and the bubbles from 0, so kind 3 takes kBubbles[2]. Without a pet there
    // is no valid index, so the test has to come first.
    if (m_item && m_friendKind != MiniGame::kNoPet)
        initHint(kHouse.in(m_sceneJson), kBubbles[m_friendKind - 1]);
    return true;
}

void P001::initFriend() {
    m_item = kFriend.in(m_sceneJson);
    GameManager* game = GameManager::getInstance();
    m_friendKind = MiniGame::validPetTag(game->m_friendPetTag, "P001");
    if (!m_item || m_friendKind == MiniGame::kNoPet) return;
    eng::Vec2 place;
    // The placeholder only marks the spot. Its position is read before the removal, which may free
    // it, and the new figure takes over the same tag so that figureOf finds it.
    if (eng::Node* placeholder = m_item->getChildByTag(ShipMarks::kFigureTag)) {
        TQBase* kit = TQBase::convertToTQBase(placeholder);
        place = kit ? kit->getSavedPosition() : placeholder->getPosition();
        placeholder->removeFromParentAndCleanup(true);
    }
    if (auto* figure = TQSkeletonAnimation::createWithFile(ShipMarks::kPetFigures[m_friendKind - 1].path())) {
        figure->setTag(ShipMarks::kFigureTag);
        figure->setPosition(place);
        figure->setTouchSwallowsTouches(false);
        m_item->addChild(figure);
    }
    makeDraggable();
    game->m_friendPetTag = m_friendKind;
    playPetAni();
    Common::sound.play(MiniGame::voiceOf(kHelloBoy, kHelloGirl, m_friendKind));
    m_item->setLocalZOrder(3);
}

// The delay comes first in the sequence, so the first turn plays 3 s after the call. The modulus 4
// matches the entries of kFriendTurns: a draw of 6 gives index 2, "aniSmile01". Change both
// together.
void P001::playPetAni() {
    if (!m_item) return;
    TQSprite* friendSprite = m_item;
    auto* loop = eng::RepeatForever::create(
        eng::Sequence::create(eng::DelayTime::create(3), eng::CallFunc::create([friendSprite] {
                                  if (TQSkeletonAnimation* figure = figureOf(friendSprite))
                                      figure->playAnimation(kFriendTurns[lrand48() % 4], false, 0);
                              })));
    loop->setTag(kFriendLoopTag);
    m_item->runAction(loop);
}

bool P001::takeAboard(TQSprite* item, FreeBoneInfo* place) {
    // When boardItem refuses, the figure's animation is left as it was and the caller gets false.
    if (!m_ship->boardItem(item, true, m_friendKind, place)) return false;
    // The friend's own loop goes on aboard.
    if (TQSkeletonAnimation* figure = figureOf(item)) figure->playAnimation(kIdleAboard, true, 0);
    return true;
}

// The restarted loop stays still for its first 3 s, so one wave is played at once.
void P001::onBackFromFullShip() {
    if (TQSkeletonAnimation* figure = figureOf(m_item)) figure->playAnimation(kWave, false, 0);
    playPetAni();
}

void P001::onKeyReleased(eng::KeyCode key, eng::Event* event) {
    BoardingGame::onKeyReleased(key, event);
    TQ_LOG("--- p001 bcak click");
}
