// DecorateShip: building the scene (the ship, the list, the horn, the finger, the heart counter and the title
// marquee) and entering it.
#include "scenes/DecorateShip.h"

#include <algorithm>

#include "app/CommonSound.h"
#include "app/GameManager.h"
#include "app/PLoader.h"
#include "kit/TQLayerJson.h"
#include "kit/TQLog.h"
#include "kit/TQScrollItem.h"
#include "kit/TQScrollLayer.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/render/Label.h"
#include "ship/ShipBase.h"
#include "ship/ShipManager.h"
#include "ship/ShipTypes.h"

// Builds the decoration scene and starts it once the entry transition is over. init() loads the
// layout first, because the list, heart and titles are looked up in it, then adds the ship, horn,
// finger and heart counter. Missing nodes are tolerated: each step tests what it found and leaves
// out its own part. The list is parked at its minimum position during setup and slides to its
// remembered home on entry.
const TQLayoutFile DecorateShip::kLayout{"game/json/DecorateShip.json", "DecorateShip"};
const TQLayoutNode<TQScrollLayer> DecorateShip::kList{kLayout, "listView"};
const TQLayoutNode<TQSprite> DecorateShip::kHeartNode{kLayout, "heartNode"};
const TQLayoutNode<eng::Label> DecorateShip::kHeartNumber{kLayout, "heart_num"};
const TQLayoutNode<eng::Node> DecorateShip::kTitle1{kLayout, "lang_1"};
const TQLayoutNode<eng::Node> DecorateShip::kTitle2{kLayout, "lang_2"};
const TQFile DecorateShip::kFinger{"game/P003/hand_001.png", TQAssetKind::Image};
const TQFile DecorateShip::kFingerPressed{"game/P003/hand_002.png", TQAssetKind::Image};

namespace {

const TQSoundKey kVoiceBoy{"Common:voice11_boy"};
const TQSoundKey kVoiceGirl{"Common:voice11_girl"};
const TQSoundKey kHeartSound{"Sea:sfx_12"};
constexpr const char* kMarqueeKey = "DecorateShip.updatelang";
constexpr eng::Color4B kHeartColour{253, 78, 141, 255};
constexpr int kHornZ = 1000;
constexpr int kFingerZ = 1001;
constexpr int kHeartZ = 50;

// A global object, so its constructor receives the scene number and the factory during static
// initialisation, without a call from this code.
PLoader gLoader(GameNumber::DecorateShip, DecorateShip::createScene, nullptr);

}  // namespace

eng::Scene* DecorateShip::createScene(void* parameter) {
    return createSceneOf<DecorateShip>(parameter);
}

// The order matters: the horn must exist before the heart is placed, as the heart's position
// leaves room for the horn's width. If the base fails, nothing is built.
bool DecorateShip::init() {
    if (!PBase::init()) return false;
    moveOutPopupMenu();
    initSceneJson(kLayout.path());
    initListView();
    initWhistle();
    initFinger();
    initLovingHeart();
    initlang();
    return true;
}

void DecorateShip::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    // Brings the list from where initListView() parked it to its home x within half a second, at
    // its present height.
    if (m_list) m_list->runAction(eng::MoveTo::create(0.5f, {m_listHomeX, m_list->getPositionY()}));
    Common::sound.play(scenes::petVoice(kVoiceBoy, kVoiceGirl));
    Common::sound.play(scenes::kBeachMusic);
}

void DecorateShip::initListView() {
    m_shipTag = GameManager::getShipTag();
    m_ship = ShipManager::instanceShipWithEnvet(m_shipTag);
    if (m_ship) {
        m_ship->playAniTong(ShipAnimations::kIdle, true, 0);
        m_ship->setEnabled(false, true);
        m_ship->setScale(1);
        m_ship->setSKChildEnabled(true);
        // Ships other than number 1 stand slightly lower: at a height of 1050 the centre is at 525
        // for ship 1 and about 500 for the rest.
        float y = m_winSize.height / (m_shipTag == 1 ? 2.0f : 2.1f);
        m_ship->setPosition(m_winSize.width / 2, y);
        // The ship goes into the layout when there is one, otherwise straight onto this layer.
        eng::Node* parent = m_sceneJson ? static_cast<eng::Node*>(m_sceneJson) : this;
        parent->addChild(m_ship, 0);
    }
    m_list = kList.in(m_sceneJson);
    // Without a list the ship still stands; the entry slide tests m_list too.
    if (!m_list) return;
    for (int i = 0; i < m_list->getItemCount(); ++i) {
        auto* item = dynamic_cast<TQSprite*>(m_list->getItem(i)->getContentNode());
        if (!item) continue;
        item->setTag(i);
        item->noClickMoveEffect();
        // The three handlers share one drag: the press admits it, the moves decide whether the
        // item leaves the list, and the end places or returns it. They capture this, so they must
        // not run after the scene is gone.
        item->setOnTouchAble(
            [this](eng::Node* node, TQTouchEvent* event) { return onScrollItemTouchAble(node, event); });
        item->setOnWillMoveTo(
            [this](eng::Node* node, TQTouchEvent* event) { return onScrollItemWillMoveTo(node, event); });
        item->setOnTouchEnded(
            [this](eng::Node* node, TQTouchEvent* event) { onScrollItemTouchEnded(node, event); });
    }
    // The home must be read before the next line moves the list away, or the entry slide would
    // have nowhere to go.
    m_listHomeX = m_list->getPositionX();
    m_list->setPositionX(m_list->getMinPosition());
    m_list->setFirstPageLoaded(true);
}

void DecorateShip::initFinger() {
    // A second call keeps the existing finger. It starts hidden and without a position, both of
    // which showFingerTip() sets.
    if (m_finger) return;
    m_finger = TQSprite::create(kFinger.path());
    if (!m_finger) {
        TQ_LOG("no finger %s; the horn is not pointed at", kFinger.path());
        return;
    }
    m_finger->setVisible(false);
    addChild(m_finger, kFingerZ);
}

void DecorateShip::initLovingHeart() {
    m_heartLabel = kHeartNumber.in(m_sceneJson);
    TQSprite* heart = kHeartNode.in(m_sceneJson);
    if (heart) {
        // Removing the heart releases its parent's reference; this one keeps it alive until the
        // layer has taken it over.
        eng::RefPtr<eng::Node> keep(heart);
        heart->removeFromParent();
        addChild(heart, kHeartZ, kHeartNodeTag);
        heart->setAnchorPoint({0.5f, 1.0f});
        heart->setTouchSwallowsTouches(true);
        heart->noClickMoveEffect();
        float hornWidth = m_horn ? m_horn->getBoundingBox().size.width : 0;
        // The anchor is the middle of the top edge. With the right edge at 1000, a heart 80 wide
        // and a horn 100 wide, x is 1000 - 100 - 100 = 800; without a horn it is 900.
        heart->setPosition(visibleRight() - 1.25f * heart->getContentSize().width - hornWidth,
                           m_winSize.height - 15);
        // Saved after the move, so the saved position is the one beside the horn and not the one
        // from the layout.
        heart->saveCurrentPosition();
        m_heartNode = heart;
    }
    if (m_heartLabel) m_heartLabel->setTextColor(kHeartColour);
    changeHeart(GameManager::getInstance()->getLovingHeart());
}

// Changes the display, not the stored count. A negative count leaves the text alone and makes no
// sound; 70000 shows as 65535. The first call comes from setup, so the sound plays then as well.
void DecorateShip::changeHeart(int hearts) {
    if (hearts < 0 || !m_heartLabel) return;
    m_heartLabel->setString(std::to_string(std::min(hearts, kMostHearts)));
    Common::sound.play(kHeartSound);
}

void DecorateShip::initlang() {
    // The marquee gets its two title nodes before its update is scheduled; until now it held null
    // nodes.
    m_marquee = scenes::TitleMarquee(kTitle1.in(m_sceneJson), kTitle2.in(m_sceneJson));
    schedule([this](float dt) { updatelang(dt); }, 0, kMarqueeKey);
}

// The elapsed time is dropped, so the marquee receives no frame time from here.
void DecorateShip::updatelang(float) {
    m_marquee.update();
}
