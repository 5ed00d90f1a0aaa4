// P004: the targets, the line and the net, the fish, the counters, the bubbles and the beach, the dialog, the
// win.
#include "minigames/P004/P004.h"

#include <algorithm>
#include <cmath>

#include "app/CommonSound.h"
#include "app/GameManager.h"
#include "app/PLoader.h"
#include "framework/HXModalDialog.h"
#include "kit/TQButton.h"
#include "kit/TQLayer.h"
#include "kit/TQLayerJson.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "kit/TQUtils.h"
#include "minigames/P004/_bloodInfo.h"
#include "minigames/P004/_dialog004.h"
#include "minigames/P004/_fish.h"
#include "minigames/common/MiniGameGuards.h"
#include "minigames/common/MiniGameWin.h"
#include "minigames/common/ModalMiniGameDialog.h"
#include "minigames/common/_DL.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/render/SpriteFrameCache.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/scene/Director.h"
#include "ship/ShipBase.h"
#include "ship/ShipManager.h"

// Runs each throw as a chain of callbacks. A tap moves m_lineState from LineIdle to LineOut and
// stretches the line, the end of the net's animation leads to catchFish, retract shrinks the line,
// and sortCatch shares out the catch before the state is idle again. A fish is listed in
// m_swimming while it crosses and in m_netFish while it is hauled in; the node tree owns it, so
// the lists and the tree must change together. The targets drawn in init decide what counts.
// Nothing swims until the first dialog has closed, and gameFinish waits for the counters to catch
// up before the win.
const TQLayoutFile P004::kLayout{"game/json/P004.json", "P004"};
const TQLayoutNode<TQSprite> P004::kLine{kLayout, "line"};
const TQLayoutNode<TQSprite> P004::kJoint{kLayout, "joint"};
const TQLayoutNode<TQLayer> P004::kFishRange{kLayout, "fishRangeLayer"};
const TQLayoutNode<TQButton> P004::kInfoButton{kLayout, "infoBtn"};
const TQSkeletonFile P004::kNet{"game/skeleton/wang/wang"};
const TQSkeletonAnimationName P004::kNetOpen{kNet, "aniwang"};
const TQFile P004::kFishSheet{"game/P004/fish.plist", TQAssetKind::PropertyList};

namespace {

const TQSoundKey kBeach{"BGM:beach"};
const TQSoundKey kTargetsBoy{"P004:voice01_boy"};
const TQSoundKey kTargetsGirl{"P004:voice01_girl"};
const TQSoundKey kWellDoneBoy{"P004:voice02_boy"};
const TQSoundKey kWellDoneGirl{"P004:voice02_girl"};
const TQSoundKey kThrow{"P004:sfx_01"};
const TQSoundKey kHaul{"P004:sfx_02"};
const TQSoundKey kToCounter{"P004:sfx_04"};

// Special kinds lie outside 1 to kTargetKinds, so they can never be drawn as a target and
// sortCatch always finds them without a counter.
constexpr int kSpecialKinds[] = {7, 8};
constexpr int kTargetKinds = 6;
// Higher values draw in front: the net (22) covers the line (21), the line covers the fish (20),
// and the counters (30) stay above all three, with the ship (1) behind them.
constexpr int kCounterZOrder = 30;
constexpr int kLineZOrder = 21;
constexpr int kNetZOrder = 22;
constexpr int kFishZOrder = 20;
constexpr int kShipZOrder = 1;
constexpr int kCoverPriority = -100;

// Each scheduled job has its own key, so retract can stop the two follow jobs without touching the
// fish or the beach sound.
constexpr const char* kFishUpdateKey = "P004.updateFish";
constexpr const char* kBeachKey = "P004.beach";
constexpr const char* kFollowNetKey = "P004.followNet";
constexpr const char* kFollowBoneKey = "P004.followBone";
constexpr const char* kFinishKey = "P004.gameFinish";
constexpr const char* kStoryKey = "P004.showStoryDialog";

PLoader gLoader(GameNumber::P004, P004::createScene, nullptr);

bool isSpecial(int kind) {
    return std::find(std::begin(kSpecialKinds), std::end(kSpecialKinds), kind) != std::end(kSpecialKinds);
}

eng::Vec2 worldOf(const eng::Node* node) {
    return _DL::node_world_vec(node);
}

}  // namespace

// The callback supplies the wait before the next replay: 1.5 on its first call, which also sets
// m_beachStarted, and a random value from 3 upward on later calls.
P004::P004()
    : m_beach(kBeach, [this] {
          if (m_beachStarted) return 3 + float(TQUtils::randomInt(5));
          m_beachStarted = true;
          return 1.5f;
      }) {}

eng::Scene* P004::createScene(void* parameter) {
    return createSceneOf<P004>(parameter);
}

// ---- building
// -----------------------------------------------------------------------------------------------------

bool P004::init() {
    if (!PBase::init()) return false;
    TQUtils::randomize();
    initSceneJson(kLayout.path());
    if (!m_sceneJson) return false;
    initContorl();
    initGame();
    initFish();
    initShip();
    initBubbleAndGrass();
    moveOutPopupMenu();
    return true;
}

void P004::initContorl() {
    // Draws until there are four different kinds, throwing away repeats. This ends only because
    // kTargetCount (4) is not above kTargetKinds (6); raising it past that would loop forever.
    while (int(m_targets.size()) < kTargetCount) {
        int kind = _DL::random_range_0_to(0, kTargetKinds) + 1;
        if (targetOf(kind)) continue;
        _targetNumber target;
        target.kind = kind;
        target.needed = _DL::random_range_0_to(4, 10) + 1;
        m_targets.push_back(target);
    }
    calBoolWidth();
}

void P004::calBoolWidth() {
    // The maxima are static and outlive a scene, so they start from zero here and cover every
    // target's icon before the first counter is created.
    _bloodInfo::_maxX = 0;
    _bloodInfo::_maxY = 0;
    for (const _targetNumber& target : m_targets) {
        eng::Size icon = _bloodInfo::imageSize(_bloodInfo::kGreyFish.path(target.kind));
        _bloodInfo::_maxX = std::max(_bloodInfo::_maxX, icon.width);
        _bloodInfo::_maxY = std::max(_bloodInfo::_maxY, icon.height);
    }
    eng::Vec2 topRight = m_sceneJson->convertToNodeSpace({visibleRight(), visibleTop()});
    for (size_t i = 0; i < m_targets.size(); ++i) {
        _bloodInfo* counter = _bloodInfo::create(m_targets[i].kind, m_targets[i].needed);
        // A counter that can't be created leaves display null. The target still counts catches,
        // and gameFinish treats it as full so that the game can be won.
        if (!counter) continue;
        m_targets[i].display = counter;
        m_sceneJson->addChild(counter, kCounterZOrder);
        eng::Size size = counter->getContentSize();
        // Counters run leftward from the top right corner with gaps of 10. With a width of 100
        // their left offsets are 100, 210, 320 and 430.
        counter->setPosition(topRight.x - float(i + 1) * size.width - 10 * float(i),
                             topRight.y - size.height - 50);
    }
}

void P004::initGame() {
    m_line = kLine.in(m_sceneJson);
    m_joint = kJoint.in(m_sceneJson);
    if (m_line) {
        if (eng::Texture2D* texture = m_line->getTexture()) texture->setAntiAliasTexParameters();
        // The unscaled height is the divisor that turns a distance into a scale. The line is then
        // hidden by scaling it to zero, which is also its resting state between throws.
        m_lineLength = m_line->getContentSize().height;
        m_line->setScaleY(0);
        m_line->setLocalZOrder(kLineZOrder);
    }
    m_net = TQSkeletonAnimation::createWithFile(kNet.jsonPath(), kNet.atlasPath(), 1.0f);
    if (m_net) {
        m_sceneJson->addChild(m_net, kNetZOrder);
        m_net->setVisible(false);
        // Set once for the net's whole life; each throw replays the animation and comes back
        // through this listener.
        m_net->setCompleteListener([this](int track, int loopCount) { netAniComplete(track, loopCount); });
    } else {
        TQ_LOG("no net %s; throws come back empty", kNet.jsonPath().c_str());
    }
    m_fishRange = kFishRange.in(m_sceneJson);
    if (m_fishRange) {
        // The water has priority -1, the info button -10 and the cover kCoverPriority, which keeps
        // these three apart when a touch falls on more than one of them.
        m_fishRange->setTouchPriority(-1);
        m_fishRange->setOnTouchAble(
            [this](eng::Node* node, TQTouchEvent* event) { return onFishRangeLayerTouchAble(node, event); });
        m_fishRange->setHorizontalMove(false);
        m_fishRange->setVerticalMove(false);
        m_fishRange->setMoveAble(true);
        _DL::in_screen(m_fishRange, _nodeSide::left, true);
    }
    m_infoButton = kInfoButton.in(m_sceneJson);
    if (m_infoButton) {
        eng::Node* parent = m_infoButton->getParent();
        float right = parent->convertToNodeSpace({visibleRight(), 0}).x;
        m_infoButton->setPositionX(right - 30 - m_infoButton->getContentSize().width / 2);
        m_infoButton->setTouchPriority(-10);
        m_infoButton->setTouchSwallowsTouches(true);
        m_infoButton->setHorizontalMove(false);
        m_infoButton->setVerticalMove(false);
        m_infoButton->setMoveAble(true);
        m_infoButton->setOnTouchAble([this](eng::Node*, TQTouchEvent*) {
            Common::sound.play(Common::kButton2);
            // A second tap must not open another dialog over the first, and after the win the
            // targets stay closed. The touch is still reported as handled.
            if (m_openDialog || m_finished) return true;
            if (m_cover) m_cover->setVisible(true);
            m_openDialog = openTargetDialog();
            return true;
        });
        // Stays disabled until storyDialogCloseCallback enables it, so the opening dialog comes
        // first.
        m_infoButton->setEnabled(false);
    }
    // Blocks all play until the first dialog has closed.
    m_cover = _DL::create_corver_sprite(m_sceneJson, kCoverPriority, false);
    m_cover->setVisible(true);
}

void P004::initFish() {
    eng::Director& director = eng::Director::getInstance();
    float height = m_fishRange ? m_fishRange->getContentSize().height : 0;
    // Fish get the visible width but only the water layer's height. Without that layer the height
    // is 0.
    _fish::s_moveRect = {director.getVisibleOrigin(), {director.getVisibleSize().width, height}};
    // Different starting delays keep the ten timers from releasing their first fish together.
    for (float& timer : m_spawnTimers)
        timer = float(_DL::random_range_0_to(0, 8));
    m_kindBag.clear();
    // The bag holds five of each ordinary kind and one of each special kind, 32 entries in all.
    // One draw thus gives a particular ordinary kind 5 times in 32 and a particular special kind
    // once in 32.
    for (int kind = 1; kind <= kTargetKinds; ++kind)
        m_kindBag.insert(m_kindBag.end(), 5, kind);
    m_kindBag.insert(m_kindBag.end(), std::begin(kSpecialKinds), std::end(kSpecialKinds));
    _DL::upsetVector(m_kindBag, int(m_kindBag.size()));
}

void P004::initShip() {
    int tag = GameManager::getShipTag();
    m_ship = ShipManager::instanceShip(tag);
    if (!m_ship) return;
    m_sceneJson->addChild(m_ship, kShipZOrder);
    m_ship->setScale(0.8f);
    // Poses the skeleton at once, so that the bone position read below is valid before the first
    // frame has run.
    if (m_ship->m_mainSkeleton) m_ship->m_mainSkeleton->update(0);
    // The fisherman holds the line.
    if (m_line && m_ship->m_mainSkeleton) {
        eng::Vec2 hand = m_sceneJson->convertToNodeSpace(m_ship->m_mainSkeleton->getBoneWorldPosition("man"));
        eng::Vec2 rod = m_sceneJson->convertToNodeSpace(worldOf(m_line));
        // Both points are in layout space, the ship's parent space, so their difference can be
        // added to its position whatever its scale. A hand at (300, 500) and a rod at (340, 620)
        // move the ship by (40, 120). The scale must be set before the hand is measured.
        m_ship->setPosition(m_ship->getPosition() + (rod - hand));
    }
    m_ship->playAniTong("aniIdle", true, 0);
}

void P004::initBubbleAndGrass() {
    // The bubbles stay in the water.
    m_bubbles.start(m_sceneJson, [this] {
        eng::Director& director = eng::Director::getInstance();
        // The water's top edge is worked out on each call rather than stored; without the water
        // layer the top of the visible area serves instead.
        return m_fishRange ? m_fishRange->getContentRectInWorld().getMaxY()
                           : director.getVisibleOrigin().y + director.getVisibleSize().height;
    });
}

// ---- opening and the target dialog
// --------------------------------------------------------------------------------

void P004::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    scheduleOnce([this](float dt) { showStoryDialog(dt); }, kStoryDelay, kStoryKey);
    schedule([this](float dt) { m_beach.step(dt); }, 0, kBeachKey);
}

// Shared by the opening and the info button. It returns null when the content can't be created,
// and then no close callback will come, so the caller has to deal with that case.
HXModalDialog* P004::openTargetDialog() {
    _dialog004* content = _dialog004::create(_dialog004::kLayout);
    if (!content) {
        TQ_LOG("no target dialog %s; playing on", _dialog004::kLayout.file().path());
        return nullptr;
    }
    content->setFishImageAndNumber(m_targets);
    showModalMiniGameDialog(this, content, [this](eng::Node* node, bool ok, void* data) {
        storyDialogCloseCallback(node, ok, data);
    });
    // Kept so that onKeyReleased can close the dialog through its own close handler;
    // storyDialogCloseCallback clears it.
    m_openContent = content;
    if (m_backButton) m_backButton->setEnabled(false, true);
    Common::sound.play(Common::kPopup);
    return dynamic_cast<HXModalDialog*>(content->getParent());
}

void P004::showStoryDialog(float) {
    m_openDialog = openTargetDialog();
    if (!m_openDialog) {
        // With no dialog there is nothing to close, so the callback is run directly; otherwise the
        // cover would stay up and play would never start.
        storyDialogCloseCallback(nullptr, false, nullptr);
        return;
    }
    // Only the opening dialog gets a close time; one opened by the info button waits for the
    // player.
    m_openContent->setCloseTime(kStoryCloseTime);
    Common::sound.play(MiniGame::voiceOf(kTargetsBoy, kTargetsGirl, getPetTag()));
}

void P004::storyDialogCloseCallback(eng::Node*, bool, void*) {
    if (m_cover) m_cover->setVisible(false);
    m_openDialog = nullptr;
    m_openContent = nullptr;
    // Runs on the first close only. Later closes come from the info button, when the sheet is
    // loaded and updateFish is already running.
    if (m_firstClose) {
        m_firstClose = false;
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kFishSheet.path());
        schedule([this](float dt) { updateFish(dt); }, 0, kFishUpdateKey);
    }
    if (m_backButton) m_backButton->setEnabled(true, true);
    if (m_fishRange) m_fishRange->setEnabled(true);
    if (m_infoButton) m_infoButton->setEnabled(true);
    // The dialog may close before the voice has ended. Both are stopped, which saves asking which
    // one was played.
    Common::sound.stop(kTargetsBoy);
    Common::sound.stop(kTargetsGirl);
}

void P004::onKeyReleased(eng::KeyCode key, eng::Event* event) {
    if (m_openContent && (key == eng::KeyCode::Back || key == eng::KeyCode::Escape)) {
        // Closing through the content takes the same route as its button, and the early return
        // keeps this key press from also leaving the scene.
        m_openContent->onBtnCloseClicked(nullptr, nullptr);
        return;
    }
    PBase::onKeyReleased(key, event);
}

// ---- the fish
// -----------------------------------------------------------------------------------------------------

void P004::updateFish(float dt) {
    // The iterator moves on only when the fish stays, since erase already returns the next one.
    // The fish leaves the tree and the list in the same step, so no dangling pointer remains.
    for (auto it = m_swimming.begin(); it != m_swimming.end();) {
        if (!(*it)->isReachedEnd()) {
            ++it;
            continue;
        }
        (*it)->removeFromParentAndCleanup(true);
        it = m_swimming.erase(it);
    }
    // The timers are independent, so several fish may start in one frame. Each is set again after
    // its spawn, even when spawnFish returned null, so a missing picture is not retried every
    // frame.
    for (float& timer : m_spawnTimers) {
        timer -= dt;
        if (timer > 0) continue;
        spawnRandomFish();
        timer = float(_DL::random_range_0_to(4, 8));
    }
}

void P004::spawnRandomFish() {
    // The drawn entry stays in the bag, so the odds are the same for every fish however many have
    // been spawned.
    _DL::upsetVector(m_kindBag, int(m_kindBag.size()));
    int kind = m_kindBag[size_t(_DL::random_range_0_to(0, int(m_kindBag.size())))];
    spawnFish(kind, _DL::random_probability(5, 10));
}

// The range check comes before m_fishFrame is indexed with kind - 1. On success the fish belongs
// to the layout, and the returned pointer is good only until the fish is removed.
_fish* P004::spawnFish(int kind, bool toRight) {
    _fish* fish =
        kind >= 1 && kind <= _fish::kKindCount ? _fish::create(kind, m_fishFrame[kind - 1]) : nullptr;
    if (!fish) {
        TQ_LOG("no frames for fish kind %d in %s", kind, kFishSheet.path());
        return nullptr;
    }
    m_sceneJson->addChild(fish, kFishZOrder);
    fish->prepareSwim(toRight);
    m_swimming.push_back(fish);
    return fish;
}

// ---- throwing, catching, hauling in
// -------------------------------------------------------------------------------

bool P004::onFishRangeLayerTouchAble(eng::Node*, TQTouchEvent* event) {
    if (m_lineState != LineIdle || m_finished || !m_line || !event || !event->touch) return false;
    // Set before any action starts, so a further tap is refused until retract's last step sets
    // LineIdle.
    m_lineState = LineOut;
    eng::Vec2 rod = worldOf(m_line);
    eng::Vec2 touch = event->touch->getLocation();
    m_line->setRotation(90 - TQUtils::twoPointDegreeNormal(rod, touch));
    float distance = rod.distance(touch);
    // Scale is the distance in line lengths: with a line of 400 and a tap 1000 away it is 2.5,
    // reached in 1000 / 2048, about 0.49 s. The easing changes the pace but not the duration.
    float scaleY = m_lineLength > 0 ? distance / m_lineLength : 0;
    m_line->runAction(eng::Sequence::create(
        eng::EaseIn::create(eng::ScaleTo::create(distance / kLineSpeed, m_line->getScaleX(), scaleY), 1.2f),
        eng::CallFunc::create([this] {
            Common::sound.stop(kThrow);
            // Without a net no animation will ever complete, so the catch is called directly. It
            // finds nothing, but it still pulls the line back and frees the next throw.
            if (!m_net) {
                catchFish();
                return;
            }
            m_net->setVisible(true);
            m_net->stopAllAnimation();
            m_net->setPosition(m_sceneJson->convertToNodeSpace(worldOf(m_joint ? m_joint : m_line)));
            m_net->playAnimation(kNetOpen.name(), false, 0);
        })));
    Common::sound.play(kThrow);
    return false;
}

void P004::netAniComplete(int, int) {
    // Completion counts only while the line is out; in any other state it would start a second
    // retraction.
    if (m_lineState == LineOut) catchFish();
}

void P004::catchFish() {
    // Normally empty, as sortCatch clears the list. Holders already flying to a counter are no
    // longer listed, so they are not cut short here.
    for (const _netFish& left : m_netFish)
        left.holder->removeFromParentAndCleanup(true);
    m_netFish.clear();
    if (m_net) {
        eng::Rect net = m_net->getContentRectInWorld();
        eng::Vec2 joint = worldOf(m_joint ? m_joint : m_line);
        for (auto it = m_swimming.begin(); it != m_swimming.end();) {
            _fish* fish = *it;
            // A fish must pass both tests. The rectangles may overlap at a corner while the fish
            // is still far from the net's middle, and the limit of 140 from the joint rules that
            // out.
            if (!fish->getContentRectInWorld().intersectsRect(net) ||
                worldOf(fish).distance(joint) > kCatchReach) {
                ++it;
                continue;
            }
            fish->stopChangeDirection();
            fish->stopAllActions();
            eng::Node* holder = eng::Node::create();
            // The holder takes over the fish's placement before the fish is reset to zero inside
            // it. From then on moving the holder carries the fish, which is free to play its own
            // shake.
            _DL::clone_properties(fish, holder);
            // Leaving the parent could drop the last reference, so this one keeps the fish alive
            // until the holder has taken it.
            eng::RefPtr<_fish> keep(fish);
            fish->removeFromParentAndCleanup(false);
            holder->addChild(fish);
            fish->setPosition(0, 0);
            fish->setRotation(0);
            fish->setScale(1.0f);
            m_netFish.push_back({holder, fish});
            it = m_swimming.erase(it);
        }
    }
    if (!m_netFish.empty()) {
        schedule([this](float dt) { followBone(dt); }, 0, kFollowBoneKey);
        for (const _netFish& caught : m_netFish)
            caught.fish->shakeAction();
    }
    // Must follow the filling of m_netFish, because retractSeconds reads the catch to choose the
    // duration.
    retract();
    schedule([this](float dt) { followNet(dt); }, 0, kFollowNetKey);
    Common::sound.play(kHaul);
}

void P004::followNet(float) {
    // The joint moves as the line shrinks, so the net's position is worked out again each frame.
    if (m_net) m_net->setPosition(m_sceneJson->convertToNodeSpace(worldOf(m_joint ? m_joint : m_line)));
}

void P004::followBone(float) {
    if (!m_net) return;
    eng::Vec2 bone = m_net->getBoneWorldPosition(kNetFishBone);
    for (const _netFish& caught : m_netFish)
        caught.holder->setPosition(caught.holder->getParent()->convertToNodeSpace(bone));
}

// The heaviest catch decides. For a length of 800, an empty net takes 800 / 2048, about 0.39 s,
// other fish 1.3 s, a target kind 1.6 s and a special kind 3 s. Special is tested first and so
// wins in a mixed catch; a target kind counts here even when its counter needs no more.
float P004::retractSeconds() const {
    float length = m_line ? m_line->getScaleY() * m_lineLength : 0;
    if (m_netFish.empty()) return length / kLineSpeed;
    auto holds = [this](auto&& kindTest) {
        return std::any_of(m_netFish.begin(), m_netFish.end(),
                           [&](const _netFish& caught) { return kindTest(caught.fish->getKind()); });
    };
    if (holds(isSpecial)) return length / 400 + 1.0f;
    bool target = holds([this](int kind) {
        return std::any_of(m_targets.begin(), m_targets.end(),
                           [kind](const _targetNumber& t) { return t.kind == kind; });
    });
    return length / 800 + (target ? 0.6f : 0.3f);
}

void P004::retract() {
    m_lineState = LineBack;
    m_line->runAction(eng::Sequence::create(
        eng::EaseOut::create(eng::ScaleTo::create(retractSeconds(), m_line->getScaleX(), 0), 1.2f),
        eng::CallFunc::create([this] {
            if (m_net) m_net->setVisible(false);
            unschedule(kFollowNetKey);
            // Must stop before sortCatch, or followBone would drag the holders back to the net's
            // bone while they jump to their counters.
            unschedule(kFollowBoneKey);
            sortCatch();
            m_lineState = LineIdle;
        })));
}

// Splits the catch in two passes: needed fish are counted and sent flying, the rest are gathered
// in left and dealt with after the counters have been told.
void P004::sortCatch() {
    for (_targetNumber& target : m_targets)
        target.pending = 0;
    std::vector<_netFish> left;
    for (const _netFish& caught : m_netFish) {
        caught.holder->stopAllActions();
        _targetNumber* target = targetOf(caught.fish->getKind());
        // Compared anew for each fish, so a catch can't overshoot. With 4 of 5 caught and three
        // more in the net, the first makes it 5 and the other two go to left.
        if (!target || target->caught >= target->needed) {
            left.push_back(caught);
            continue;
        }
        ++target->caught;
        caught.holder->setScale(1);
        caught.holder->setRotation(0);
        eng::Vec2 counter = target->display ? target->display->getAddFishWV2() : worldOf(caught.holder);
        // Fish of one kind leave 0.2 s apart by their pending number: the third waits 0.4 s and
        // lands after 1.2 s. RemoveSelf then takes away the holder with its fish, so nothing else
        // has to track it.
        caught.holder->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.2f * float(target->pending)),
            eng::JumpTo::create(0.8f, caught.holder->getParent()->convertToNodeSpace(counter), 200, 1),
            eng::RemoveSelf::create()));
        ++target->pending;
        Common::sound.play(kToCounter);
    }
    // Each counter hears of the whole batch once, after the loop, when pending holds its final
    // number.
    for (_targetNumber& target : m_targets) {
        if (target.pending > 0 && target.display) target.display->addFish(target.pending);
    }
    for (const _netFish& caught : left) {
        if (isSpecial(caught.fish->getKind())) {
            eng::RefPtr<_fish> keep(caught.fish);
            // The fish must move to the layout before its holder is removed, or it would go with
            // the holder. Back in m_swimming, it is again removed by updateFish once it reaches
            // its end.
            _DL::change_parent_without_move(caught.fish, m_sceneJson);
            caught.holder->removeFromParentAndCleanup(true);
            m_swimming.push_back(caught.fish);
            caught.fish->backToOceanAction();
        } else {
            caught.holder->removeFromParentAndCleanup(true);
        }
    }
    m_netFish.clear();
    if (allTargetsCaught()) scheduleOnce([this](float dt) { gameFinish(dt); }, kFinishDelay, kFinishKey);
}

// ---- the end
// ------------------------------------------------------------------------------------------------------

void P004::gameFinish(float) {
    // Several calls can be waiting, since a throw made during the delay schedules this again after
    // its own sorting.
    if (m_finished) return;
    // The caught numbers are already complete, but the displays fill later. This asks the displays
    // and tries again every second until they are full.
    bool full = std::all_of(m_targets.begin(), m_targets.end(),
                            [](const _targetNumber& t) { return !t.display || t.display->isFull(); });
    if (!full) {
        scheduleOnce([this](float dt) { gameFinish(dt); }, 1.0f, kFinishKey);
        return;
    }
    // Set before the last pause, so no new throw or target dialog can begin while the win is on
    // its way.
    m_finished = true;
    m_sceneJson->runAction(
        eng::Sequence::create(eng::DelayTime::create(1.0f), eng::CallFunc::create([this] { win(); })));
}

void P004::win() {
    Common::sound.play(MiniGame::voiceOf(kWellDoneBoy, kWellDoneGirl, getPetTag()));
    MiniGame::celebrateWin(this, m_sceneJson, 3.0f);
}

// The pointer leads into m_targets and holds only while that vector doesn't grow; initContorl is
// the one place that adds to it.
P004::_targetNumber* P004::targetOf(int kind) {
    auto found = std::find_if(m_targets.begin(), m_targets.end(),
                              [kind](const _targetNumber& t) { return t.kind == kind; });
    return found == m_targets.end() ? nullptr : &*found;
}

bool P004::allTargetsCaught() const {
    return std::all_of(m_targets.begin(), m_targets.end(),
                       [](const _targetNumber& t) { return t.caught >= t.needed; });
}
