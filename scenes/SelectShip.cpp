// SelectShip: the spinning ring of ships, the arrows, dots and swipes, the choice, and the new voyage.
#include "scenes/SelectShip.h"

#include "app/CommonSound.h"
#include "app/GameManager.h"
#include "app/Loading.h"
#include "app/PLoader.h"
#include "kit/TQButton.h"
#include "kit/TQLayerJson.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "kit/TQTouchEvent.h"
#include "kit/TQUtils.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Scene.h"
#include "scenes/ScrollingBackground.h"
#include "ship/ShipBase.h"
#include "ship/ShipManager.h"
#include "ship/ShipMarks.h"

// Builds the ring of ship pages with its controls and turns touches into either another page in
// front or the choice that ends the scene. init sets up the arrows and dots out of use, then
// starts the ring; loopBgChangeCallback watches the page changes and, at the saved ship, hands
// over to canSelect, which opens the controls. After that a touch or an arrow locks the ships, the
// scroller turns, and the next change unlocks them and relights the dots. m_direction, m_moving,
// m_selectionOpen and m_leaving carry the state between these callbacks.
const TQLayoutFile SelectShip::kLayout{"game/json/SelectShip.json", "SelectShip"};
// Statics in one file are initialised from top to bottom, so kLayout has to stay above the two
// title nodes built from it.
const TQLayoutNode<eng::Node> SelectShip::kTitle1{kLayout, "lang_1"};
const TQLayoutNode<eng::Node> SelectShip::kTitle2{kLayout, "lang_2"};
const TQFile SelectShip::kLeftArrow{"game/ship/leftNor.png", TQAssetKind::Image};
const TQFile SelectShip::kRightArrow{"game/ship/rightNor.png", TQAssetKind::Image};
const TQFile SelectShip::kDotBar{"game/common/pointNode.png", TQAssetKind::Image};
const TQFile SelectShip::kDotLit{"game/ship/point_1.png", TQAssetKind::Image};
const TQFile SelectShip::kDot{"game/ship/point_2.png", TQAssetKind::Image};

namespace {

const TQSoundKey kVoiceBoy{"Common:voice10_boy"};
const TQSoundKey kVoiceGirl{"Common:voice10_girl"};
constexpr const char* kMarqueeKey = "SelectShip.updatelang";
constexpr const char* kSwipeThrottle = "moveing";

PLoader gLoader(GameNumber::SelectShip, SelectShip::createScene, nullptr);

}  // namespace

eng::Scene* SelectShip::createScene(void* parameter) {
    return createSceneOf<SelectShip>(parameter);
}

// initSceneJson comes before initScroll, initSceneEvent and initlang because all three use
// m_sceneJson: the ring is hung on it, its own dragging is turned off and the titles are looked up
// in it.
bool SelectShip::init() {
    if (!PBase::init()) return false;
    moveOutPopupMenu();
    initSceneJson(kLayout.path());
    initLastNextBut();
    initSelectPoint();
    initScroll();
    initSceneEvent();
    initlang();
    resetAllstate();
    return true;
}

void SelectShip::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    Common::sound.play(scenes::kBeachMusic);
}

// The ships outlive this scene, and the handlers set in addBgSprite hold a pointer to it, so the
// ships are made unclickable before the scene goes.
void SelectShip::onExit() {
    PBase::onExit();
    disableShipClick();
}

void SelectShip::initLastNextBut() {
    auto arrow = [this](const TQFile& file, int tag, bool left) -> TQButton* {
        TQButton* button = TQButton::create(file.path());
        if (!button) {
            TQ_LOG("no arrow %s", file.path());
            return nullptr;
        }
        // With a visible area from 0 to 1000 and a button 100 wide, the two arrows are placed at x
        // 50 and x 950.
        float half = button->getContentSize().width / 2;
        float x = left ? m_visibleOrigin.x + half : m_visibleOrigin.x + m_visibleSize.width - half;
        button->setPosition(x, m_winSize.height / 2);
        button->setTag(tag);
        button->setOnClick([this](eng::Node* node, TQTouchEvent*) { nextBgCallback(node); });
        // Off and fully transparent while the ring spins; canSelect fades the arrow in and
        // switches it on.
        button->setEnabled(false, true);
        button->setOpacity(0);
        addChild(button, 2);
        return button;
    };
    if (!m_left) m_left = arrow(kLeftArrow, kTagLeft, true);
    if (!m_right) m_right = arrow(kRightArrow, kTagRight, false);
    m_direction = 1;
}

void SelectShip::initSelectPoint() {
    if (m_dotBar) return;
    m_dotBar = TQSprite::create(kDotBar.path());
    if (!m_dotBar) {
        TQ_LOG("no dot bar %s", kDotBar.path());
        return;
    }
    m_dotBar->setPosition(m_visibleSize.width / 2 + m_visibleOrigin.x + 225, 75);
    m_dotBar->setTag(kTagDotBar);
    m_dotBar->setVisible(false);
    addChild(m_dotBar, 2);
    float barWidth = m_dotBar->getContentSize().width;
    for (int i = 0; i < ShipMarks::kShipCount; ++i) {
        TQSprite* dot = TQSprite::create(kDot.path());
        if (!dot) continue;
        // Numbered from 1 like the ships, so changeHintPoint can match a dot to a ship by tag.
        dot->setTag(i + 1);
        // The step is a sixth of the dot's width plus a share of the bar's. For a dot 60 wide and
        // a bar 540 wide it is 10 + 40 = 50, which puts the eight dots at x 0, 50 and so on up to
        // 350.
        dot->setPosition(float(i) * (dot->getContentSize().width / 6 + barWidth / 1.5f / 9),
                         m_dotBar->getPositionY());
        m_dotBar->addChild(dot);
    }
}

void SelectShip::initScroll() {
    if (m_scroller) return;
    m_scroller = ScrollingBackground::create(kScrollLeft);
    if (!m_scroller) return;
    m_scrollLayer = eng::Layer::create();
    m_scrollLayer->setPositionY(-50);
    eng::Node* parent = m_sceneJson ? static_cast<eng::Node*>(m_sceneJson) : this;
    parent->addChild(m_scrollLayer, 1);
    m_scrollLayer->addChild(m_scroller, 1);
    for (int i = 0; i < ShipMarks::kShipCount; ++i)
        addBgSprite(i);
    m_scroller->m_changeCallback = [this](eng::Node* current, eng::Node* follow, eng::Node* hidden) {
        loopBgChangeCallback(current, follow, hidden);
    };
    m_speed = kRingSpeed;
    // The ships above loaded their saved ornaments while the flag still stood from the start of the run; from
    // now on the ornaments live on the ships.
    GameManager& game = *GameManager::getInstance();
    game.m_loadSavedOrnaments = true;
    if (game.m_loadSavedOrnaments) game.m_loadSavedOrnaments = false;
    enableShipClick(false);
    m_scroller->beginScroll(m_speed);
}

// The ships are shared between scenes, so scale, cargo, touch and move settings from earlier use
// are reset here. Index 0 to 7 becomes tag 1 to 8, which the saved choice and the dots are
// compared with. A ship that comes back null is skipped and leaves m_ships shorter.
void SelectShip::addBgSprite(int index) {
    ShipBase* ship = ShipManager::selectInstanceShip(index + 1);
    if (!ship) return;
    ship->noClickMoveEffect();
    ship->setTag(index + 1);
    ship->setScale(1);
    ship->setEnabled(false, true);
    ship->setClickAble(false);
    ship->removeAllSpriteWithBone();
    ship->resetAllBone();
    ship->setTouchSwallowsTouches(false);
    // The finger does not drag the page itself; shipOnMoveing only recognises the swipe and the
    // scroller does the moving.
    ship->setHorizontalMove(false);
    ship->setVerticalMove(false);
    ship->setOnTouchAble([this](eng::Node* node, TQTouchEvent* event) { return shipClickAble(node, event); });
    ship->setOnMoving([this](eng::Node* node, TQTouchEvent* event) { shipOnMoveing(node, event); });
    ship->setOnTouchEnded([this](eng::Node* node, TQTouchEvent* event) { shipTouchEnd(node, event); });
    m_ships.push_back(ship);
    if (TQSkeletonAnimation* pet = ship->getPetAni()) {
        pet->setSkin("");
        pet->update(0);
        pet->setSkin(scenes::kPetClothes);
    }
    if (m_scroller) m_scroller->addBackgroundSprite(ship);
}

void SelectShip::initSceneEvent() {
    if (!m_sceneJson) return;
    m_sceneJson->setMoveAble(false);
    m_sceneJson->setHorizontalMove(false);
    m_sceneJson->setVerticalMove(false);
    m_sceneJson->noClickMoveEffect();
}

void SelectShip::initlang() {
    m_marquee = scenes::TitleMarquee(kTitle1.in(m_sceneJson), kTitle2.in(m_sceneJson));
    schedule([this](float dt) { updatelang(dt); }, 0, kMarqueeKey);
}

void SelectShip::updatelang(float) {
    m_marquee.update();
}

void SelectShip::resetAllstate() {
    GameManager::getInstance()->resetAllState();
}

// ---- choosing
// ------------------------------------------------------------------------------------------------------

void SelectShip::enableShipClick(bool enabled) {
    for (ShipBase* ship : m_ships) {
        ship->setClickAble(enabled);
        ship->setEnabled(enabled, true);
        ship->noClickMoveEffect();
    }
    if (m_sceneJson) m_sceneJson->setEnabled(enabled, true);
}

void SelectShip::disableShipClick() {
    for (ShipBase* ship : m_ships) {
        ship->setClickAble(false);
        ship->noClickMoveEffect();
    }
}

// Before the selection is open this ends the opening spin: pages pass until the saved ship's tag
// comes up, so with 5 saved, changes to 3 and 4 are ignored. Afterwards each change marks a turn,
// which unlocks the ships and moves the lit dot. Once the scene is leaving it does nothing, or a
// late change would unlock the ships after the choice.
void SelectShip::loopBgChangeCallback(eng::Node* current, eng::Node*, eng::Node*) {
    if (!current || m_leaving) return;
    if (m_selectionOpen) {
        enableShipClick(true);
        changeHintPoint(current->getTag());
        return;
    }
    if (current->getTag() != GameManager::getShipTag()) return;
    enableShipClick(false);
    m_scroller->setScrolling(false);
    // The spin stops at the change, up to a frame's travel short of the middle.
    m_scroller->setFullScreen(current);
    if (!m_sceneJson) return;
    // The callback below copies this reference, which keeps the ship alive through the one-second
    // delay.
    eng::RefPtr<eng::Node> ship(current);
    m_sceneJson->runAction(
        eng::Sequence::create(eng::DelayTime::create(1), eng::CallFunc::create([this, ship] {
                                  canSelect(ship.get());
                                  changeHintPoint(ship->getTag());
                              })));
}

void SelectShip::canSelect(eng::Node* ship) {
    enableShipClick(true);
    for (TQButton* arrow : {m_left, m_right}) {
        if (!arrow) continue;
        arrow->runAction(eng::FadeIn::create(0.1f));
        arrow->setEnabled(true, true);
    }
    if (m_dotBar) m_dotBar->setVisible(true);
    // From here on loopBgChangeCallback unlocks the ships at a page change instead of looking for
    // the saved one.
    m_selectionOpen = true;
    Common::sound.play(scenes::petVoice(kVoiceBoy, kVoiceGirl));
    if (ship) changeHintPoint(ship->getTag());
}

void SelectShip::changeHintPoint(int tag) {
    if (!m_dotBar) return;
    // In direction 1 the dot with the ship's own number is lit. In direction 0 it is the next
    // number round the ring: tag 3 lights dot 4, and tag 8 lights 8 % 8 + 1 = 1.
    int lit = m_direction == 1 ? tag : tag % ShipMarks::kShipCount + 1;
    for (eng::Node* child : m_dotBar->getChildren()) {
        if (auto* dot = dynamic_cast<TQSprite*>(child))
            dot->loadSpriteTexture(child->getTag() == lit ? kDotLit.path() : kDot.path(), false, true);
    }
}

int SelectShip::litDot() const {
    if (!m_dotBar) return 0;
    for (eng::Node* child : m_dotBar->getChildren()) {
        auto* dot = dynamic_cast<TQSprite*>(child);
        if (dot && dot->getSpriteFileName() == kDotLit.path()) return dot->getTag();
    }
    return 0;
}

void SelectShip::nextBgCallback(eng::Node* button) {
    if (m_leaving || !button || !m_scroller) return;
    Common::sound.play(Common::kButton2);
    enableShipClick(false);
    m_direction = button->getTag();
    // The arrow's tag doubles as the direction: 1 turns the ring at +2500 and 0 at -2500, the same
    // pairing a swipe uses.
    m_scroller->scrollToNextBgSprite(m_direction == kTagRight ? m_speed : -m_speed);
}

// Locks all ships as soon as one is touched. Who unlocks them depends on how the touch ends: after
// a swipe it is the page change, after a plain drag shipTouchEnd, and after a tap nobody, because
// the scene is leaving.
bool SelectShip::shipClickAble(eng::Node*, TQTouchEvent*) {
    enableShipClick(false);
    m_moving = false;
    return true;
}

void SelectShip::shipOnMoveing(eng::Node* node, TQTouchEvent* event) {
    auto* ship = dynamic_cast<ShipBase*>(node);
    // m_moving lets one touch start one turn at most; further moves of the same finger stop here.
    if (m_leaving || !ship || !event || m_moving || !m_scroller) return;
    // Stays -1 while the drag is no swipe. Dragging left gives 1 and turns the ring like the right
    // arrow, dragging right gives 0 and turns it like the left one.
    int direction = -1;
    if (event->isDragOutRight(20, 50, 10))
        direction = 0;
    else if (event->isDragOutLeft(20, 50, 10))
        direction = 1;
    if (direction < 0) return;
    // A recognised swipe, refused by the throttle, still is no tap.
    event->setIsClick(false);
    if (!TQUtils::canClick(kSwipeThrottle, 1000)) return;
    m_moving = true;
    m_direction = direction;
    ship->setMoveAble(false);
    m_scroller->scrollToNextBgSprite(direction == 1 ? m_speed : -m_speed);
}

void SelectShip::shipTouchEnd(eng::Node* node, TQTouchEvent* event) {
    auto* ship = dynamic_cast<ShipBase*>(node);
    if (!ship) return;
    bool tap = event && event->isClick();
    if (!m_moving && tap) {
        onShipButtonClick(ship);
    } else if (!m_moving && !m_leaving) {
        // A drag that was no swipe leaves the ship where it is, ready for the next touch.
        enableShipClick(true);
    }
    ship->setMoveAble(true);
}

void SelectShip::onShipButtonClick(eng::Node* node) {
    auto* ship = dynamic_cast<ShipBase*>(node);
    if (m_leaving || !ship) return;
    m_leaving = true;
    Common::sound.play(Common::kButton2);
    ship->setEnabled(false, true);
    ship->setClickAble(false);
    for (TQButton* arrow : {m_left, m_right}) {
        if (arrow) arrow->setEnabled(false, true);
    }
    GameManager::setShipTag(ship->getTag());
    // The ship swells and shrinks back for 0.6 s in all before the scene changes. The last
    // callback captures nothing, so it does not depend on this scene.
    ship->runAction(eng::Sequence::create(
        eng::ScaleTo::create(0.3f, 1.1f), eng::ScaleTo::create(0.3f, 1),
        eng::CallFunc::create([] { Loading::gotoScene(GameNumber::DecorateShip, nullptr); })));
}
