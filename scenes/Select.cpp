// Select: the carousel of pets on their stands, the arrows, the swipe and the choice.
#include "scenes/Select.h"

#include "app/CommonSound.h"
#include "app/Loading.h"
#include "app/PLoader.h"
#include "kit/TQButton.h"
#include "kit/TQLayerJson.h"
#include "kit/TQLayerJsonPreload.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "kit/TQTouchEvent.h"
#include "kit/TQUtils.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Scene.h"
#include "scenes/SceneNames.h"
#include "scenes/Scroll3D.h"
#include "ship/ShipMarks.h"

// Lets the player pick a pet: stands carrying the figures are handed to a Scroll3D, which decides
// which one is in front and whether a step may run. Arrows and swipes both end in
// scrollToNextItem, and a repeating action copies the carousel's state back to the arrows. A tap
// on the front stand sets m_leaving, which shuts the input handlers, then stores the pet's tag and
// changes scene after a short animation. The layout is loaded first because the carousel and the
// arrows both use m_sceneJson.
const TQLayoutFile Select::kLayout{"game/json/select.json", "Select"};
const TQLayoutNode<TQButton> Select::kLeftArrow{kLayout, "left_but"};
const TQLayoutNode<TQButton> Select::kRightArrow{kLayout, "right_but"};
const TQFile Select::kStand{"game/common/petnone.png", TQAssetKind::Image};
const TQFile Select::kShadow{"game/common/yingzi.png", TQAssetKind::Image};

namespace {

PLoader gLoader(GameNumber::Select, Select::createScene, Select::asyncLoadSceneResource);

}  // namespace

eng::Scene* Select::createScene(void* parameter) {
    return createSceneOf<Select>(parameter);
}

bool Select::asyncLoadSceneResource() {
    TQLayerJsonPreload::getInstance()->asyncPreload(kLayout.path(), nullptr, nullptr);
    return true;
}

bool Select::init() {
    if (!PBase::init()) return false;
    moveOutPopupMenu();
    initSceneJson(kLayout.path());
    initScroll();
    initNextBut();
    // The arrows are looked up in initNextBut, so this call is the one that can dim them for the
    // opening.
    Scrollhint();
    return true;
}

void Select::initSceneJson(const char* path) {
    PBase::initSceneJson(path);
    if (!m_sceneJson) return;
    m_sceneJson->setOnMoving([this](eng::Node* node, TQTouchEvent* event) { onMoveing(node, event); });
    // Dragging is turned off for the layout itself, so a swipe reaches onMoveing without shifting
    // the screen.
    m_sceneJson->setHorizontalMove(false);
    m_sceneJson->setVerticalMove(false);
    m_sceneJson->noClickMoveEffect();
}

void Select::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    Common::sound.play(scenes::kBeachMusic);
}

void Select::initScroll() {
    if (m_scroll) return;
    m_scroll = Scroll3D::create();
    if (!m_scroll) return;
    m_scrollLayer = eng::Layer::create();
    m_scrollLayer->setPositionY(-250);
    eng::Node* parent = m_sceneJson ? static_cast<eng::Node*>(m_sceneJson) : this;
    parent->addChild(m_scrollLayer, 1);
    m_scrollLayer->addChild(m_scroll);
    for (int i = 0; i < ShipMarks::kPetCount; ++i)
        addBgSprite(i);
    // The step angle comes from the number of items, so the stands have to be on the ring by now.
    m_scroll->showScroll3D();
    Scrollhint();
}

void Select::addBgSprite(int index) {
    // Tags count from 1 because petClickAble stores the stand's tag as the pet tag, while the
    // figures are indexed from 0: index 5 gets tag 6.
    int tag = index + 1;
    if (tag > ShipMarks::kPetCount) return;
    TQSprite* stand = TQSprite::create(kStand.path());
    if (!stand) {
        TQ_LOG("no stand %s; pet %d is left out", kStand.path(), tag);
        return;
    }
    stand->setTag(tag);
    stand->setScale(kStandScale);
    stand->setEnabled(false);
    stand->noClickMoveEffect();
    stand->setAnchorPoint({0.5f, 0});
    stand->setTouchSwallowsTouches(false);
    stand->setOnClick([this](eng::Node* node, TQTouchEvent*) { petClickAble(node); });
    stand->setClickAble(false);
    // Has to follow setScale: Scroll3D returns side items to this saved size and adds 0.3 to it
    // for the front one.
    stand->saveCurrentScale();
    stand->setHorizontalMove(false);
    stand->setVerticalMove(false);
    // The carousel fades only the stand, so the figure and the shadow need its opacity passed down
    // to them.
    stand->setCascadeOpacityEnabled(true);
    m_stands.push_back(stand);

    float middle = stand->getContentSize().width / 2;
    const TQSkeletonFile& figure = ShipMarks::kPetFigures[index];
    if (TQSkeletonAnimation* pet = TQSkeletonAnimation::createWithFile(figure.path())) {
        pet->setPosition(middle, 0);
        pet->setTouchSwallowsTouches(false);
        pet->playAnimation(scenes::kPetIdle, true, 0);
        stand->addChild(pet, 0);
        pet->setSkin("");
        pet->update(0);
        pet->setSkin(scenes::kPetClothes);
    }
    if (TQSprite* shadow = TQSprite::create(kShadow.path())) {
        shadow->setPosition(middle, -2);
        stand->addChild(shadow, -1);
    }
    m_scroll->addItem(stand);
}

void Select::Scrollhint() {
    enableNxet(false);
    if (m_scroll) m_scroll->hintshowScroll3D();
}

void Select::initNextBut() {
    m_left = kLeftArrow.in(m_sceneJson);
    m_right = kRightArrow.in(m_sceneJson);
    auto wire = [this](TQButton* arrow, int tag) {
        if (!arrow) return;
        arrow->setTag(tag);
        arrow->setOnClick([this](eng::Node* node, TQTouchEvent*) { nextButClick(node); });
    };
    wire(m_left, kTagLeft);
    wire(m_right, kTagRight);
    if (!m_sceneJson) return;
    // The arrows are refreshed by polling every 0.2 seconds, as the carousel makes no call back
    // here when a step ends; the tag lets petClickAble stop the polling.
    auto* watch = eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(0.2f), eng::CallFunc::create([this] { updateNextState(); })));
    watch->setTag(kArrowStateActionTag);
    m_sceneJson->runAction(watch);
}

void Select::updateNextState() {
    if (m_leaving || !m_scroll || !m_scroll->isStarted()) return;
    // Both arrows are lit first, then the one whose step scrollToNextItem would refuse is dimmed:
    // the left arrow turns by increasing, which is blocked at the first item.
    enableNxet(true);
    auto dim = [](TQButton* arrow) {
        if (!arrow) return;
        arrow->setEnabled(false, true);
        arrow->setColor(kDimmedArrow);
    };
    if (m_scroll->getState() == kScrollFirstInFront) dim(m_left);
    if (m_scroll->getState() == kScrollLastInFront) dim(m_right);
}

void Select::enableNxet(bool enabled) {
    for (TQButton* arrow : {m_left, m_right}) {
        if (!arrow) continue;
        arrow->setEnabled(enabled, true);
        arrow->setColor(enabled ? eng::Color3B::white() : kDimmedArrow);
    }
}

void Select::enableitem(bool enabled) {
    for (size_t i = 2; i < m_stands.size(); ++i)
        m_stands[i]->setEnabled(enabled, true);
}

void Select::nextButClick(eng::Node* button) {
    if (m_leaving || !button || !m_scroll) return;
    Common::sound.play(Common::kButton2);
    bool left = button->getTag() == kTagLeft;
    // A refused step leaves the arrows alone. After an accepted one the opposite arrow has
    // somewhere to go, so it is lit at once and not at the next poll.
    if (!m_scroll->scrollToNextItem(left ? kScrollIncrease : kScrollDecrease)) return;
    if (TQButton* other = left ? m_right : m_left) {
        other->setColor(eng::Color3B::white());
        other->setEnabled(true, true);
    }
}

void Select::onMoveing(eng::Node*, TQTouchEvent* event) {
    if (m_leaving || !event || !m_scroll) return;
    float y = event->touch ? event->touch->getLocation().y : 0;
    // Without a touch y is 0 and the move is ignored; on a window 900 high, only swipes below 600
    // count.
    if (!(y > 0 && y < m_winSize.height / 1.5f)) return;
    int direction = -1;
    if (event->isDragOutLeft(20, 50, 10))
        direction = kScrollDecrease;
    else if (event->isDragOutRight(20, 50, 10))
        direction = kScrollIncrease;
    if (direction < 0 || !TQUtils::canClick("p", 500)) return;
    m_scroll->scrollToNextItem(direction);
}

void Select::petClickAble(eng::Node* node) {
    auto* stand = dynamic_cast<TQSprite*>(node);
    if (m_leaving || !stand) return;
    // Set once the cast has succeeded and before anything else, so a second tap, an arrow or a
    // swipe during the 0.6 seconds of animation cannot alter the choice.
    m_leaving = true;
    if (m_sceneJson) m_sceneJson->stopActionByTag(kArrowStateActionTag);
    enableNxet(false);
    enableitem(false);
    Common::sound.play(Common::kButton2);
    stand->setEnabled(false, true);
    stand->setClickAble(false);
    setPetTag(stand->getTag());
    float scale = stand->getScale();
    // The scene changes in the last callback, after the stand has grown by 0.2 and shrunk back;
    // setPetTag has already run by then.
    stand->runAction(eng::Sequence::create(
        eng::ScaleTo::create(0.3f, scale + 0.2f), eng::ScaleTo::create(0.3f, scale),
        eng::CallFunc::create([] { Loading::gotoScene(GameNumber::SelectShip, nullptr); })));
}
