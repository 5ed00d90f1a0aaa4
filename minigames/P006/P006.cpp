// P006: the scene's set-up, the story dialog, the first-play tutorial, the back key and giving the ship back.
#include "minigames/P006/P006.h"

#include "app/CommonSound.h"
#include "app/GameManager.h"
#include "app/PLoader.h"
#include "kit/TQButton.h"
#include "kit/TQLayerJson.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "kit/TQUtils.h"
#include "minigames/P006/P006Files.h"
#include "minigames/common/MiniGameFiles.h"
#include "minigames/common/ModalMiniGameDialog.h"
#include "minigames/common/_DL.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListener.h"
#include "platform/engine/render/SpriteFrameCache.h"
#include "ship/ShipBase.h"
#include "ship/ShipManager.h"

// Builds the pirate attack scene and leads it up to the battle. init sets up the pirate, counter,
// hearts and waves from the loaded layout and then puts the player's ship in. After the entry
// transition a delayed story dialog opens, and closing it leads to gameStart. On the first play
// gameStart turns aside into a tutorial, whose tapped fruit calls gameStart again; otherwise it
// schedules the pirate's patrol and fire. The steps share m_sceneJson, which must be loaded before
// a node is looked up in it, and m_ship, whose pet is swapped for a back view here and restored on
// exit.
const TQLayoutFile P006::kLayout{"game/json/P006.json", "P006"};
// The nodes below are built from kLayout, and objects of one source file are initialised from top
// to bottom, so kLayout has to stay above them.
const TQLayoutNode<TQSkeletonAnimation> P006::kCorsair{kLayout, "corsair"};
const TQLayoutNode<TQSprite> P006::kBoom{kLayout, "boom"};
const TQLayoutNode<TQSprite> P006::kUnits{kLayout, "units"};
const TQLayoutNode<TQSprite> P006::kTens{kLayout, "digit"};
const TQLayoutNode<TQSprite> P006::kFrame{kLayout, "frame"};
const _dialog::Layout P006::kStoryDialog{"game/json/P006_dialog.json", "P006", 1};

// Being static, the flag outlives the scene: gameStart clears it before the tutorial runs, so a
// later scene in the same run goes straight to the battle.
bool P006::s_firstPlayGame = true;

namespace {

using namespace P006Files;

const TQNodeAnimation kPirateSails{P006::kCorsair, "aniMobile"};
// The order counts: initBlood tags the entry at index i with i + 1, and hearts are then taken from
// the highest tag down.
const TQLayoutNode<TQSprite> kHeartNodes[] = {{P006::kLayout, "blood001"},
                                              {P006::kLayout, "blood002"},
                                              {P006::kLayout, "blood003"},
                                              {P006::kLayout, "blood004"},
                                              {P006::kLayout, "blood005"}};
// Neighbours form a pair: initWave hands over entries 0 and 1, then 2 and 3, and so on, so the
// list must keep its even length and its order.
const TQLayoutNode<TQSprite> kWaveNodes[] = {{P006::kLayout, "cwave001"}, {P006::kLayout, "cwave002"},
                                             {P006::kLayout, "cwave003"}, {P006::kLayout, "cwave004"},
                                             {P006::kLayout, "cwave005"}, {P006::kLayout, "cwave006"},
                                             {P006::kLayout, "cwave007"}, {P006::kLayout, "cwave008"}};

const TQSoundKey kBeach{"BGM:beach"};
const TQSoundKey kStoryBoy{"P006:voice03_boy"};
const TQSoundKey kStoryGirl{"P006:voice03_girl"};
const TQSoundKey kBurst{"P006:sfx_03"};

constexpr const char* kPetBackKey = "updatePetBackPosition";
constexpr const char* kWaveKey = "updateWave";
constexpr const char* kStoryKey = "showStoryDialog";
constexpr const char* kCannons[] = {"bone7", "bone8", "bone9"};
constexpr float kHandBeat = 0.2f;
constexpr int kCornerZOrder = 80;
constexpr int kTouchLayerZOrder = 20;

PLoader gLoader(GameNumber::P006, P006::createScene, nullptr);

}  // namespace

eng::Scene* P006::createScene(void* parameter) {
    return createSceneOf<P006>(parameter);
}

// The random generator is seeded before initWave and the later steps draw from it. The layout
// comes next because initGame and initAnimalShip look up or add nodes in m_sceneJson; without it
// the scene is refused.
bool P006::init() {
    if (!PBase::init()) return false;
    TQUtils::randomize();
    initSceneJson(kLayout.path());
    if (!m_sceneJson) return false;
    initGame();
    initAnimalShip();
    moveOutPopupMenu();
    return true;
}

// Used where a picture must exist, so no pet becomes pet 1. playVoice passes the raw getPetTag()
// to voiceOf instead.
int P006::petTag() const {
    int tag = MiniGame::validPetTag(getPetTag(), "P006");
    return tag == MiniGame::kNoPet ? 1 : tag;
}

void P006::playVoice(const TQSoundKey& boy, const TQSoundKey& girl) {
    Common::sound.play(MiniGame::voiceOf(boy, girl, getPetTag()));
}

// The touch layer feeds whole batches of touches to onLayerTouchAble, which looks for the fruit
// itself; battle fruit carry no touch handler of their own, unlike the tutorial fruit.
void P006::initGame() {
    eng::Layer* touchLayer = eng::Layer::create();
    touchLayer->setContentSize(m_visibleSize);
    addChild(touchLayer, kTouchLayerZOrder);
    m_touchLayer = touchLayer;
    auto* listener = eng::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this](const std::vector<eng::Touch*>& touches, eng::Event*) {
        onLayerTouchAble(touches);
    };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, touchLayer);
    initBulletNum();
    initBlood();
    initWave();
    // Every touch over the scene waits for the story dialog to close.
    m_cover = _DL::create_corver_sprite(m_sceneJson, -100, false);
    m_cover->setVisible(true);
}

void P006::initBulletNum() {
    m_pirate = kCorsair.in(m_sceneJson);
    if (m_pirate) {
        m_pirate->playAnimation(kPirateSails.name(), true, 0);
        _DL::save_all_status(m_pirate);
    }
    // The digits must be set before the windows are asked for below, since those windows are what
    // gets bound to the pirate's bones.
    m_counter.setDigits(P006Counter::makeDigit(kUnits.in(m_sceneJson), m_sceneJson),
                        P006Counter::makeDigit(kTens.in(m_sceneJson), m_sceneJson));
    m_boom = kBoom.in(m_sceneJson);
    if (m_pirate) {
        // Bound to bones, the boom and both digit windows travel with the ship as pirateMoveAction
        // shifts it, so nothing else has to move them.
        if (m_boom) m_pirate->bindNodeToBone(m_boom, "bone4");
        if (m_counter.tensWindow()) m_pirate->bindNodeToBone(m_counter.tensWindow(), "bone5");
        if (m_counter.unitsWindow()) m_pirate->bindNodeToBone(m_counter.unitsWindow(), "bone6");
    }
    // The boom and the counter stay hidden through story and tutorial; gameStart shows them once
    // the number of shots is known.
    if (m_boom) m_boom->setVisible(false);
    m_counter.setVisible(false);
}

void P006::initBlood() {
    if (TQSprite* frame = kFrame.in(m_sceneJson))
        frame->setPositionX(_DL::in_screen(frame, _nodeSide::right, false) - 30);
    m_hearts = kHearts;
    for (int i = 0; i < kHearts; ++i) {
        if (TQSprite* heart = kHeartNodes[i].in(m_sceneJson)) {
            heart->setUserTag(float(i + 1));
            m_heartList.push_back(heart);
        }
    }
    int shipTag = GameManager::getShipTag();
    // Ships 1 and 2 lose three of the five hearts, 3 and 4 lose two, 5 and 6 lose one (the
    // comparison gives 1 or 0), and other tags lose none. Ship 4 therefore starts with 3 hearts.
    int lost = shipTag == 1 || shipTag == 2   ? 3
               : shipTag == 3 || shipTag == 4 ? 2
                                              : shipTag == 5 || shipTag == 6;
    // Hearts go from the highest tag down: with two to lose, tags 5 and 4 are removed and m_hearts
    // ends at 3, the tag of the last heart still shown. lossBlood relies on that match. The count
    // drops even if a picture is absent from the layout.
    for (int i = 0; i < lost; ++i) {
        auto at = std::find_if(m_heartList.begin(), m_heartList.end(),
                               [this](TQSprite* heart) { return int(heart->getUserTag()) == m_hearts; });
        if (at != m_heartList.end()) {
            (*at)->removeFromParentAndCleanup(true);
            m_heartList.erase(at);
        }
        --m_hearts;
    }
    const TQFile& corner = m_visibleSize.width >= 1363 ? kWarningWide : kWarningNarrow;
    eng::Vec2 o = m_visibleOrigin;
    eng::Size v = m_visibleSize;
    struct Placement {
        eng::Vec2 at;
        float scaleX;
        float rotation;
    };
    // One corner picture serves all four corners. It is anchored at its top left; a scale of -1
    // mirrors it for the top right, a half turn fits it to the bottom right, and both together fit
    // the bottom left.
    const Placement placements[] = {{{o.x, o.y + v.height}, 1, 0},
                                    {{o.x + v.width, o.y + v.height}, -1, 0},
                                    {{o.x + v.width, o.y}, 1, 180},
                                    {{o.x, o.y}, -1, 180}};
    for (int i = 0; i < 4; ++i) {
        m_corners[i] = TQSprite::create(corner.path());
        if (!m_corners[i]) continue;
        m_sceneJson->addChild(m_corners[i], kCornerZOrder);
        m_corners[i]->setAnchorPoint({0, 1});
        // The corners start invisible and are only faded in and out by shakaAnimalShip when the
        // ship is hit.
        m_corners[i]->setOpacity(0);
        // The corner is already a child of m_sceneJson here, because the world point has to be
        // turned into the space of the parent it is placed in. The ship and the fruit follow the
        // same order.
        m_corners[i]->setPosition(_DL::world_to_node(m_corners[i], placements[i].at, false));
        m_corners[i]->setScaleX(placements[i].scaleX);
        m_corners[i]->setRotation(placements[i].rotation);
    }
}

void P006::initWave() {
    // The first direction is drawn by chance and then flips with each pair, so the signs run +, -,
    // +, - or the reverse. The speed, from 200 to 349, is drawn anew for each pair.
    bool right = _DL::random_probability(1, 2);
    for (int i = 0; i < 8; i += 2) {
        float speed = float(_DL::random_range_0_to(200, 350));
        m_waves.addPair(kWaveNodes[i].in(m_sceneJson), kWaveNodes[i + 1].in(m_sceneJson),
                        right ? speed : -speed);
        right = !right;
    }
    schedule([this](float dt) { m_waves.updateWave(dt); }, 0, kWaveKey);
}

// initGame has already set the hearts from the ship's tag, so a missing ship leaves the game
// playable. m_ship is then null, which the later steps check for.
void P006::initAnimalShip() {
    m_ship = ShipManager::instanceShip(GameManager::getShipTag());
    if (!m_ship) {
        TQ_LOG("no ship of tag %d; the fruit fly at an empty sea", GameManager::getShipTag());
        return;
    }
    m_sceneJson->addChild(m_ship, 50);
    eng::Vec2 origin = _DL::world_to_node(m_ship, m_visibleOrigin, false);
    float lift = m_ship->getShipTag() == 1 ? 20 : 5;
    // Centres the ship and rests it near the lower edge: a ship 200 high with tag 1 gets y = 100 +
    // 20 = 120 above the visible bottom, and with another tag 105.
    m_ship->setPosition(origin.x + m_visibleSize.width / 2,
                        origin.y + m_ship->getContentSize().height / 2 + lift);
    // The resting position and rotation saved here are what shakaAnimalShip returns to, so they
    // must be saved after the ship is placed.
    m_ship->saveCurrentPosition();
    m_ship->saveCurrentRotation();
    m_ship->stopPlayPetAni();
    m_ship->playAniTong("aniIdle", true, 0);
    initBackPet();
}

// The ship's own pet is hidden, not removed: updatePetBackPosition still reads its position to
// place the back view.
void P006::initBackPet() {
    m_ship->setVisiblePet(false);
    m_backPet = TQSkeletonAnimation::createWithFile(MiniGameFiles::kPetBackView.path());
    if (!m_backPet) {
        TQ_LOG("no back view of the pet %s", MiniGameFiles::kPetBackView.path());
        return;
    }
    m_backPet->playAnimation(MiniGameFiles::kPetBackIdle.name(), true, 0);
    m_backPet->setSkin(MiniGameFiles::petBackSkin(petTag()).name());
    m_backPet->setScale(0.8f);
    int shipTag = m_ship->getShipTag();
    // The draw order depends on the ship: on ships 2 and 3 the pet goes below siblings of order 0,
    // on the others above them.
    m_ship->addChild(m_backPet, shipTag == 2 || shipTag == 3 ? -1 : 1);
    // Placed once by hand so that the pet is not seen at the ship's origin before the first
    // scheduled update.
    updatePetBackPosition(0);
    schedule([this](float dt) { updatePetBackPosition(dt); }, 0, kPetBackKey);
}

// Copies the hidden pet's place to the back view each frame, converting between their parents.
// Without a ship, a back view or a parent for the hidden pet there is nothing to convert, and the
// call does nothing.
void P006::updatePetBackPosition(float) {
    TQSkeletonAnimation* pet = m_ship ? m_ship->m_petAni : nullptr;
    if (!m_backPet || !pet || !pet->getParent()) return;
    m_backPet->setPosition(_DL::node_to_node(pet, m_backPet, pet->getPosition(), false, false));
}

void P006::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    scheduleOnce([this](float dt) { showStoryDialog(dt); }, kStoryDelay, kStoryKey);
    Common::sound.play(kBeach);
}

// While the dialog is open the on-screen back button is disabled and onKeyReleased sends the back
// key to the dialog, so the scene cannot be left from under it.
void P006::showStoryDialog(float) {
    if (m_storyDialog) return;
    m_storyDialog = showModalMiniGameDialog(this, kStoryDialog, [this](eng::Node* node, bool ok, void* data) {
        storyDialogCloseCallback(node, ok, data);
    });
    if (!m_storyDialog) {
        // Without its story the game starts at once, as if the story had been closed.
        storyDialogCloseCallback(nullptr, false, nullptr);
        return;
    }
    m_storyDialog->setCloseTime(kStoryCloseTime);
    if (m_backButton) m_backButton->setEnabled(false, true);
    playVoice(kStoryBoy, kStoryGirl);
    Common::sound.play(Common::kPopup);
}

void P006::storyDialogCloseCallback(eng::Node*, bool, void*) {
    // The close step runs once: a second close of the story finds the game started.
    if (m_storyClosed) return;
    m_storyClosed = true;
    // Cleared before gameStart so that the back key no longer goes to a dialog that is closing.
    m_storyDialog = nullptr;
    Common::sound.stop(kStoryBoy);
    Common::sound.stop(kStoryGirl);
    // The cover has swallowed touches since initGame; it has to go before the tutorial fruit or
    // the battle fruit can be tapped.
    if (m_cover) m_cover->setVisible(false);
    gameStart();
    if (m_backButton) m_backButton->setEnabled(true, true);
    if (!eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kFruitSheet.path()))
        TQ_LOG("no fruit sheet %s; fruit vanish without bursting", kFruitSheet.path());
}

// Can run twice in one scene: the first call may only start the tutorial, and the call after the
// tutorial finds the flag cleared and begins the battle. The flag is cleared before startTeach
// because startTeach calls back here when it cannot make its fruit.
void P006::gameStart() {
    if (s_firstPlayGame) {
        s_firstPlayGame = false;
        startTeach();
        return;
    }
    // The upper bound is not included, so this gives 21 to 30 shots.
    m_shotsLeft = _DL::random_range_0_to(21, 31);
    m_counter.prepare(m_shotsLeft);
    if (m_boom) m_boom->setVisible(true);
    m_counter.setVisible(true);
    m_speedFactor = 10;
    m_movingRight = false;
    // A countdown of 0 makes pirateOpenFire shoot on its first frame.
    m_fireCountdown = 0;
    m_gameOver = false;
    schedule([this](float dt) { pirateMoveAction(dt); }, 0, kMoveKey);
    schedule([this](float dt) { pirateOpenFire(dt); }, 0, kFireKey);
}

void P006::startTeach() {
    int kind = 0;
    m_teachFruit = TQSprite::create(getNewBulletFile(kind).path());
    if (!m_teachFruit || !m_pirate) {
        TQ_LOG("no tutorial fruit; the battle starts at once");
        gameStart();
        return;
    }
    TQSprite* fruit = m_teachFruit;
    // The fruit's kind travels in its user tag, because the tutorial fruit never enters m_bullets,
    // where the battle keeps the kind.
    fruit->setUserTag(float(kind));
    m_sceneJson->addChild(fruit, 20);
    fruit->setScale(0.2f);
    const char* cannon = kCannons[_DL::random_range_0_to(0, 3)];
    fruit->setPosition(_DL::world_to_node(fruit, m_pirate->getBoneWorldPosition(cannon), false));
    float third = m_visibleSize.width / 3;
    // The fruit stops at mid height, a third of the width in from one side: on a screen 1200 wide
    // starting at 0, that is x = 400 or x = 800.
    float x = _DL::random_probability(1, 2) ? m_visibleOrigin.x + third : visibleRight() - third;
    eng::Vec2 target = _DL::world_to_node(fruit, {x, m_visibleOrigin.y + m_visibleSize.height / 2}, false);
    fruit->runAction(eng::ScaleTo::create(1.5f, 1));
    fruit->runAction(eng::RotateTo::create(2, 720));
    // Growing ends after 1.5 s, spinning and flying after 2 s. Touch is added only on landing, so
    // the fruit cannot be tapped in flight.
    fruit->runAction(
        eng::Sequence::create(eng::JumpTo::create(2, target, 200, 1),
                              eng::CallFunc::create([this, fruit] { addTouchToTeachSprite(fruit); })));
}

void P006::addTouchToTeachSprite(TQSprite* fruit) {
    m_hand = TQSprite::create(kHands[0].path());
    if (m_hand) {
        m_hand->setUserTag(0);
        m_sceneJson->addChild(m_hand, 21);
        eng::Size size = m_hand->getContentSize();
        // Shifts the hand by half its size to the right and down, so that it points at the fruit
        // from below: a 100 by 80 hand sits 50 right of and 40 under the fruit's position.
        m_hand->setPosition(fruit->getPosition() + eng::Vec2(size.width / 2, -size.height / 2));
        TQSprite* hand = m_hand;
        m_hand->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::DelayTime::create(kHandBeat),
                                  eng::CallFunc::create([this, hand] { handsChangeAction(hand); }))));
    }
    fruit->stopAllActions();
    fruit->setClickAble(true);
    fruit->setMoveAble(true);
    fruit->setHorizontalMove(false);
    fruit->setVerticalMove(false);
    fruit->setOnTouchAble([this, fruit](eng::Node*, TQTouchEvent*) { return onTeachBulletTouchAble(fruit); });
}

// The user tag holds the index of the picture now shown, so each beat flips it between 0 and 1.
void P006::handsChangeAction(TQSprite* hand) {
    int next = int(hand->getUserTag()) == 0 ? 1 : 0;
    hand->loadSpriteTexture(kHands[next].path(), false, false);
    hand->setUserTag(float(next));
}

bool P006::onTeachBulletTouchAble(TQSprite* fruit) {
    // The handler is taken off first, so a second tap during the burst cannot queue another
    // gameStart.
    fruit->setOnTouchAble(nullptr);
    fruit->removeTouchEventListener();
    fruit->stopAllActions();
    Common::sound.play(kBurst);
    // The fruit itself runs this sequence, so it is hidden after the burst and removed only as the
    // last step; removing it sooner would end the sequence before gameStart is reached.
    fruit->runAction(eng::Sequence::create(
        burstOf(int(fruit->getUserTag())), eng::Hide::create(), eng::DelayTime::create(1),
        eng::CallFunc::create([this] { gameStart(); }), eng::RemoveSelf::create()));
    m_teachFruit = nullptr;
    if (m_hand) {
        m_hand->removeFromParentAndCleanup(true);
        m_hand = nullptr;
    }
    return true;
}

// An open story takes the key first. After that the key is dropped if m_ending forbids leaving,
// and otherwise goes on to the base scene.
void P006::onKeyReleased(eng::KeyCode key, eng::Event* event) {
    bool back = key == eng::KeyCode::Back || key == eng::KeyCode::Escape;
    if (back && m_storyDialog) {
        m_storyDialog->onBtnCloseClicked(nullptr, nullptr);
        return;
    }
    if (back && !m_ending.allowsBack()) return;
    PBase::onKeyReleased(key, event);
}

// Undoes initAnimalShip and initBackPet. The back view is unbound, its update unscheduled and the
// node removed before the pointer is cleared; then the ship's own pet moves again, is shown and
// gets its skin back.
void P006::onExitTransitionDidStart() {
    if (m_ship) {
        if (m_backPet) {
            if (m_ship->m_mainSkeleton) m_ship->m_mainSkeleton->removeBindNode(m_backPet);
            unschedule(kPetBackKey);
            m_backPet->removeFromParentAndCleanup(true);
            m_backPet = nullptr;
        }
        m_ship->beginPlayPetAni();
        m_ship->setVisiblePet(true);
        if (m_ship->m_petAni) m_ship->m_petAni->setSkin("yifu");
    }
    PBase::onExitTransitionDidStart();
}
