// P005: set-up, the opening, the swimmers' order and help calls, and the back key.
#include "minigames/P005/P005.h"

#include <algorithm>

#include "app/CommonSound.h"
#include "app/PLoader.h"
#include "kit/TQButton.h"
#include "kit/TQLayer.h"
#include "kit/TQLayerJson.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "kit/TQUtils.h"
#include "minigames/P005/P005Sounds.h"
#include "minigames/P005/_pet005.h"
#include "minigames/common/_DL.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/actions/Animate.h"
#include "platform/engine/render/SpriteFrameCache.h"

using namespace P005Sounds;

// Builds the scene from its layout, fills the water with a random set of swimmers and runs the
// opening and the recurring help calls. init() needs the rope and its joint but carries on without
// the boat's pet or the swim layer. After the transition a short timer leads to dialogClose(),
// which uncovers the scene and starts two separate call loops, one for boys and one for girls.
// m_swimPets is the shared list: updateSwimPetZoder() sorts it again each frame, and a call loop
// searches it and ends when its group has left it.
const TQLayoutFile P005::kLayout{"game/json/P005.json", "P005"};
const TQLayoutNode<TQSprite> P005::kLine{kLayout, "line"};
const TQLayoutNode<eng::Node> P005::kJoint{kLayout, "joint"};
const TQLayoutNode<eng::Node> P005::kMainPetGround{kLayout, "mainPetGroung"};
const TQLayoutNode<TQLayer> P005::kSwimLayer{kLayout, "swimLayer"};
const TQLayoutNode<TQLayer> P005::kBoard{kLayout, "board"};
const TQFile P005::kRingSheet{"game/P005/youyong.plist", TQAssetKind::PropertyList};

namespace {

constexpr const char* kRingFrames[] = {"youyong001.png", "youyong002.png"};
constexpr float kRingFrameTime = 0.1f;
constexpr const char* kOrderKey = "P005.updateSwimPetZoder";
constexpr const char* kWavesKey = "P005.normalWaveVoice";
constexpr const char* kStartKey = "P005.showStoryDialogButNodeShow";
constexpr float kStartDelay = 0.1f;
constexpr int kMinSwimmers = 3;
constexpr int kSwimmerLimit = 6;  // drawn below it: three to five

PLoader gLoader(GameNumber::P005, P005::createScene, nullptr);

}  // namespace

eng::Scene* P005::createScene(void* parameter) {
    return createSceneOf<P005>(parameter);
}

bool P005::init() {
    if (!PBase::init()) return false;
    TQUtils::randomize();
    initSceneJson(kLayout.path());
    if (!m_sceneJson) return false;
    m_line = kLine.in(m_sceneJson);
    m_joint = kJoint.in(m_sceneJson);
    if (!m_line || !m_joint) {
        TQ_LOG("the rope is missing from %s; nothing to throw", kLayout.path());
        return false;
    }
    m_lineHeight = m_line->getContentSize().height;
    // The rope starts squeezed to no length. Scaling does not change the content size, so
    // m_lineHeight is the full length.
    m_line->setScaleY(0);
    initMainPet();
    initSwimPet();
    // The cover stays visible until dialogClose() hides it.
    m_cover = _DL::create_corver_sprite(m_sceneJson, -999, false);
    m_cover->setVisible(true);
    moveOutPopupMenu();
    return true;
}

// A missing skeleton is not fatal: m_mainPet stays null and init() goes on, so later users have to
// check it. Without the ground node the pet keeps its default position.
void P005::initMainPet() {
    m_mainPet = TQSkeletonAnimation::createWithFile(kBackView.path());
    if (!m_mainPet) {
        TQ_LOG("no skeleton %s; the boat stands empty", kBackView.path());
        return;
    }
    if (eng::Node* ground = kMainPetGround.in(m_sceneJson)) m_mainPet->setPosition(ground->getPosition());
    m_sceneJson->addChild(m_mainPet, kBackViewZOrder);
    m_mainPet->playAnimation(kBackIdle.name(), true, 0);
    int tag = MiniGame::validPetTag(getPetTag(), "P005");
    m_mainPet->setSkin(MiniGameFiles::petBackSkin(tag).name());
}

void P005::initSwimPet() {
    m_swimLayer = kSwimLayer.in(m_sceneJson);
    if (m_swimLayer) {
        m_swimLayer->setMoveAble(true);
        m_swimLayer->setInvisibleTouchAble(true);
        m_swimLayer->setOnTouchAble(
            [this](eng::Node*, TQTouchEvent* event) { return onSwimLayerTouchAble(event); });
        eng::Rect water = m_swimLayer->getContentRectInWorld();
        // The width comes from the visible screen and only the height from the water layer. The
        // area is static and would otherwise keep the value of an earlier scene, so it is set
        // before the swimmers are created.
        _pet005::s_moveRect = {m_visibleOrigin.x, water.origin.y, m_visibleSize.width, water.size.height};
    } else {
        _pet005::s_moveRect = m_visibleRect;
    }
    int count = _DL::random_range_0_to(kMinSwimmers, kSwimmerLimit);
    int own = getPetTag();
    std::vector<int> drawn;
    // Draws distinct tags other than the player's own. Six tags can be drawn, which leaves five
    // when the player's is among them, and count is at most five. A higher kSwimmerLimit without
    // more tags could keep this loop from ending.
    while (int(drawn.size()) < count) {
        int tag = _DL::random_range_0_to(0, 6) + 1;
        if (tag == own || std::find(drawn.begin(), drawn.end(), tag) != drawn.end()) continue;
        // The tag is recorded before the pet is created, so a pet that fails to load is not
        // replaced and the scene has one swimmer fewer.
        drawn.push_back(tag);
        if (_pet005* pet = _pet005::create(tag, m_sceneJson)) {
            pet->playAnimation("aniStruggle", true, 0);
            m_swimPets.push_back(pet);
        }
    }
    schedule([this](float dt) { updateSwimPetZoder(dt); }, 0, kOrderKey);
    for (int i = 0; i < m_sceneJson->getSubNodeCount(); ++i) {
        std::optional<std::string> key = m_sceneJson->getSubKeyByIndex(i);
        // rfind() with position 0 can match only at the start of the key, so this is a prefix
        // test.
        if (!key || key->rfind(kCrashPrefix, 0) != 0) continue;
        if (TQLayer* zone = m_sceneJson->getSubLayer(*key)) m_crashLayers.push_back(zone);
    }
    if (m_crashLayers.empty())
        TQ_LOG("%s has no landing zone; pulls end when the rope is in", kLayout.path());
}

void P005::updateSwimPetZoder(float) {
    if (m_swimPets.empty()) {
        // Once the last swimmer is gone the sorting ends itself; nothing here would start it again
        // for a swimmer added later.
        unschedule(kOrderKey);
        return;
    }
    std::vector<std::pair<float, _pet005*>> order;
    for (_pet005* pet : m_swimPets)
        order.emplace_back(pet->getHeadWorldY(), pet);
    // Higher heads come first and so are drawn behind: heads at 300, 200 and 250 are ordered 300,
    // 250, 200. The list was itself left sorted by the previous frame, so a stable sort keeps
    // swimmers of equal height from swapping places and flickering.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = 0; i < order.size(); ++i) {
        m_swimPets[i] = order[i].second;
        m_swimPets[i]->setLocalZOrder(kSwimmerZOrder + int(i));
    }
}

// ---- the opening
// --------------------------------------------------------------------------------------------------

void P005::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    scheduleOnce([this](float dt) { showStoryDialogButNodeShow(dt); }, kStartDelay, kStartKey);
    Common::sound.play(MiniGameFiles::kBeachMusic);
    schedule([this](float dt) { m_waves.step(dt); }, 0, kWavesKey);
}

// Opens no dialog: the timer goes straight on to dialogClose().
void P005::showStoryDialogButNodeShow(float) {
    dialogClose();
}

void P005::dialogClose() {
    // A second call would start another pair of help loops and add a second ring.
    if (m_started) return;
    m_started = true;
    if (m_cover) m_cover->setVisible(false);
    Common::sound.stop(kStoryBoy);
    Common::sound.stop(kStoryGirl);
    if (m_backButton) m_backButton->setEnabled(true, true);
    helpVoice(true);
    // The girls' loop starts a little after the boys', so the first two calls do not begin
    // together.
    m_sceneJson->runAction(eng::Sequence::create(eng::DelayTime::create(float(_DL::random_range_0_to(1, 3))),
                                                 eng::CallFunc::create([this] { helpVoice(false); })));
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
    // The sheet has to be loaded first, because the ring is created from a frame looked up by name
    // in this cache.
    frames.addSpriteFramesWithFile(kRingSheet.path());
    m_ring = TQSprite::createWithSpriteFrameName(kRingFrames[0]);
    if (!m_ring) {
        TQ_LOG("no ring frame %s; the rope flies without its ring", kRingFrames[0]);
        // The ring is the last thing set up, so leaving here costs only the ring: m_ring stays
        // null while the help calls already run.
        return;
    }
    m_sceneJson->addChild(m_ring, kRingZOrder);
    m_ring->setVisible(false);
    std::vector<eng::Ref*> ringFrames;
    for (const char* name : kRingFrames)
        if (eng::SpriteFrame* frame = frames.getSpriteFrameByName(name)) ringFrames.push_back(frame);
    m_ring->runAction(
        eng::RepeatForever::create(eng::Animate::create(eng::Animation::create(ringFrames, kRingFrameTime))));
}

// ---- help calls
// ---------------------------------------------------------------------------------------------------

bool P005::anySwimming(bool boys) const {
    return std::any_of(m_swimPets.begin(), m_swimPets.end(),
                       [&](_pet005* pet) { return isBoyPet(pet->getPetTag()) == boys; });
}

// Makes one call and books the next, separately for each group. If the voice is still playing, no
// new call starts, but the loop goes on.
void P005::helpVoice(bool boys) {
    const TQSoundKey& voice = boys ? kHelpBoy : kHelpGirl;
    if (!Common::sound.isPlaying(voice)) {
        _pet005* onLine = getPetOnLine();
        // The first match calls, which after sorting is the one with the highest head. The pet on
        // the line is passed over. Its tag is kept so that forgetHelpCall() can tell whose call it
        // was.
        for (_pet005* pet : m_swimPets) {
            if (isBoyPet(pet->getPetTag()) != boys || pet == onLine) continue;
            Common::sound.play(voice);
            (boys ? m_boyCallTag : m_girlCallTag) = pet->getPetTag();
            break;
        }
    }
    // The pet on the line still counts here as long as it is in m_swimPets, so the loop survives
    // while the last of a group is being pulled. Once the group is empty the loop ends for good.
    if (!anySwimming(boys)) return;
    int delay = boys ? _DL::random_range_0_to(4, 13) : _DL::random_range_0_to(6, 15);
    m_sceneJson->runAction(eng::Sequence::create(eng::DelayTime::create(float(delay)),
                                                 eng::CallFunc::create([this, boys] { helpVoice(boys); })));
}

// The sound is cut only when nobody of the group is left; otherwise the call plays on for the
// others. The pet has to be out of m_swimPets before this call, or anySwimming() still counts it.
void P005::forgetHelpCall(int petTag) {
    if (petTag == m_boyCallTag) {
        m_boyCallTag = MiniGame::kNoPet;
        if (!anySwimming(true)) Common::sound.stop(kHelpBoy);
    }
    if (petTag == m_girlCallTag) {
        m_girlCallTag = MiniGame::kNoPet;
        if (!anySwimming(false)) Common::sound.stop(kHelpGirl);
    }
}

// ---- the back key
// -------------------------------------------------------------------------------------------------

void P005::onKeyReleased(eng::KeyCode key, eng::Event* event) {
    bool back = key == eng::KeyCode::Back || key == eng::KeyCode::Escape;
    // Only the two back keys can be swallowed, while m_finishing does not allow leaving; other
    // keys go on to the base class at any time.
    if (back && !m_finishing.allowsBack()) return;
    PBase::onKeyReleased(key, event);
}
