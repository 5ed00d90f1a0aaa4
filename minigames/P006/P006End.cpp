// P006, the end: the pirates sail off after a win, or take the goods (or a coin) and leave the pet sad.
#include "app/CommonSound.h"
#include "app/GameManager.h"
#include "app/Loading.h"
#include "kit/TQLayerJson.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "minigames/P006/P006.h"
#include "minigames/P006/P006Files.h"
#include "minigames/common/MiniGameFiles.h"
#include "minigames/common/_DL.h"
#include "platform/engine/actions/Actions.h"
#include "ship/ShipBase.h"
#include "ship/ShipMarks.h"

namespace {

using namespace P006Files;

// Plays out both results of the game as chains of steps, each started by the callback of the one
// before. A win runs from gameWin through sailOff to winLove, which completes the game. A loss
// runs from gameFaild to loseCargo, then showLoseBubblie, loseCargoCallback, sailOff and the ocean
// scene. Callbacks ride on the actions of the pirates, the last stolen item or the bubble, so
// stopping the actions of such a node, or removing it early, would break the chain.
const TQSoundKey kHoorayBoy{"P006:voice01_boy"};
const TQSoundKey kHoorayGirl{"P006:voice01_girl"};
const TQSoundKey kSadBoy{"P006:voice00_boy"};
const TQSoundKey kSadGirl{"P006:voice00_girl"};
const TQSoundKey kSailing{"P006:sfx_05"};
const TQSoundKey kTaken{"P006:sfx_06"};
const TQSoundKey kWin{"Common:win"};

constexpr const char* kCargoBone = "bone8";

}  // namespace

// Moves the pirates out past the nearer side of the screen, then calls `then`. Without pirates
// `then` runs at once, inside this call, so the ending still goes on.
void P006::sailOff(std::function<void()> then) {
    if (!m_pirate) {
        then();
        return;
    }
    eng::Rect r = m_pirate->getContentRectInWorld();
    float x = _DL::node_world_vec(m_pirate).x;
    float left = m_visibleOrigin.x;
    float right = visibleRight();
    // This is where the left side of the pirates' rectangle must end up. With the screen from 0 to
    // 1000 and the pirates at x = 300, covering 200 to 400, edge is -300; they move by -500 and
    // end covering -300 to -100, wholly out of view.
    float edge = x - left <= right - x ? left - r.size.width - 100 : right + 100;
    eng::Vec2 world = _DL::node_world_vec(m_pirate) + eng::Vec2(edge - r.getMinX(), 0);
    eng::Vec2 target = _DL::world_to_node(m_pirate, world, false);
    // Earlier movement must not compete with the sail-off; the y position is kept, so the exit is
    // level.
    m_pirate->stopAllActions();
    m_pirate->runAction(
        eng::Sequence::create(eng::MoveTo::create(kSailOff, {target.x, m_pirate->getPositionY()}),
                              eng::CallFunc::create(std::move(then))));
}

void P006::gameWin() {
    m_ending.hold();
    unschedule(kMoveKey);
    unschedule(kFireKey);
    m_counter.setVisible(false);
    if (m_boom) m_boom->setVisible(false);
    sailOff([this] { winLove(); });
    playVoice(kHoorayBoy, kHoorayGirl);
    Common::sound.play(kSailing);
}

void P006::winLove() {
    Common::sound.play(kWin);
    eng::Vec2 centre = m_visibleOrigin + eng::Vec2(m_visibleSize.width / 2, m_visibleSize.height / 2);
    _DL::create_emmiter_at_world_vec(centre, m_sceneJson, 100, MiniGameFiles::kDivergencyParticle.path());
    completGame(kCompletionDelay);
}

void P006::gameFaild() {
    // The game is lost now: whatever follows is the pirates' and the way back to the ocean.
    m_ending.hold();
    m_lost = true;
    unschedule(kMoveKey);
    unschedule(kFireKey);
    // Bullets in flight are stopped and taken away, and the list is emptied so that it keeps no
    // entries for removed nodes.
    for (Bullet& bullet : m_bullets) {
        bullet.node->stopAllActions();
        bullet.node->removeFromParentAndCleanup(true);
    }
    m_bullets.clear();
    loseCargo();
    m_counter.setVisible(false);
    if (m_boom) m_boom->setVisible(false);
}

void P006::loseCargo() {
    Common::sound.play(kTaken);
    // The RefPtrs hold the items while they leave the ship and change parents. Items tagged
    // kFriend, and nodes that are not a TQBase, stay aboard.
    std::vector<eng::RefPtr<eng::Node>> cargo;
    if (m_ship) {
        for (const eng::RefPtr<eng::Node>& item : m_ship->m_boneSprites) {
            TQBase* kit = TQBase::convertToTQBase(item.get());
            if (kit && int(kit->getUserTag()) != ShipMarks::kFriend) cargo.push_back(item);
        }
    }
    int z = m_ship ? m_ship->getLocalZOrder() - 1 : 0;
    // Makes a new sequence per call, and one flight gets it, so the bubble shows once. With three
    // items, the first two just remove themselves and the third shows the bubble first.
    auto bubbleThenGo = [this] {
        return eng::Sequence::create(eng::CallFunc::create([this] { showLoseBubblie(); }),
                                     eng::RemoveSelf::create());
    };
    // With no goods aboard a coin flies instead; if its picture is missing too, the bubble comes
    // straight away so that the ending is not stuck.
    if (cargo.empty()) {
        if (TQSprite* coin = TQSprite::create(kGold.path())) {
            m_sceneJson->addChild(coin, z);
            coin->setPosition(m_ship ? m_ship->getPosition() : eng::Vec2(m_visibleSize.width / 2, 0));
            loseCargoAct(coin, bubbleThenGo());
        } else {
            showLoseBubblie();
        }
    }
    for (size_t i = 0; i < cargo.size(); ++i) {
        eng::Node* item = cargo[i].get();
        m_ship->clearFreeBone(item);
        // The new parent must be set before loseCargoAct, which works out its target in the space
        // of the item's parent.
        _DL::change_parent_without_move(item, m_sceneJson);
        item->setLocalZOrder(z);
        loseCargoAct(item, i + 1 == cargo.size()
                               ? bubbleThenGo()
                               : static_cast<eng::FiniteTimeAction*>(eng::RemoveSelf::create()));
    }
    GameManager::getInstance()->m_goodsAboard = false;
}

// Throws the item to the pirates' cargo bone while it shrinks to a fifth, then runs `then`.
// Without pirates it flies one screen height up.
void P006::loseCargoAct(eng::Node* item, eng::FiniteTimeAction* then) {
    eng::Vec2 target = m_pirate ? _DL::world_to_node(item, m_pirate->getBoneWorldPosition(kCargoBone), false)
                                : item->getPosition() + eng::Vec2(0, m_visibleSize.height);
    // The jump height is the climb to the target plus a random extra, so items thrown together
    // follow different arcs.
    float height = target.y - item->getPositionY() + float(_DL::random_range_0_to(50, 150));
    item->runAction(eng::Sequence::create(eng::Spawn::create(eng::JumpTo::create(kSailOff, target, height, 1),
                                                             eng::ScaleTo::create(kSailOff, 0.2f)),
                                          then));
}

void P006::showLoseBubblie() {
    playVoice(kSadBoy, kSadGirl);
    // The pet tag must be 1 to 6, as it indexes kPopups after subtracting one.
    TQSprite* bubble = TQSprite::create(kPopups[petTag() - 1].path());
    if (!bubble) {
        // Without the picture a timer on the scene keeps the same pause before the pirates leave.
        scheduleOnce([this](float) { loseCargoCallback(); }, kSadBubble, "loseCargoCallback");
        return;
    }
    m_sceneJson->addChild(bubble, m_ship ? m_ship->getLocalZOrder() + 1 : 51);
    eng::Node* from = m_backPet ? static_cast<eng::Node*>(m_backPet) : m_ship;
    eng::Vec2 world = from ? _DL::node_world_vec(from) : m_visibleOrigin;
    // The bubble needs its parent before this conversion, so it is added first and placed
    // afterwards.
    bubble->setPosition(_DL::world_to_node(bubble, world + eng::Vec2(130, 320), false));
    bubble->runAction(eng::Sequence::create(eng::DelayTime::create(kSadBubble),
                                            eng::CallFunc::create([this] { loseCargoCallback(); }),
                                            eng::RemoveSelf::create()));
}

void P006::loseCargoCallback() {
    sailOff([] { Loading::gotoScene(GameNumber::OceanScene, nullptr); });
}
