// The ocean's encounters: the thirteen trigger nodes, the cycle that orders them, the travel along the great
// circle, the houses with their deliveries, the taps and the events that start by themselves, each leading
// into its game through the loading scene.
#include <cmath>
#include <cstdlib>

#include "app/CommonSound.h"
#include "app/GameManager.h"
#include "kit/TQLayerJson.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "kit/TQUtils.h"
#include "platform/engine/actions/Actions.h"
#include "scenes/OceanScene.h"
#include "ship/ShipBase.h"
#include "ship/ShipMarks.h"

// The position in this table is the trigger's tag minus one: ininNoGame gives entry 0 the tag 1
// and entry 12 the tag 13. The switches on tags here depend on that order, so an entry moved here
// changes which encounter it becomes.
const TQLayoutNode<TQSprite> OceanScene::kTriggers[kTriggerCount] = {
    {kLayout, "trigger_01"}, {kLayout, "trigger_02"}, {kLayout, "trigger_03"}, {kLayout, "trigger_04"},
    {kLayout, "trigger_05"}, {kLayout, "trigger_06"}, {kLayout, "trigger_07"}, {kLayout, "trigger_08"},
    {kLayout, "trigger_09"}, {kLayout, "trigger_10"}, {kLayout, "trigger_11"}, {kLayout, "trigger_12"},
    {kLayout, "trigger_13"}};

namespace {

// The houses by pet kind 1 to 6.
const TQSkeletonFile kHouses[ShipMarks::kPetCount] = {
    TQSkeletonFile{"game/skeleton/house/dog_house/dog_house"},
    TQSkeletonFile{"game/skeleton/house/cat_house/cat_house"},
    TQSkeletonFile{"game/skeleton/house/palm_house/palm_house"},
    TQSkeletonFile{"game/skeleton/house/tortoise_house/tortoise_house"},
    TQSkeletonFile{"game/skeleton/house/rabbit_house/rabbit_house"},
    TQSkeletonFile{"game/skeleton/house/monkey_house/monkey_house"}};
// Indexed like kHouses by pet kind minus one, so the same entry picks both the skeleton file and
// its idle name.
const TQSkeletonAnimationName kHouseIdle[ShipMarks::kPetCount] = {
    {kHouses[0], "aniIdle"}, {kHouses[1], "aniIdle"}, {kHouses[2], "aniIdle"},
    {kHouses[3], "aniIdle"}, {kHouses[4], "aniIdle"}, {kHouses[5], "aniIdle"}};
const TQSkeletonAnimationName kHouseClick[ShipMarks::kPetCount] = {
    {kHouses[0], "aniClick"}, {kHouses[1], "aniClick"}, {kHouses[2], "aniClick"},
    {kHouses[3], "aniClick"}, {kHouses[4], "aniClick"}, {kHouses[5], "aniClick"}};
// Played by the animal of trigger 6, which specialTriggerPro draws afresh for each encounter.
const TQSkeletonAnimationName kPetStruggle[ShipMarks::kPetCount] = {
    {ShipMarks::kPetFigures[0], "aniStruggle"}, {ShipMarks::kPetFigures[1], "aniStruggle"},
    {ShipMarks::kPetFigures[2], "aniStruggle"}, {ShipMarks::kPetFigures[3], "aniStruggle"},
    {ShipMarks::kPetFigures[4], "aniStruggle"}, {ShipMarks::kPetFigures[5], "aniStruggle"}};
// Played by the friend of trigger 1; the index there is getSurFriendTag() - 1.
const TQSkeletonAnimationName kPetWave[ShipMarks::kPetCount] = {
    {ShipMarks::kPetFigures[0], "aniWave"}, {ShipMarks::kPetFigures[1], "aniWave"},
    {ShipMarks::kPetFigures[2], "aniWave"}, {ShipMarks::kPetFigures[3], "aniWave"},
    {ShipMarks::kPetFigures[4], "aniWave"}, {ShipMarks::kPetFigures[5], "aniWave"}};

const TQSoundKey kStormRumble{"Sea:sfx_10"};
const TQSoundKey kTapped{"Sea:sfx_15"};
const TQSoundKey kMapUnrolls{"Sea:sfx_14"};
const TQSoundKey kMapOpens{"Sea:sfx_07"};
const TQSoundKey kMapSparkles{"Sea:sfx_13"};
const TQSoundKey kDolphinSplash{"Sea:sfx_09"};
const TQSoundKey kWhaleSpout{"Sea:sfx_08"};
const TQSoundKey kDrowningCry{"Sea:voice01"};
// The greeting pair is chosen by the kind of the pet that speaks: the friend drawn for trigger 1,
// or the kind getGhint() returns for trigger 13.
const TQSoundKey kFriendHelloBoy{"Sea:voice02_boy"};
const TQSoundKey kFriendHelloGirl{"Sea:voice02_girl"};
const TQSoundKey kGoodsHello{"Sea:voice03"};
// The storm and pirate pairs are chosen by the player's own pet, unlike the greetings above.
const TQSoundKey kStormBoy{"Sea:voice04_boy"};
const TQSoundKey kStormGirl{"Sea:voice04_girl"};
const TQSoundKey kPiratesBoy{"Sea:voice05_boy"};
const TQSoundKey kPiratesGirl{"Sea:voice05_girl"};
const TQSoundKey kHome{"Sea:voice07_home"};
const TQSoundKey kVoiceP4{"Sea:voice_P4"};
const TQSoundKey kVoiceP7{"Sea:voice_P7"};
const TQSoundKey kVoiceP8{"Sea:voice_P8"};
const TQSoundKey kVoiceP9{"Sea:voice_P9"};
const TQSoundKey kVoiceP10{"Sea:voice_P10"};

constexpr const char* kOpen = "aniOpen";
constexpr int kMapActionTag = 3701;

// These tags get no click handler in activateTrigger; updateTrigger starts their event once the
// angle reaches 80 degrees. A tag added here also needs a case in initiativeInMiniGameLogic, or
// the scene would be disabled with nothing to follow.
bool selfStarting(int tag) {
    return tag == 4 || tag == 6 || tag == 7;
}

float radiusOf(int tag) {
    switch (tag) {
        case 6:
            return 2132.8f;
        case 9:
            return 2082.8f;
        case 10:
            return 2122.8f;
        case 11:
        case 12:
            return 2102.8f;
        default:
            return OceanScene::kStartRadius;
    }
}

TQBase* baseOf(eng::Node* node) {
    return TQBase::convertToTQBase(node);
}

// Gives null for a null trigger, for one without a figure, and for a figure child that is not a
// skeleton animation.
TQSkeletonAnimation* figureOf(eng::Node* trigger) {
    return trigger ? dynamic_cast<TQSkeletonAnimation*>(trigger->getChildByTag(ShipMarks::kFigureTag))
                   : nullptr;
}

// A pet kind's figure (pets or houses), playing `animation` looped; null (logged) when it cannot be read.
TQSkeletonAnimation* figureFile(const TQSkeletonFile& file, const char* animation) {
    auto* figure = TQSkeletonAnimation::createWithFile(file.path());
    if (!figure) {
        TQ_LOG("no figure %s", file.path());
        return nullptr;
    }
    figure->playAnimation(animation, true, 0);
    return figure;
}

// The random entry (0 to 5) of a house nobody lives in, never the player's own kind.
int strangersHouse() {
    // The remainder gives 0 to 5, an index into the tables, while pet tags count from 1; hence the
    // + 1 in the comparison below.
    int entry = int(lrand48() % ShipMarks::kPetCount);
    // Steps on to the next kind instead of drawing again. With pet tag 6 and entry 5, (5 + 1) % 6
    // gives 0, which is kind 1.
    if (entry + 1 == PBase::getPetTag()) entry = (entry + 1) % ShipMarks::kPetCount;
    return entry;
}

}  // namespace

// The numbers do not follow the tags: tag 3 leads to P002 and tag 10 to P008. For tags 4, 6 and 7
// the self-starting events name their game directly in indarkCloud, inRescue and inCorsair, so a
// change of those pairs has to be made in both places.
GameNumber OceanScene::gameOfTrigger(int tag) {
    switch (tag) {
        case 1:
            return GameNumber::P001;
        case 3:
            return GameNumber::P002;
        case 4:
            return GameNumber::P003;
        case 5:
            return GameNumber::P004;
        case 6:
            return GameNumber::P005;
        case 7:
            return GameNumber::P006;
        case 8:
            return GameNumber::P007;
        case 10:
            return GameNumber::P008;
        case 11:
            return GameNumber::P009;
        case 12:
            return GameNumber::P010;
        default:
            return GameNumber::None;
    }
}

// Null stands both for a tag outside 1 to 13 and for a trigger the layout does not contain.
// resetCurrentTrigger relies on this to pass over placeholders.
TQSprite* OceanScene::getTrigger(int tag) const {
    return tag >= 1 && tag <= kTriggerCount ? m_triggers[tag - 1] : nullptr;
}

// Gathers a fresh picture at each call: the two flags come from GameManager, the item count and
// capacity from the ship. Without a ship the last two keep the defaults of the struct.
OceanCycle::Aboard OceanScene::aboard() const {
    GameManager* state = GameManager::getInstance();
    OceanCycle::Aboard now;
    now.friendAboard = state->m_friendAboard;
    now.goodsAboard = state->m_goodsAboard;
    if (m_ship) {
        now.items = int(m_ship->m_boneSprites.size());
        now.capacity = m_ship->getAllBoneSize();
    }
    return now;
}

// ---- the cycle
// -----------------------------------------------------------------------------------------------------

void OceanScene::initallTrigger() {
    ininNoGame();
    m_cycle.build(GameManager::getInstance()->m_specialGameOrder);
}

// Looks every trigger up in the layout and gives it its tag. It runs at the first build and again
// when a new cycle begins, so the houses are then rebuilt for what is aboard at that moment.
void OceanScene::ininNoGame() {
    for (int i = 1; i <= kTriggerCount; ++i) {
        TQSprite* trigger = kTriggers[i - 1].in(m_sceneJson);
        // Stored before the houses are furnished below, because addFriendhouse and addGoodshouse
        // find their node through getTrigger, which reads this array.
        m_triggers[i - 1] = trigger;
        if (!trigger) continue;
        trigger->setTag(i);
        trigger->noClickMoveEffect();
        if (i == ShipMarks::kFriendHouse) addFriendhouse();
        if (i == ShipMarks::kGoodsHouse) addGoodshouse();
    }
}

int OceanScene::getminigameTrigger() {
    GameManager* state = GameManager::getInstance();
    // Decided before the draw, from the place in the cycle as the last encounter left it. While a
    // special encounter is pending the rebuild waits, even if the index has already reached
    // kLength.
    bool newCycle = !state->m_specialPending && state->m_triggerIndex >= OceanCycle::kLength;
    if (newCycle) ininNoGame();
    int tag = m_cycle.next(*state);
    if (tag == OceanCycle::kMap) addmap();
    if (tag == OceanCycle::kWreck) addwreckage();
    return tag;
}

eng::Node* OceanScene::addmap() {
    return getTrigger(OceanCycle::kMap);
}

eng::Node* OceanScene::addwreckage() {
    return getTrigger(OceanCycle::kWreck);
}

// The position is taken by value on purpose: the house methods pass the old figure's position, and
// the first step here removes that very figure. Removing first also keeps a single child under the
// tag, so later lookups by tag find the new one.
void OceanScene::replaceFigure(eng::Node* trigger, eng::Node* figure, int tag, eng::Vec2 position, int z) {
    trigger->removeChildByTag(tag, true);
    figure->setPosition(position);
    trigger->addChild(figure, z, tag);
}

// Swaps the figure of the friend's house for the home of the kind getFhint() names. A kind outside
// 1 to 6 means nobody is expected, and a stranger's house is drawn. The old figure supplies
// position and z order, so a trigger without one is left as it is.
void OceanScene::addFriendhouse(bool setWanted) {
    TQSprite* house = getTrigger(ShipMarks::kFriendHouse);
    if (!house) return;
    house->setTag(ShipMarks::kFriendHouse);
    eng::Node* old = house->getChildByTag(ShipMarks::kFigureTag);
    if (!old) return;
    int kind = getFhint();
    int entry = kind >= 1 && kind <= ShipMarks::kPetCount ? kind - 1 : strangersHouse();
    TQSkeletonAnimation* figure = figureFile(kHouses[entry], kHouseIdle[entry].name());
    // The new figure is loaded before the old one is removed, so a file that cannot be read leaves
    // the earlier house standing.
    if (!figure) return;
    // The user tag of the figure tells whom the house waits for: 3 for kind 3, or -1 when the
    // house is a stranger's. With setWanted false the new figure gets no such mark from here.
    if (setWanted) figure->setUserTag(kind >= 1 && kind <= ShipMarks::kPetCount ? float(kind) : -1.0f);
    replaceFigure(house, figure, ShipMarks::kFigureTag, old->getPosition(), old->getLocalZOrder());
}

// Works like addFriendhouse with the kind from getGhint(), and then puts the inhabitant beside the
// house. The pet uses the same entry as the house, so the two match for a stranger's house too.
void OceanScene::addGoodshouse(bool setWanted) {
    TQSprite* house = getTrigger(ShipMarks::kGoodsHouse);
    if (!house) return;
    house->setTag(ShipMarks::kGoodsHouse);
    eng::Node* old = house->getChildByTag(ShipMarks::kFigureTag);
    if (!old) return;
    int kind = getGhint();
    int entry = kind >= 1 && kind <= ShipMarks::kPetCount ? kind - 1 : strangersHouse();
    TQSkeletonAnimation* figure = figureFile(kHouses[entry], kHouseIdle[entry].name());
    if (!figure) return;
    if (setWanted) figure->setUserTag(kind >= 1 && kind <= ShipMarks::kPetCount ? float(kind) : -1.0f);
    replaceFigure(house, figure, ShipMarks::kFigureTag, old->getPosition(), old->getLocalZOrder());
    // A house figure that already has a child under this tag keeps it. The pet hangs on the figure
    // rather than on the trigger, so it goes away with the figure at the next swap.
    if (figure->getChildByTag(ShipMarks::kHouseFigurePet)) return;
    TQSkeletonAnimation* pet = figureFile(ShipMarks::kPetFigures[entry], kIdle);
    if (pet)
        replaceFigure(figure, pet, ShipMarks::kHouseFigurePet, {house->getContentSize().width / 1.1f, -50},
                      0);
}

// Draws the kind of friend to be rescued, preferring one that is neither the player's own nor
// already aboard. The result lies between 1 and 6, which specialTriggerPro needs because it uses
// the result minus one as an index.
int OceanScene::getSurFriendTag() {
    bool taken[ShipMarks::kPetCount + 1] = {};
    int pet = PBase::getPetTag();
    if (pet >= 1 && pet <= ShipMarks::kPetCount) taken[pet] = true;
    if (m_ship) {
        for (const auto& item : m_ship->m_boneSprites) {
            // The user data of a ship item carries the pet kind as a plain number in the pointer's
            // place; it must not be dereferenced. Values outside 1 to 6 are ignored.
            int kind = int(reinterpret_cast<intptr_t>(item->getUserData()));
            if (kind >= 1 && kind <= ShipMarks::kPetCount) taken[kind] = true;
        }
    }
    std::vector<int> free;
    for (int kind = 1; kind <= ShipMarks::kPetCount; ++kind)
        if (!taken[kind]) free.push_back(kind);
    // The check for an empty list also keeps the remainder from dividing by zero.
    if (!free.empty()) return free[lrand48() % long(free.size())];
    // With all six kinds taken, a friend of a kind already aboard is accepted, but still not the
    // player's own. With pet 3, a draw of b = 2 would be kind 3 and becomes 4; with pet 6, b = 5
    // wraps round to 1.
    int b = int(lrand48() % ShipMarks::kPetCount);
    if (b + 1 != pet) return b + 1;
    return b == 5 ? 1 : b + 2;
}

// ---- making a trigger current
// --------------------------------------------------------------------------------------

void OceanScene::initTrigger() {
    resetCurrentTrigger();
}

// Puts the travel back to its start at 35 degrees and clears the marks that limit things to once
// per encounter. It has to run before activateTrigger, which places the trigger from these values.
void OceanScene::resetallTriggerState() {
    m_triggerCentre = circleCentre();
    m_triggerRadius = kStartRadius;
    m_triggerAngle = kStartAngle;
    m_triggerSpin = 0;
    if (m_ship) {
        m_ship->setUserTag(0);
        m_ship->enableAllBoneSpriteEvent(false);
    }
    // The hand's user tag is 0 until the hint at a house has been given; updateTrigger then sets
    // it to 1, so the hint comes once per encounter.
    if (m_hand) m_hand->setUserTag(0);
    m_bubbleShown = false;
    if (m_shipBubble) m_shipBubble->setUserTag(0);
}

void OceanScene::resetCurrentTrigger() {
    resetallTriggerState();
    // Cleared so that the loop below draws at least once. If all draws fail it stays null, and
    // updateTrigger, where it is running, tries again on its next tick.
    m_currentTrigger = nullptr;
    // Placeholders and triggers the layout lacks are passed over, but a pack without any is given up on.
    for (int tries = 0; tries < kPlaceholderTries && !m_currentTrigger; ++tries)
        m_currentTrigger = getTrigger(getminigameTrigger());
    if (!m_currentTrigger) {
        TQ_LOG("no encounter after %d draws", kPlaceholderTries);
        return;
    }
    activateTrigger(m_currentTrigger);
}

// Makes a trigger ready to travel whatever its last pass did to it: outTrigger hides it and
// disables its touches, and the treasure map ends shrunk to a tenth and faded out. Opacity,
// visibility and scale are therefore all set again here.
void OceanScene::activateTrigger(TQSprite* trigger) {
    m_currentTrigger = trigger;
    int tag = trigger->getTag();
    m_voicePlayed = false;
    m_rescueVoicePlayed = false;
    m_eventStarted = false;
    trigger->setOpacity(255);
    trigger->setVisible(true);
    trigger->setScale(0.75f);
    if (!selfStarting(tag)) {
        trigger->setEnabled(true, true);
        trigger->setOnClick([this](eng::Node* n, TQTouchEvent* e) { triggerOnclick(n, e); });
    }
    if (eng::Node* figure = trigger->getChildByTag(ShipMarks::kFigureTag)) {
        figure->setVisible(true);
        playFigure(trigger, kIdle, true);
    }
    // Must come before the placing below, since it sets the radius for this tag. It may also
    // override the scale set above: trigger 6 travels at full size.
    specialTriggerPro();
    placeOnCircle(trigger, m_triggerRadius, m_triggerAngle);
    // The same 55 degrees from which updateTrigger subtracts the spin; with the spin at 0 the
    // first tick continues without a jump.
    trigger->setRotation(55);
}

void OceanScene::specialTriggerPro() {
    TQSprite* trigger = m_currentTrigger;
    if (!trigger) return;
    int tag = trigger->getTag();
    if (TQSkeletonAnimation* boss = kBoss.in(m_sceneJson)) boss->playAnimation(kBossWave.name(), true, 0);
    m_triggerRadius = radiusOf(tag);
    // Deliveries of an earlier pass are gone from the house, and so is their count.
    if (tag == ShipMarks::kFriendHouse || tag == ShipMarks::kGoodsHouse) clearTriggerChild(trigger);
    switch (tag) {
        case 6: {
            int entry = int(lrand48() % ShipMarks::kPetCount);
            if (entry + 1 == PBase::getPetTag()) entry = (entry + 1) % ShipMarks::kPetCount;
            if (TQSkeletonAnimation* animal =
                    figureFile(ShipMarks::kPetFigures[entry], kPetStruggle[entry].name())) {
                replaceFigure(trigger, animal, ShipMarks::kFigureTag,
                              {trigger->getContentSize().width / 2, 0}, 10);
            }
            trigger->setScale(1);
            break;
        }
        case 1: {
            if (m_ship) m_ship->setTrigger(trigger);
            int friendTag = getSurFriendTag();
            // Kept in GameManager because it is read after this call: aboutMusic picks the
            // greeting voice by it when the trigger comes near.
            GameManager::getInstance()->m_friendPetTag = friendTag;
            trigger->removeChildByTag(kFriendFigureTag, true);
            if (TQSkeletonAnimation* pet =
                    figureFile(ShipMarks::kPetFigures[friendTag - 1], kPetWave[friendTag - 1].name()))
                replaceFigure(trigger, pet, kFriendFigureTag, {trigger->getContentSize().width / 2, 50}, 20);
            break;
        }
        case ShipMarks::kGoodsHouse:
            // Built again at this point because the cargo may have changed since the start of the
            // cycle, when ininNoGame last furnished the house.
            addGoodshouse();
            if (m_ship) m_ship->setTrigger(trigger);
            break;
        case ShipMarks::kFriendHouse:
            addFriendhouse();
            if (m_ship) m_ship->setTrigger(trigger);
            break;
        default:
            break;
    }
    // Ends the repeating chain of the previous encounter. Without this the old chain would go on
    // beside the new one, and a storm's rumble would be heard during later encounters.
    if (m_voiceNode) m_voiceNode->stopAllActions();
    triggerVoice(tag);
    m_triggerClicked = false;
}

// Calls itself again through an action on the voice node after a pause of at least 1.5 s, so one
// call starts an endless chain. The chain runs for all tags, though tag 4 alone makes a sound.
// Without a voice node the rumble is heard once.
void OceanScene::triggerVoice(int tag) {
    if (tag == 4) Common::sound.play(kStormRumble);
    if (!m_voiceNode) return;
    m_voiceNode->runAction(eng::Sequence::create(eng::DelayTime::create(1.5f + float(TQUtils::randomInt(2))),
                                                 eng::CallFunc::create([this, tag] { triggerVoice(tag); })));
}

// Leaves the cycle untouched: nothing is drawn from it, so the next regular encounter follows as
// if this one had not happened. The former trigger is hidden and disabled first, as just one may
// travel at a time.
void OceanScene::makeCurrent(int tag) {
    TQSprite* trigger = getTrigger(tag);
    if (!trigger) return;
    if (m_currentTrigger && m_currentTrigger != trigger) {
        m_currentTrigger->setVisible(false);
        baseOf(m_currentTrigger)->setEnabled(false, true);
    }
    resetallTriggerState();
    activateTrigger(trigger);
}

// ---- motion
// --------------------------------------------------------------------------------------------------------

void OceanScene::scheduleTriggerUpdate() {
    // An interval of 0 means a call on every frame. The key lets outTrigger, the house hint and
    // the map stop exactly this update.
    schedule([this](float dt) { updateTrigger(dt); }, 0, kTriggerUpdateKey);
}

// The step is a fixed 0.125 degrees per call and ignores the elapsed time, so the speed follows
// the frame rate. From 35 to 80 degrees takes 45 / 0.125 = 360 calls.
void OceanScene::updateTrigger(float) {
    if (!m_currentTrigger) {
        resetCurrentTrigger();
        return;
    }
    TQSprite* trigger = m_currentTrigger;
    int tag = trigger->getTag();
    // The angle before the step lets the code below act on the one tick that crosses 100 degrees,
    // instead of on all ticks after it.
    float before = m_triggerAngle;
    m_triggerAngle += kTriggerStep;
    placeOnCircle(trigger, m_triggerRadius, m_triggerAngle);
    m_triggerSpin += kTriggerStep;
    // Turns the figure back by as much as it has advanced: at 80 degrees the spin is 45, which
    // leaves a rotation of 10.
    trigger->setRotation(55 - m_triggerSpin);
    eng::Vec2 world = worldOfLayoutPoint(trigger->getPosition());
    // The margin lets the whole figure leave the screen first. A trigger 300 wide is replaced once
    // its world x falls below -280, since 300 / 1.5 = 200 is added before the comparison with -80.
    if (world.x + trigger->getContentSize().width / 1.5f < -80) {
        outTrigger();
        return;
    }
    if (m_triggerAngle >= 80 && selfStarting(tag)) {
        // The angle stays above 80 on later ticks, so the flag is what keeps the event from
        // starting twice.
        if (!m_eventStarted) initiativeInMiniGameLogic(trigger);
        return;
    }
    bool goodsHouse = tag == ShipMarks::kGoodsHouse;
    if (goodsHouse || tag == ShipMarks::kFriendHouse) {
        GameManager* state = GameManager::getInstance();
        bool wanted = goodsHouse ? state->m_goodsAboard : state->m_friendAboard;
        if (m_triggerAngle >= 80 && m_triggerAngle < 100) {
            // Something must be aboard for this house, or the hand would point at a delivery that
            // cannot be made. The travel stops here by its key and goes on only after scheduling
            // it again.
            if (m_hand && m_hand->getUserTag() == 0 && wanted) {
                m_hand->setUserTag(1);
                enableScene(false);
                unschedule(kTriggerUpdateKey);
                pauseOceanAction();
                hintHand(trigger);
            }
            // Reached on each tick between 80 and 100 degrees, up to 160 of them, so
            // raiseHouseBubble has to bear repeated calls.
            raiseHouseBubble(goodsHouse);
        } else if (m_triggerAngle >= 100 && before < 100) {
            lowerHouseBubble();
        }
    }
    aboutMusic();
    // From 100 degrees on the trigger has passed and takes no more taps; it travels on until
    // outTrigger replaces it.
    if (m_triggerAngle >= 100 && before < 100) baseOf(trigger)->setEnabled(false, true);
}

void OceanScene::aboutMusic() {
    // Speaks once, on the first tick at 75 degrees or beyond, which is 5 degrees before houses
    // open and events start.
    if (m_voicePlayed || m_triggerAngle < 75 || !m_currentTrigger) return;
    // Set even when the tag has nothing to say, such as the friend's house with no friend aboard;
    // a friend taken aboard later in the same pass brings no voice.
    m_voicePlayed = true;
    GameManager* state = GameManager::getInstance();
    switch (m_currentTrigger->getTag()) {
        case 1:
            Common::sound.play(PBase::isBoyPet(state->m_friendPetTag) ? kFriendHelloBoy : kFriendHelloGirl);
            break;
        case 2:
            if (state->m_friendAboard) Common::sound.play(kHome);
            break;
        case 3:
            Common::sound.play(kGoodsHello);
            break;
        case 5:
            Common::sound.play(kVoiceP4);
            break;
        case 8:
            Common::sound.play(kVoiceP7);
            break;
        case 10:
            Common::sound.play(kVoiceP8);
            break;
        case 11:
            Common::sound.play(kVoiceP9);
            Common::sound.play(kDolphinSplash);
            break;
        case 12:
            Common::sound.play(kVoiceP10);
            Common::sound.play(kWhaleSpout);
            break;
        case 13:
            Common::sound.play(PBase::isBoyPet(getGhint()) ? kFriendHelloBoy : kFriendHelloGirl);
            break;
        default:
            break;
    }
}

// Puts the passed trigger away, then draws the next and restarts the travel. The hiding has to
// come first: resetCurrentTrigger shows the new trigger, and if that were the same node, hiding it
// afterwards would make it vanish.
void OceanScene::outTrigger() {
    TQSprite* trigger = m_currentTrigger;
    if (trigger) {
        if (eng::Node* figure = trigger->getChildByTag(ShipMarks::kFigureTag)) figure->setVisible(false);
        trigger->setVisible(false);
        trigger->setRotation(0);
        trigger->setEnabled(false, true);
        clearTriggerChild(trigger);
    }
    m_triggerSpin = 0;
    unschedule(kTriggerUpdateKey);
    resetCurrentTrigger();
    scheduleTriggerUpdate();
}

void OceanScene::clearTriggerChild(eng::Node* trigger) {
    if (!trigger) return;
    // Several deliveries share one tag and each removal takes a single child, hence the loop.
    while (trigger->getChildByTag(kDeliveredTag))
        trigger->removeChildByTag(kDeliveredTag, true);
    // The ship counts deliveries on the house figure to spread them; a new pass starts from none.
    if (eng::Node* figure = trigger->getChildByTag(ShipMarks::kFigureTag)) figure->setUserData(nullptr);
    trigger->setUserData(nullptr);
}

// ---- taps
// ----------------------------------------------------------------------------------------------------------

void OceanScene::triggerOnclick(eng::Node* trigger, TQTouchEvent*) {
    // Ignores taps on a trigger that is no longer the current one and taps made while the scene is
    // already leaving.
    if (!trigger || trigger != m_currentTrigger || m_leaving) return;
    pauseOceanAction();
    enableScene(false);
    m_triggerClicked = true;
    int tag = trigger->getTag();
    // Houses lead to no game: they answer with their animation, and playTriggerAni enables the
    // scene again.
    if (tag == ShipMarks::kFriendHouse || tag == ShipMarks::kGoodsHouse) {
        playTriggerAni(trigger);
        return;
    }
    if (tag == OceanCycle::kMap) {
        baseOf(trigger)->setEnabled(false, true);
        stopQipao();
        treasureMapEffect(trigger);
        return;
    }
    stopQipao();
    playFigure(trigger, kClick, false);
    if (tag != 11 && tag != 12) Common::sound.play(kTapped);
    if (!m_ship) {
        inMiniGame(trigger);
        return;
    }
    eng::Vec2 world = worldOfLayoutPoint(trigger->getPosition());
    // The ship stops half a trigger's width to the left: at world x 600 and width 200 it sails to
    // 500. The game opens when this 1.6 s move ends.
    eng::Vec2 to{world.x - trigger->getContentSize().width / 2, trigger->getPositionY() - 50};
    m_ship->runAction(eng::Sequence::create(eng::MoveTo::create(1.6f, to),
                                            eng::CallFunc::create([this, trigger] { inMiniGame(trigger); })));
}

// The tap has disabled the scene, so both ways out must enable it again, or the child could not go
// on. With a figure this happens after 0.5 + 1.5 = 2 s.
void OceanScene::playTriggerAni(eng::Node* trigger) {
    if (!figureOf(trigger)) {
        enableScene(true);
        return;
    }
    trigger->runAction(
        eng::Sequence::create(eng::DelayTime::create(0.5f),
                              eng::CallFunc::create([trigger] { playFigure(trigger, kClick, false); }),
                              eng::DelayTime::create(1.5f), eng::CallFunc::create([this, trigger] {
                                  playFigure(trigger, kIdle, true);
                                  enableScene(true);
                              })));
}

void OceanScene::inMiniGame(eng::Node* trigger) {
    GameNumber number = trigger ? gameOfTrigger(trigger->getTag()) : GameNumber::None;
    // Saved before leaving, because the scene is built anew at the next entry and takes the sea's
    // place from GameManager.
    saveSceneRotate();
    if (number != GameNumber::None) leaveFor(number, 0);
}

// Runs for 7 s in all: the map glides level with the ship, unrolls, opens, rests, and shrinks
// away. The next encounter is drawn after 6.5 s, and the scene is enabled half a second later.
void OceanScene::treasureMapEffect(eng::Node* map) {
    Common::sound.play(kMapUnrolls);
    // Without a ship, a quarter of the window height stands in for its level.
    float shipY = m_ship ? m_ship->getPositionY() : m_winSize.height * 0.25f;
    auto* sequence = eng::Sequence::create(
        eng::Spawn::create(eng::RotateTo::create(1, 0),
                           eng::MoveTo::create(1, {m_winSize.width / 3.5f, shipY})),
        eng::DelayTime::create(0.5f), eng::CallFunc::create([this, map] {
            m_triggerSpin = 0;
            map->setRotation(0);
            map->setLocalZOrder(100);
            baseOf(map)->setEnabled(false, true);
            playFigure(map, kClick, false);
        }),
        eng::DelayTime::create(0.5f), eng::CallFunc::create([map] {
            playFigure(map, kOpen, false);
            Common::sound.play(kMapOpens);
            // Run as a separate action, so the sparkle sounds 0.3 s after the opening without
            // lengthening the main sequence.
            map->runAction(eng::Sequence::create(eng::DelayTime::create(0.3f), eng::CallFunc::create([] {
                                                     Common::sound.play(kMapSparkles);
                                                 })));
        }),
        eng::DelayTime::create(3.5f),
        eng::Spawn::create(eng::MoveTo::create(1, {m_winSize.width / 3, shipY - 30}),
                           eng::ScaleTo::create(1, 0.1f), eng::FadeOut::create(1)),
        eng::CallFunc::create([this, map] {
            map->setLocalZOrder(10);
            baseOf(map)->runActionFadeOut(0.5f);
            addwreckage();
            unschedule(kTriggerUpdateKey);
            // From here the map is no longer the current trigger, so its remaining steps must not
            // rely on m_currentTrigger; they use the captured pointer or the scene.
            resetCurrentTrigger();
        }),
        eng::DelayTime::create(0.5f), eng::CallFunc::create([this] { enableScene(true); }));
    sequence->setTag(kMapActionTag);
    map->runAction(sequence);
}

// ---- events that start by themselves
// -------------------------------------------------------------------------------

void OceanScene::initiativeInMiniGameLogic(eng::Node* trigger) {
    // Set before anything else so that a further tick of updateTrigger cannot start the event
    // again.
    m_eventStarted = true;
    pauseOceanAction();
    enableScene(false);
    stopQipao();
    switch (trigger->getTag()) {
        case 6:
            inRescue(trigger);
            break;
        case 7:
            inCorsair(trigger);
            break;
        case 4:
            indarkCloud(trigger);
            break;
        default:
            break;
    }
    // Each event leaves through a delay or an action that ends later, so saving after the switch
    // still comes before the scene is left.
    saveSceneRotate();
}

void OceanScene::inRescue(eng::Node*) {
    if (!m_rescueVoicePlayed) {
        m_rescueVoicePlayed = true;
        Common::sound.play(kDrowningCry);
    }
    if (!m_ship) {
        // The delay of 1 s equals the ship's move below, so the game opens at the same moment with
        // or without a ship.
        leaveFor(GameNumber::P005, 1);
        return;
    }
    m_ship->runAction(
        eng::Sequence::create(eng::MoveTo::create(1, {m_winSize.width / 2, m_ship->getPositionY() + 50}),
                              eng::CallFunc::create([this] { leaveFor(GameNumber::P005, 0); })));
}

void OceanScene::inCorsair(eng::Node* trigger) {
    Common::sound.play(PBase::isBoyPet(PBase::getPetTag()) ? kPiratesBoy : kPiratesGirl);
    // The turn and the move run side by side and the longer one counts, so the game opens after
    // 0.5 + 3 = 3.5 s. updateTrigger also sets this node's position and rotation, so the travel
    // has to rest while these actions run.
    trigger->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.5f),
        eng::Spawn::create(eng::RotateTo::create(1.5f, 0),
                           eng::MoveTo::create(3, {m_winSize.width / 1.6f, trigger->getPositionY()})),
        eng::CallFunc::create([this] { leaveFor(GameNumber::P006, 0); })));
}

void OceanScene::indarkCloud(eng::Node*) {
    Common::sound.play(PBase::isBoyPet(PBase::getPetTag()) ? kStormBoy : kStormGirl);
    nightcome();
    TQSprite* cloud = kDarkCloud.in(m_sceneJson);
    if (!cloud) {
        // Matches the cloud's sequence below, 0.2 + 2.3 + 1.2 = 3.7 s; when one is changed, the
        // other should follow.
        leaveFor(GameNumber::P003, 3.7f);
        return;
    }
    cloud->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.2f), eng::CallFunc::create([] { Common::sound.play(kStormRumble); }),
        eng::MoveTo::create(2.3f, {m_winSize.width / 1.3f, m_winSize.height / 1.15f}),
        eng::DelayTime::create(1.2f), eng::CallFunc::create([this] { leaveFor(GameNumber::P003, 0); })));
}
