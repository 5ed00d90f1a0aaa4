// The ocean: building the scene in its order, sailing while the ship is held, the ambient life and snapshots.
#include "scenes/OceanScene.h"

#include <cmath>
#include <cstdlib>

#include "app/CommonSound.h"
#include "app/GameManager.h"
#include "app/Loading.h"
#include "app/PLoader.h"
#include "framework/HXPopupMenu.h"
#include "kit/TQLayerJson.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "kit/TQTouchEvent.h"
#include "kit/TQUtils.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/render/RenderTypes.h"
#include "ship/ShipBase.h"
#include "ship/ShipManager.h"

const TQLayoutFile OceanScene::kLayout{"game/json/OceanScene.json", "OceanScene"};
const TQLayoutNode<TQSprite> OceanScene::kView1{kLayout, "view_1"};
const TQLayoutNode<TQSprite> OceanScene::kView2{kLayout, "view_2"};
const TQLayoutNode<eng::Node> OceanScene::kCloud{kLayout, "cloud_0"};
// The first three creatures take turns on the circle while the ship sails; the fourth crosses the
// sky with the cloud in updateCloud.
const TQLayoutNode<TQSprite> OceanScene::kNpcs[4] = {
    {kLayout, "NPC_1"}, {kLayout, "NPC_2"}, {kLayout, "NPC_3"}, {kLayout, "NPC_4"}};
const TQLayoutNode<TQSprite> OceanScene::kBaiyun{kLayout, "baiyun"};
const TQLayoutNode<TQSprite> OceanScene::kHand{kLayout, "hand"};
const TQLayoutNode<TQSprite> OceanScene::kHeartNode{kLayout, "heartNode"};
const TQLayoutNode<eng::Label> OceanScene::kHeartNumber{kLayout, "heart_num"};
const TQLayoutNode<TQSprite> OceanScene::kDarkCloud{kLayout, "darkCloud"};
const TQLayoutNode<TQSkeletonAnimation> OceanScene::kBoss{kLayout, "boss_g"};
const TQNodeAnimation OceanScene::kBossWave{kBoss, "aniWave"};
const TQLayoutAnimation OceanScene::kSeagulls1{kLayout, "haiouAnimation01"};
const TQLayoutAnimation OceanScene::kSeagulls2{kLayout, "haiouAnimation02"};

namespace {

const TQFile kNightFilterFile{"game/OceanScene/testFilter.png", TQAssetKind::Image};
const TQSoundKey kAmbientWave{"Sea:sfx_01"};
const TQSoundKey kSailingWave{"Sea:sfx_02"};
const TQSoundKey kSeagullCry{"Sea:sfx_16"};
// The creatures' cries, by node tag 1 to 4.
const TQSoundKey kNpcCries[4] = {TQSoundKey{"Sea:sfx_04"}, TQSoundKey{"Sea:sfx_06"}, TQSoundKey{"Sea:sfx_03"},
                                 TQSoundKey{"Sea:sfx_05"}};

constexpr const char* kStandby = "aniStandby";
constexpr const char* kMobile = "aniMobile";

// These keys pair each schedule with its unschedule. The creature and ship wave updates run only
// while sailing; the cloud, the ambient wave and the seagulls keep going when the ship stops.
constexpr const char* kNpcUpdateKey = "updateNPC";
constexpr const char* kShipWaveKey = "shipWaveVoice";
constexpr const char* kCloudUpdateKey = "updateCloud";
constexpr const char* kAmbientWaveKey = "normalWaveVoice";
constexpr const char* kSeagullKey = "haiouAnimation";
constexpr const char* kSeagullCryKey = "haiouEffect";
// The tag lets the turning of a sea be stopped without touching other actions on the same view.
constexpr int kViewTurnTag = 3601;

// Built during static initialisation, this ties the scene's number to its factory function.
PLoader gLoader(GameNumber::OceanScene, OceanScene::createScene, nullptr);

}  // namespace

// The figure is looked up as the child with tag 1. An owner that is null or has no skeleton there
// is passed over silently.
void OceanScene::playFigure(eng::Node* owner, const char* animation, bool loop) {
    auto* figure = owner ? dynamic_cast<TQSkeletonAnimation*>(owner->getChildByTag(1)) : nullptr;
    if (figure) figure->playAnimation(animation, loop, 0);
}

eng::Scene* OceanScene::createScene(void* parameter) {
    return createSceneOf<OceanScene>(parameter);
}

// The cycle reaches the scene through two callbacks: one reports what is aboard, the other
// replaces the figure of a house. Both hold this scene, which owns the cycle, so they do not
// outlive it.
OceanScene::OceanScene()
    : m_cycle([this] { return aboard(); },
              [this](int house) {
                  if (house == OceanCycle::kFriendHouse)
                      addFriendhouse(false);
                  else
                      addGoodshouse(false);
              }) {
    // Seeding comes before init, where the choice of the creature and of the first bubble already
    // draw from lrand48.
    srand48(long(eng::Clock::seconds()));
}

// The order matters. The layout comes first because the other steps look up their nodes in it, the
// seas come before whatever is placed around their centre, and the ship comes before the hand, the
// heart and the bubble that are positioned from it. showShipHint needs the bubble to exist.
bool OceanScene::init() {
    if (!PBase::init()) return false;
    initSceneEvent();
    initOceanView1();
    initOceanView2();
    initShip();
    initHand();
    initallTrigger();
    initTrigger();
    initNPCAni();
    initCloud();
    initLovingHeart();
    initqipao();
    initbaiyun();
    showShipHint();
    // Called directly, because the schedule below would not show the first seagulls until 30
    // seconds had passed.
    haiouAnimation(0);
    haiouEffect(0);
    schedule([this](float dt) { haiouAnimation(dt); }, 30, kSeagullKey);
    return true;
}

void OceanScene::onExit() {
    // The ship is obtained from ShipManager and its callback holds this scene, so it is detached
    // before the base class finishes the exit.
    if (m_ship) m_ship->detachFromScene();
    PBase::onExit();
}

// ---- building
// ------------------------------------------------------------------------------------------------------

void OceanScene::initSceneEvent() {
    initSceneJson(kLayout.path());
    if (m_sceneJson) {
        // The layout itself must not follow the finger: a touch held on the ship turns the seas
        // instead.
        m_sceneJson->setHorizontalMove(false);
        m_sceneJson->setVerticalMove(false);
        m_sceneJson->noClickMoveEffect();
        m_sceneJson->setOnTouchAble([this](eng::Node* n, TQTouchEvent* e) { return sceneTouchAble(n, e); });
        m_sceneJson->setOnWillMoveTo([this](eng::Node* n, TQTouchEvent* e) { return sceneWillMoveTo(n, e); });
        m_sceneJson->setOnTouchEnded([this](eng::Node* n, TQTouchEvent* e) { sceneTouchEnd(n, e); });
    }
    schedule([this](float dt) { normalWaveVoice(dt); }, 0, kAmbientWaveKey);
    m_voiceNode = TQSprite::create();
    if (m_voiceNode) {
        m_voiceNode->setVisible(false);
        (m_sceneJson ? static_cast<eng::Node*>(m_sceneJson) : this)->addChild(m_voiceNode);
    }
}

void OceanScene::initOceanView1() {
    m_views[0] = kView1.in(m_sceneJson);
    // Restores the angle kept by saveSceneRotate, so the voyage goes on from where the last scene
    // left it.
    if (m_views[0]) m_views[0]->setRotation(GameManager::getInstance()->m_viewRotation1);
}

void OceanScene::initOceanView2() {
    m_views[1] = kView2.in(m_sceneJson);
    if (!m_views[1]) return;
    // Both seas turn about the same point, and things on the circle take their centre from the
    // first one.
    if (m_views[0]) m_views[1]->setPosition(m_views[0]->getPosition());
    m_views[1]->setRotation(GameManager::getInstance()->m_viewRotation2);
}

void OceanScene::initShip() {
    m_ship = ShipManager::instanceShip(GameManager::getShipTag());
    if (!m_ship) return;
    m_ship->setPosition(m_ship->getContentSize().width, m_winSize.height * 0.25f);
    m_ship->playAniTong(kStandby, true, 0);
    m_ship->setScale(0.75f);
    addChild(m_ship, 20);
    // The ship reports back through this callback, and the scene answers with a flying heart.
    m_ship->setCallBack([this] { p12addheart(); });
}

void OceanScene::initHand() {
    TQSprite* layoutHand = kHand.in(m_sceneJson);
    if (!layoutHand) return;
    // The hand shown is a new sprite with the layout hand's picture. As a child of the scene it
    // shares the ship's coordinates and can start from the ship's position.
    m_hand = TQSprite::create(layoutHand->getSpriteFileName());
    if (!m_hand) return;
    m_hand->setVisible(false);
    if (m_ship) m_hand->setPosition(m_ship->getPosition());
    // hintHand returns to this saved position before and after each showing.
    m_hand->saveCurrentProperties();
    m_hand->setUserTag(0);
    addChild(m_hand, 30);
}

void OceanScene::initNPCAni() {
    // The fourth creature is left out on purpose: initCloud sets it up and it has its own
    // movement.
    for (int i = 0; i < 3; ++i) {
        TQSprite* npc = kNpcs[i].in(m_sceneJson);
        if (!npc) continue;
        npc->setOnClick([this](eng::Node* n, TQTouchEvent* e) { NPCClick(n, e); });
        npc->noClickMoveEffect();
        // The tag from 1 to 3 is what NPCClick uses to pick the cry and the reaction.
        npc->setTag(i + 1);
        npc->setLocalZOrder(20);
        // Only the one chosen drifts: the others wait out of sight.
        npc->setVisible(false);
        npc->setEnabled(false, true);
        m_oceanNpcs.push_back(npc);
    }
    resetOceanNPC();
}

void OceanScene::initCloud() {
    m_cloud = kCloud.in(m_sceneJson);
    // The cloud starts one scaled width to the left of zero: 400 wide at scale 0.5, it starts at
    // -200. updateCloud sends it back to the same place.
    if (m_cloud) m_cloud->setPositionX(-m_cloud->getContentSize().width * m_cloud->getScaleX());
    m_npc4 = kNpcs[3].in(m_sceneJson);
    if (m_npc4) {
        m_npc4->setTag(4);
        // updateCloud returns the creature to this position after it has left on the right.
        m_npc4->saveCurrentPosition();
        m_npc4->setOnClick([this](eng::Node* n, TQTouchEvent* e) { NPCClick(n, e); });
    }
    schedule([this](float dt) { updateCloud(dt); }, 0, kCloudUpdateKey);
}

void OceanScene::initbaiyun() {
    TQSprite* cloud = kBaiyun.in(m_sceneJson);
    if (!cloud) return;
    cloud->saveCurrentPosition();
    eng::Vec2 saved = cloud->getSavedPosition();
    // The cloud sways 15 units to each side of its saved place, one full round taking 6 seconds.
    // Moving to absolute points keeps it from drifting off over many rounds.
    cloud->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveTo::create(1.5f, {saved.x - 15, saved.y}), eng::MoveTo::create(1.5f, saved),
        eng::MoveTo::create(1.5f, {saved.x + 15, cloud->getPositionY()}), eng::MoveTo::create(1.5f, saved))));
}

void OceanScene::haiouAnimation(float) {
    if (m_sceneJson) m_sceneJson->playAnimation(m_seagullToggle == 0 ? kSeagulls1.name() : kSeagulls2.name());
    // The toggle switches between 0 and 1, so the two seagull flights alternate.
    m_seagullToggle = 1 - m_seagullToggle;
    scheduleOnce([this](float dt) { haiouEffect(dt); }, 10.0f + float(TQUtils::randomInt(5)), kSeagullCryKey);
}

void OceanScene::haiouEffect(float) {
    Common::sound.play(kSeagullCry);
}

// ---- sailing
// -------------------------------------------------------------------------------------------------------

bool OceanScene::sceneTouchAble(eng::Node*, TQTouchEvent* event) {
    // The gate comes first, so a refused touch neither closes the menu nor starts the ship.
    if (!TQUtils::canClick("sceneAble", 500)) return false;
    if (m_popupMenu) m_popupMenu->closeMenu(true, false);
    // Without a ship or touch data the touch is still accepted, but sailing does not start.
    if (!m_ship || !event || !event->touch || !m_sceneJson) return true;
    // The touch arrives in world coordinates and must be converted before it can be compared with
    // the ship's box.
    eng::Vec2 inLayout = m_sceneJson->convertToNodeSpace(event->touch->getLocation());
    // The ship is a child of the scene layer, which shares the layout's space.
    if (!m_ship->getBoundingBox().containsPoint(inLayout)) return true;
    if (m_hand) {
        m_hand->setVisible(false);
        m_hand->stopAllActions();
    }
    // Only a free bubble is put away; one raised by a house (user tag 1) stays up while the ship
    // moves.
    if (m_shipBubble && m_shipBubble->getUserTag() == 0) stopQipao();
    resumeOceanAction();
    return true;
}

void OceanScene::sceneTouchEnd(eng::Node*, TQTouchEvent*) {
    // Releasing the touch stops the ship, so it sails only as long as it is held.
    pauseOceanAction();
}

void OceanScene::resumeOceanAction() {
    const float speeds[2] = {kView1Speed, kView2Speed};
    for (int i = 0; i < 2; ++i) {
        if (!m_views[i]) continue;
        // The old turn is removed first. Otherwise a second start without a stop in between would
        // stack two turns and double the speed.
        m_views[i]->stopActionByTag(kViewTurnTag);
        // Each turn lasts one second and repeats, so the speed is in degrees per second: a value
        // of 3 would turn the sea 30 degrees in ten seconds.
        auto* turn = eng::RepeatForever::create(eng::RotateBy::create(1, speeds[i]));
        turn->setTag(kViewTurnTag);
        m_views[i]->runAction(turn);
    }
    scheduleTriggerUpdate();
    schedule([this](float dt) { updateNPC(dt); }, 0, kNpcUpdateKey);
    schedule([this](float dt) { shipWaveVoice(dt); }, 0, kShipWaveKey);
    // At zero, the sailing sound plays on the first frame, not after a full interval.
    m_shipWaveCountdown = 0;
    m_sailing = true;
    if (m_ship) m_ship->playAniTong(kMobile, true, 0);
}

// Undoes what resumeOceanAction started. It may also run when the ship was not sailing, since a
// touch outside the ship ends here too.
void OceanScene::pauseOceanAction() {
    for (TQSprite* view : m_views)
        if (view) view->stopActionByTag(kViewTurnTag);
    unschedule(kTriggerUpdateKey);
    unschedule(kNpcUpdateKey);
    unschedule(kShipWaveKey);
    // The sound would otherwise play on to its end after the ship has stopped.
    if (Common::sound.isPlaying(kSailingWave)) Common::sound.stop(kSailingWave);
    m_sailing = false;
    showShipHint();
    if (m_ship) m_ship->playAniTong(kStandby, true, 0);
}

// This acts on the layout alone. The heart counter and the ship are children of the scene itself
// and are not addressed here.
void OceanScene::enableScene(bool enabled) {
    if (!m_sceneJson) return;
    m_sceneJson->setEnabled(enabled, true);
    m_sceneJson->setClickAble(enabled);
}

void OceanScene::saveSceneRotate() {
    // A missing view is saved as angle 0.
    GameManager::getInstance()->saveSceneRotate(m_views[0] ? m_views[0]->getRotation() : 0,
                                                m_views[1] ? m_views[1]->getRotation() : 0);
}

void OceanScene::leaveFor(GameNumber number, float delay) {
    auto go = [this, number] {
        // The flag is tested when the departure fires, not when it is requested. If several are
        // waiting, the first to fire wins and the others do nothing.
        if (m_leaving) return;
        m_leaving = true;
        saveSceneRotate();
        Loading::gotoScene(number, nullptr);
    };
    if (delay <= 0)
        go();
    else
        runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create(go)));
}

// ---- ambient life
// --------------------------------------------------------------------------------------------------

void OceanScene::resetOceanNPC() {
    if (m_views[1]) m_npcCentre = m_views[1]->getPosition();
    m_npcRadius = 2111.84f;
    m_npcAngle = 20;
    m_npcSpin = 0;
    if (m_oceanNpcs.empty()) return;
    int count = int(m_oceanNpcs.size());
    int index = int(lrand48() % count);
    // The same creature does not come twice in a row when there is a choice: if 2 was last of
    // three and is drawn again, (2 + 1) % 3 gives 0.
    if (index == m_lastNpcIndex && count > 1) index = (index + 1) % count;
    m_lastNpcIndex = index;
    m_currentNpc = m_oceanNpcs[index];
    m_currentNpc->setVisible(true);
    m_currentNpc->setEnabled(true, true);
    placeOnCircle(m_currentNpc, m_npcRadius, m_npcAngle);
    m_currentNpc->setRotation(75);
    // The first creature's figure is hidden after its click, so it has to be made visible again
    // for the next pass.
    if (eng::Node* figure = m_currentNpc->getChildByTag(1)) figure->setVisible(true);
    playFigure(m_currentNpc, kIdle, true);
}

void OceanScene::updateNPC(float) {
    if (!m_currentNpc) return;
    // The angle grows by a fixed step on each call; the frame time is not used.
    m_npcAngle += kNpcStep;
    // The creature drifts on the circle of the encounters, whose centre is the front sea's.
    float rad = m_npcAngle * float(M_PI) / 180.0f;
    m_currentNpc->setPosition(circleCentre() + eng::Vec2(std::cos(rad), std::sin(rad)) * m_npcRadius);
    m_npcSpin += kNpcStep;
    // The tilt falls by as much as the angle grows, so the creature keeps its stance relative to
    // the circle: after 10 degrees it stands at angle 30 with rotation 65.
    m_currentNpc->setRotation(75 - m_npcSpin);
    eng::Vec2 world = worldOfLayoutPoint(m_currentNpc->getPosition());
    // The pass ends once the creature is well beyond the left edge. At a width of 240 the margin
    // is 200, so it goes on until its world x falls below -280.
    if (world.x + m_currentNpc->getContentSize().width / 1.2f >= -80) return;
    m_npcSpin = 0;
    m_currentNpc->setRotation(0);
    m_currentNpc->setVisible(false);
    m_currentNpc->setEnabled(false, true);
    unschedule(kNpcUpdateKey);
    // A new creature, or the same one if there is no other, starts again at the beginning of the
    // arc, and the update is scheduled anew for it.
    resetOceanNPC();
    schedule([this](float dt) { updateNPC(dt); }, 0, kNpcUpdateKey);
}

void OceanScene::NPCClick(eng::Node* npc, TQTouchEvent*) {
    auto* base = TQBase::convertToTQBase(npc);
    if (!npc || !base) return;
    int tag = npc->getTag();
    auto* figure = dynamic_cast<TQSkeletonAnimation*>(npc->getChildByTag(1));
    if (figure) figure->playAnimation(kClick, false, 0);
    // Further taps are shut out while the reaction plays.
    base->setEnabled(false, true);
    if (tag >= 1 && tag <= 4) Common::sound.play(kNpcCries[tag - 1]);
    if (tag == 1) {
        if (!figure) return;
        figure->saveCurrentPosition();
        // The figure is a child of the creature, so the goal beyond the upper left corner of the
        // window is converted into the creature's own space.
        eng::Vec2 away = npc->convertToNodeSpace({-npc->getContentSize().width, m_winSize.height});
        figure->runAction(
            eng::Sequence::create(eng::MoveTo::create(1.5f, away), eng::Hide::create(),
                                  eng::CallFunc::create([figure] { figure->restoreSavedPosition(); })));
        // The first creature is not enabled again here: its figure stays hidden until
        // resetOceanNPC brings it back.
        return;
    }
    // The others answer in place, then return to the idle animation and accept taps again after
    // 2.5 seconds.
    npc->runAction(
        eng::Sequence::create(eng::DelayTime::create(2.5f), eng::CallFunc::create([npc, base, figure] {
                                  base->setEnabled(true, true);
                                  if (figure) figure->playAnimation(kIdle, true, 0);
                              })));
}

void OceanScene::updateCloud(float dt) {
    // The cloud and the fourth creature move right at 100 units per second whether or not the ship
    // sails. Scaling by dt keeps the pace the same at any frame rate.
    if (m_cloud) {
        m_cloud->setPositionX(m_cloud->getPositionX() + 100 * dt);
        if (m_cloud->getPositionX() > m_winSize.width)
            m_cloud->setPositionX(-m_cloud->getContentSize().width * m_cloud->getScaleX());
    }
    if (m_npc4) {
        m_npc4->setPositionX(m_npc4->getPositionX() + 100 * dt);
        if (m_npc4->getPositionX() - m_npc4->getContentSize().width / 2 > m_winSize.width)
            m_npc4->setPosition(m_npc4->getSavedPosition());
    }
}

void OceanScene::normalWaveVoice(float dt) {
    m_waveCountdown -= dt;
    if (m_waveCountdown > 0) return;
    Common::sound.play(kAmbientWave);
    // The countdown starts below or at zero when the sound plays, so the next one follows about
    // ten seconds later.
    m_waveCountdown = 10;
}

void OceanScene::shipWaveVoice(float dt) {
    m_shipWaveCountdown -= dt;
    if (m_shipWaveCountdown > 0) return;
    Common::sound.play(kSailingWave);
    m_shipWaveCountdown = 4.5f;
}

void OceanScene::nightcome() {
    // Night falls once per scene. If the picture could not be loaded the pointer stays null, and a
    // later call tries again.
    if (m_nightFilter) return;
    auto* filter = eng::Sprite::create(kNightFilterFile.path());
    if (!filter) {
        TQ_LOG("no night filter %s", kNightFilterFile.path());
        return;
    }
    filter->setPosition(m_visibleRect.getMidX(), m_visibleRect.getMidY());
    filter->setScale(2);
    // These factors give source times sea plus sea times source, that is, twice the product. A
    // mid-grey texel leaves the sea as it is; tinted to 80 of 255 it lets through about 31
    // percent, so the scene darkens smoothly.
    filter->setBlendFunc({eng::gl::kDstColor, eng::gl::kSrcColor});
    filter->setColor({255, 255, 255});
    filter->runAction(
        eng::Sequence::create(eng::DelayTime::create(0.5f), eng::TintTo::create(1, 80, 80, 80)));
    // At order 40 the filter covers the ship (20), the flying heart and the hand (both 30), while
    // the heart counter (50) and the bubble (1110) stay bright.
    addChild(filter, 40);
    m_nightFilter = filter;
}

// ---- snapshots
// -----------------------------------------------------------------------------------------------------

void OceanScene::onSnapshotBefore() {
    PBase::onSnapshotBefore();
    // The counter and the bubble are kept out of the picture. The counter returns in
    // onSnapshotClosed; the bubble waits for the next hint.
    if (m_heartNode) m_heartNode->setVisible(false);
    stopQipao();
}

void OceanScene::onSnapshotClosed() {
    PBase::onSnapshotClosed();
    if (m_heartNode) m_heartNode->setVisible(true);
}

// ---- geometry
// ------------------------------------------------------------------------------------------------------

eng::Vec2 OceanScene::circleCentre() const {
    return m_views[0] ? m_views[0]->getPosition() : eng::Vec2(0, 0);
}

// Angles are in degrees, counted counterclockwise from the right: with radius 100, angle 0 lies
// 100 to the right of the centre and angle 90 lies 100 above it.
void OceanScene::placeOnCircle(eng::Node* node, float radius, float angle) const {
    float rad = angle * float(M_PI) / 180.0f;
    node->setPosition(circleCentre() + eng::Vec2(std::cos(rad), std::sin(rad)) * radius);
}

eng::Vec2 OceanScene::worldOfLayoutPoint(eng::Vec2 point) const {
    // The point is read in the space of the seas' parent, where the circle is laid out. Without
    // the first sea the layout stands in, and without either the point is returned unchanged.
    eng::Node* parent = m_views[0] ? m_views[0]->getParent() : m_sceneJson;
    return parent ? parent->convertToWorldSpace(point) : point;
}
