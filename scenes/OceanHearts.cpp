// The ocean's heart counter with the flying heart, the thought bubble over the ship and the hint hand.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/CommonSound.h"
#include "app/GameManager.h"
#include "kit/TQLayerJson.h"
#include "kit/TQLog.h"
#include "kit/TQSprite.h"
#include "kit/TQUtils.h"
#include "minigames/common/GXUtil.h"
#include "minigames/common/MiniGameFiles.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/render/Label.h"
#include "scenes/OceanScene.h"
#include "ship/ShipBase.h"
#include "ship/ShipMarks.h"

namespace {

const TQFile kHeartFile{"game/OceanScene/number/xin.png", TQAssetKind::Image};
const TQFile kBubbleFile{"game/OceanScene/qipao.png", TQAssetKind::Image};
// The bubble's pictures of a friend and of goods, by kind 1 to 6.
const TQFile kFriendBubbles[6] = {{"game/OceanScene/qipao_f_001.png", TQAssetKind::Image},
                                  {"game/OceanScene/qipao_f_002.png", TQAssetKind::Image},
                                  {"game/OceanScene/qipao_f_003.png", TQAssetKind::Image},
                                  {"game/OceanScene/qipao_f_004.png", TQAssetKind::Image},
                                  {"game/OceanScene/qipao_f_005.png", TQAssetKind::Image},
                                  {"game/OceanScene/qipao_f_006.png", TQAssetKind::Image}};
// Both picture tables are indexed with kind - 1, so kind 1 takes the first entry and kind 6 the
// last. shipFHint and shipGHint reject other kinds before indexing.
const TQFile kGoodsBubbles[6] = {{"game/OceanScene/qipao_g_001.png", TQAssetKind::Image},
                                 {"game/OceanScene/qipao_g_002.png", TQAssetKind::Image},
                                 {"game/OceanScene/qipao_g_003.png", TQAssetKind::Image},
                                 {"game/OceanScene/qipao_g_004.png", TQAssetKind::Image},
                                 {"game/OceanScene/qipao_g_005.png", TQAssetKind::Image},
                                 {"game/OceanScene/qipao_g_006.png", TQAssetKind::Image}};
const TQSoundKey kHeartTakesOff{"Sea:sfx_11"};
const TQSoundKey kHeartArrives{"Sea:sfx_12"};
const TQSoundKey kMind{"Common:mind"};

// The same key starts the per-frame flight and ends it, so beginUpdate and updateLoveing must
// agree on it.
constexpr const char* kHeartFlightKey = "updateLoveing";
// A flight that has not reached the counter by then (a counter without height) ends there.
constexpr float kLongestFlight = 6;
// The heart slows as it nears the counter and would creep up on the exact point, so coming this
// close counts as arriving.
constexpr float kArrivalDistance = 2;

// The kind is stored in the user data pointer itself, as a number and not as an address, so it is
// cast and never dereferenced. A null item gives -1; an item without user data gives 0. Neither is
// a valid picture kind.
int kindOf(eng::Node* item) {
    return item ? int(reinterpret_cast<intptr_t>(item->getUserData())) : -1;
}

// A node that is no TQBase reads as tag 0.
int userTagOf(eng::Node* item) {
    auto* base = TQBase::convertToTQBase(item);
    return base ? int(base->getUserTag()) : 0;
}

// The kind of the last item aboard with the user tag, or -1.
int lastKindAboard(ShipBase* ship, int userTag) {
    if (!ship) return -1;
    int kind = -1;
    // The loop runs to the end without a break, so a later match replaces an earlier one: matching
    // items of kinds 2 and 5, in that order, give 5.
    for (const auto& item : ship->m_boneSprites)
        if (userTagOf(item.get()) == userTag) kind = kindOf(item.get());
    return kind;
}

}  // namespace

// ---- the counter and the flight
// ------------------------------------------------------------------------------------

void OceanScene::initLovingHeart() {
    m_heartNode = kHeartNode.in(m_sceneJson);
    m_heartNumber = kHeartNumber.in(m_sceneJson);
    if (m_heartNode) {
        // Taking the node out of the layout drops the parent's reference. The extra retain keeps
        // the node alive until addChild holds it, and release then gives the extra reference back.
        // Removal without cleanup leaves its actions and callbacks in place.
        m_heartNode->retain();
        m_heartNode->removeFromParentAndCleanup(false);
        addChild(m_heartNode, 50, kHeartCounterTag);
        m_heartNode->release();
        // With the anchor at the top centre, the position below fixes the middle of the upper
        // edge. addLovingHeart relies on this when it places its particles.
        m_heartNode->setAnchorPoint({0.5f, 1.0f});
        m_heartNode->setOnClick([this](eng::Node* n, TQTouchEvent* e) { heartClick(n, e); });
        m_heartNode->setTouchSwallowsTouches(true);
        m_heartNode->noClickMoveEffect();
        // Half the width is taken off so that the right edge meets the visible right edge: with
        // origin 0, a visible width of 1000 and a counter 100 wide, x is 950.
        m_heartNode->setPosition(
            m_visibleOrigin.x + m_visibleSize.width - m_heartNode->getContentSize().width / 2,
            m_winSize.height - 15);
        m_heartNode->saveCurrentPosition();
    }
    if (m_heartNumber) m_heartNumber->setTextColor({253, 78, 141, 255});
    // The counter first shows the stored total; a pending heart is added only when its flight
    // arrives.
    changeHeart(GameManager::getInstance()->getLovingHeart());
    m_heartSprite = TQSprite::create(kHeartFile.path());
    if (m_heartSprite) {
        if (m_ship) m_heartSprite->setPosition(m_ship->getPosition());
        m_heartSprite->setVisible(false);
        addChild(m_heartSprite, 30);
    }
    // Nothing may be touched before the entry has settled (or the heart has arrived).
    enableScene(false);
    GameManager* state = GameManager::getInstance();
    if (state->m_heartPending) {
        // The flag lives in GameManager and outlasts this scene, so it is cleared before the
        // flight is queued. Otherwise the next build of the scene would fly the same heart again.
        state->m_heartPending = false;
        runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::CallFunc::create([this] {
                                            enableScene(false);
                                            startHeartFlight();
                                        })));
    } else {
        runAction(eng::Sequence::create(eng::DelayTime::create(0.5f),
                                        eng::CallFunc::create([this] { enableScene(true); })));
    }
}

// A negative count leaves the old text standing. The cap limits the display alone, so the total in
// GameManager may be higher than the number shown.
void OceanScene::changeHeart(int hearts) {
    if (!m_heartNumber || hearts < 0) return;
    m_heartNumber->setString(std::to_string(std::min(hearts, kMaxHeartsShown)));
}

void OceanScene::heartClick(eng::Node*, TQTouchEvent*) {
    if (!m_heartNode || m_leaving) return;
    // m_leaving is not set until leaveFor runs, 0.6 seconds from now, so disabling the node is
    // what keeps a second tap from starting another departure.
    m_heartNode->setEnabled(false);
    m_heartNode->stopAllActions();
    // This cancels what the scene itself has queued as actions, such as a departure that leaveFor
    // has delayed, so that it cannot fire during the counter's pulse.
    stopAllActions();
    saveSceneRotate();
    m_heartNode->runAction(
        eng::Sequence::create(eng::ScaleTo::create(0.3f, 1.2f), eng::ScaleTo::create(0.3f, 1),
                              eng::CallFunc::create([this] { leaveFor(GameNumber::DecorateShip, 0); })));
}

// Runs as the ship's callback, set in initShip. The scene stays disabled from the end of the half
// second until addLovingHeart enables it again on arrival.
void OceanScene::p12addheart() {
    runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::CallFunc::create([this] {
                                        enableScene(false);
                                        stopQipao();
                                        if (m_hand) {
                                            m_hand->setVisible(false);
                                            m_hand->stopAllActions();
                                        }
                                        startHeartFlight();
                                    })));
}

void OceanScene::startHeartFlight() {
    // Without a sprite or a counter there is nothing to fly, but the heart is still credited and
    // the scene enabled again.
    if (!m_heartSprite || !m_heartNode) {
        addLovingHeart();
        return;
    }
    // Every flight starts at the ship, seen: the last one left the heart faded out at the counter.
    m_heartSprite->stopAllActions();
    if (m_ship) m_heartSprite->setPosition(m_ship->getPosition());
    m_heartSprite->setOpacity(255);
    m_heartSprite->setVisible(true);
    // The whole remaining way serves as the velocity per second. Both nodes are children of the
    // scene, so their positions can be subtracted directly.
    m_heartDelta = m_heartNode->getPosition() - m_heartSprite->getPosition();
    m_heartFlightSeconds = 0;
    runAction(eng::Sequence::create(eng::DelayTime::create(0.1f),
                                    eng::CallFunc::create([this] { beginUpdate(); })));
}

void OceanScene::beginUpdate() {
    Common::sound.play(kHeartTakesOff);
    // Interval 0 calls the update on every frame, until updateLoveing removes it by its key.
    schedule([this](float dt) { updateLoveing(dt); }, 0, kHeartFlightKey);
}

// Each frame moves the heart by velocity times dt: 500 units away, a frame of 0.02 seconds moves
// it 10. When the velocity is taken anew from the shorter way left, the heart slows down, which
// gives the soft landing.
void OceanScene::updateLoveing(float dt) {
    if (!m_heartSprite || !m_heartNode) return;
    if (TQUtils::canClick("update", 100))
        m_heartDelta = m_heartNode->getPosition() - m_heartSprite->getPosition();
    m_heartSprite->setPosition(m_heartSprite->getPosition() + m_heartDelta * dt);
    m_heartFlightSeconds += dt;
    eng::Vec2 left = m_heartNode->getPosition() - m_heartSprite->getPosition();
    // Any one of three conditions ends the flight: the heart is inside the counter's box, it is
    // within kArrivalDistance of the counter's position, or time has run out. The last one ensures
    // that the scene does not stay disabled.
    bool arrived = m_heartNode->getBoundingBox().containsPoint(m_heartSprite->getPosition()) ||
                   left.length() < kArrivalDistance || m_heartFlightSeconds >= kLongestFlight;
    if (!arrived) return;
    // The update is removed before the heart is credited, so one flight adds one heart.
    unschedule(kHeartFlightKey);
    addLovingHeart();
}

void OceanScene::addLovingHeart() {
    Common::sound.play(kHeartArrives);
    GameManager* state = GameManager::getInstance();
    // The call is passed the current count plus one, not an increment of 1. The display is then
    // read back from the manager, not computed here.
    state->addLovingHeart(state->getLovingHeart() + 1);
    changeHeart(state->getLovingHeart());
    enableScene(true);
    showShipHint();
    if (m_hand) {
        m_hand->setVisible(false);
        m_hand->stopAllActions();
    }
    if (m_heartNode) {
        // The position is the middle of the counter's upper edge, so half the height is subtracted
        // to put the particles at its centre.
        eng::Vec2 at = m_heartNode->getPosition();
        GXUtil::playTinyFinishParticle(this, MiniGameFiles::kMagicParticle.path(),
                                       {at.x, at.y - m_heartNode->getContentSize().height / 2});
    }
    stopQipao();
    if (m_heartSprite) m_heartSprite->runAction(eng::FadeOut::create(0.2f));
}

// ---- the bubble
// ----------------------------------------------------------------------------------------------------

void OceanScene::initqipao() {
    m_shipBubble = TQSprite::create(kBubbleFile.path());
    if (!m_shipBubble) return;
    m_shipBubble->setScale(0.2f);
    // User tag 0 means the bubble is free for hints on the way; raiseHouseBubble sets it to 1
    // while a house holds the bubble.
    m_shipBubble->setUserTag(0);
    m_shipBubble->setEnabled(false, true);
    m_shipBubble->runAction(eng::FadeOut::create(0.01f));
    if (m_ship) {
        eng::Size ship = m_ship->getContentSize();
        m_shipBubble->setPosition(m_ship->getPositionX() - ship.width / 3,
                                  m_ship->getPositionY() - ship.height / 2);
    }
    // This spot near the ship, with scale 0.2, is the resting state to which stopQipao returns the
    // bubble.
    m_shipBubble->saveCurrentPosition();
    addChild(m_shipBubble, 1110);
    qipaoHint();
}

// With both a friend and goods aboard, the choice takes one number from lrand48, the same stream
// the encounter draws use, so an extra call here shifts the draws that follow.
void OceanScene::qipaoHint() {
    GameManager* state = GameManager::getInstance();
    if (!m_shipBubble || (!state->m_friendAboard && !state->m_goodsAboard)) return;
    if (state->m_friendAboard && state->m_goodsAboard)
        (lrand48() & 1) ? shipFHint() : shipGHint();
    else if (state->m_friendAboard)
        shipFHint();
    else
        shipGHint();
}

namespace {

// The bubble grows from whatever scale it has, usually the 0.2 left by stopQipao. It sits a
// quarter of the ship's width to the left and half its height up: a ship at (200, 150) sized 400
// by 200 puts it at (100, 250).
void showBubble(TQSprite* bubble, ShipBase* ship, const TQFile& picture) {
    bubble->loadSpriteTexture(picture.path(), false, true);
    if (ship) {
        eng::Size size = ship->getContentSize();
        bubble->setPosition(ship->getPositionX() - size.width * 0.25f,
                            ship->getPositionY() + size.height / 2);
    }
    bubble->setOpacity(255);
    bubble->runAction(eng::Spawn::create(eng::FadeIn::create(0.1f), eng::ScaleTo::create(0.1f, 1)));
}

}  // namespace

void OceanScene::shipFHint() {
    int kind = getFhint();
    // A result of -1 or 0 means there is nothing to show, and the bubble is left as it was.
    if (!m_shipBubble || kind < 1 || kind > 6) return;
    showBubble(m_shipBubble, m_ship, kFriendBubbles[kind - 1]);
}

void OceanScene::shipGHint() {
    int kind = getGhint();
    if (!m_shipBubble || kind < 1 || kind > 6) return;
    showBubble(m_shipBubble, m_ship, kGoodsBubbles[kind - 1]);
    Common::sound.play(kMind);
}

// The bubble is hidden through its opacity, not its visible flag, and showBubble relies on that
// when it raises the opacity again. The user tag is left alone, so a house's claim on the bubble
// survives.
void OceanScene::stopQipao() {
    if (!m_shipBubble) return;
    m_shipBubble->stopAllActions();
    m_shipBubble->setOpacity(0);
    m_shipBubble->setPosition(m_shipBubble->getSavedPosition());
    m_shipBubble->setScale(0.2f);
}

eng::Node* OceanScene::getHintObject() {
    if (!m_ship || m_ship->m_boneSprites.empty()) return nullptr;
    // The index walks through the items in turn and wraps: with three items it gives 0, 1, 2 and
    // then 0 again. The check also catches an index left too high after items have gone.
    if (m_hintIndex >= int(m_ship->m_boneSprites.size()) || m_hintIndex < 0) m_hintIndex = 0;
    eng::Node* item = m_ship->m_boneSprites[m_hintIndex].get();
    ++m_hintIndex;
    // getFhint and getGhint read this value when the ship is not at their own house, so
    // getHintObject has to run before them.
    m_hintValue = kindOf(item);
    return item;
}

int OceanScene::getFhint() {
    if (!m_ship || m_ship->m_boneSprites.empty()) return -1;
    // Away from the friend house, the hint follows the item picked last by getHintObject. At the
    // house it is the last friend aboard, whichever item's turn it is.
    if (!m_currentTrigger || m_currentTrigger->getTag() != ShipMarks::kFriendHouse) return m_hintValue;
    if (!GameManager::getInstance()->m_friendAboard) return -1;
    return lastKindAboard(m_ship, ShipMarks::kFriend);
}

int OceanScene::getGhint() {
    if (!m_ship || m_ship->m_boneSprites.empty()) return -1;
    // The same rule as in getFhint, with the goods house and the goods aboard.
    if (!m_currentTrigger || m_currentTrigger->getTag() != ShipMarks::kGoodsHouse) return m_hintValue;
    if (!GameManager::getInstance()->m_goodsAboard) return -1;
    return lastKindAboard(m_ship, ShipMarks::kGoods);
}

void OceanScene::showShipHint() {
    if (!m_shipBubble || !m_currentTrigger) return;
    int tag = m_currentTrigger->getTag();
    // No hint appears at these three triggers, after the trigger has been clicked, or while a
    // house holds the bubble. Returning here also leaves the item index where it was.
    if (tag == 4 || tag == 6 || tag == 7 || m_triggerClicked || m_shipBubble->getUserTag() != 0) return;
    eng::Node* item = getHintObject();
    if (!item) return;
    GameManager* state = GameManager::getInstance();
    // Past 80 degrees at a house, what that house wants takes precedence over the item whose turn
    // it is, and the bubble is reset first so that it grows afresh.
    if (tag == ShipMarks::kGoodsHouse && m_triggerAngle > 80 && state->m_goodsAboard) {
        stopQipao();
        shipGHint();
    } else if (tag == ShipMarks::kFriendHouse && m_triggerAngle > 80 && state->m_friendAboard) {
        stopQipao();
        shipFHint();
    } else if (userTagOf(item) == ShipMarks::kGoods) {
        shipGHint();
    } else if (userTagOf(item) == ShipMarks::kFriend) {
        shipFHint();
    }
}

// The bubble a house raises while it is near: the kind it wants, if the ship has it.
void OceanScene::raiseHouseBubble(bool goodsHouse) {
    if (m_shipBubble && m_shipBubble->getUserTag() == 0) {
        m_bubbleShown = true;
        // Tag 1 keeps showShipHint and the touch on the ship from replacing or hiding the bubble
        // while the house needs it.
        m_shipBubble->setUserTag(1);
        m_shipBubble->stopAllActions();
        // The bubble is cleared first, so it stays hidden when the ship carries nothing of the
        // kind wanted.
        m_shipBubble->setOpacity(0);
        goodsHouse ? shipGHint() : shipFHint();
    }
    if (m_ship && m_ship->getUserTag() != 1) {
        m_ship->setUserTag(1);
        m_ship->enableAllBoneSpriteEvent(true);
    }
}

void OceanScene::lowerHouseBubble() {
    if (m_shipBubble) {
        // Back at tag 0, the bubble is free again for the hints on the way.
        m_shipBubble->setUserTag(0);
        m_shipBubble->stopAllActions();
        m_shipBubble->setOpacity(0);
    }
    m_bubbleShown = false;
    if (m_ship) m_ship->enableAllBoneSpriteEvent(false);
}

// ---- the hand
// ------------------------------------------------------------------------------------------------------

void OceanScene::hintHand(eng::Node* target) {
    // Without a hand or a target the scene is enabled at once, since no animation will follow to
    // do it.
    if (!m_hand || !target) {
        enableScene(true);
        return;
    }
    m_hand->stopAllActions();
    m_hand->setPosition(m_hand->getSavedPosition());
    m_hand->setVisible(true);
    m_hand->setScale(1);
    m_hand->setOpacity(0);
    // The hand is a child of the scene and the target belongs to the layout, so the target's
    // position is converted before the hand can move to it.
    eng::Vec2 to =
        m_sceneJson ? m_sceneJson->convertToWorldSpace(target->getPosition()) : target->getPosition();
    // The steps add up to 1.4 seconds, and only then is the scene enabled, so a caller that has
    // disabled it keeps it closed during the whole hint.
    m_hand->runAction(eng::Sequence::create(eng::DelayTime::create(0.3f), eng::FadeIn::create(0.1f),
                                            eng::MoveTo::create(0.7f, to), eng::FadeOut::create(0.3f),
                                            eng::CallFunc::create([this] {
                                                m_hand->setPosition(m_hand->getSavedPosition());
                                                m_hand->setUserTag(1);
                                                enableScene(true);
                                            })));
}
