// The dolphin doctor after the X-ray: the bone puzzle, the choice of bandage, rolling it on and the clock.
#include "app/CommonSound.h"
#include "framework/HXModalDialog.h"
#include "kit/TQLayer.h"
#include "kit/TQLayerJson.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "minigames/P010/P010.h"
#include "minigames/common/GXUtil.h"
#include "minigames/common/_DL.h"
#include "platform/engine/actions/Actions.h"

// Carries the treatment from the broken bone to the end of the clock. Placing the last bone leads,
// after a second, to the choice of bandage; the choice sets m_style and brings out the roller.
// Full strokes advance m_strip, and the fourth starts the clock, whose completion finishes the
// tool effect. A dialog or clock that is missing hands control straight to the next step.
// initBandage has to run before all this, since it sets the roller's callbacks and builds the
// clipped layers that the strokes uncover.
const TQLayoutNode<TQSprite> P010::kRoller{kLayout, "gauze"};
const TQLayoutNode<TQSprite> P010::kRollerGuide{kLayout, "gauzeTip"};
// stripDone raises m_strip before it looks here, so it uses the second to fourth stops. The first
// stroke starts from the roller's own place in the layout.
const std::array<TQLayoutNode<TQSprite>, P010::kStrips> P010::kRollerStops{
    {{kLayout, "gauzePos_01"}, {kLayout, "gauzePos_02"}, {kLayout, "gauzePos_03"}, {kLayout, "gauzePos_04"}}};
const std::array<TQLayoutNode<TQSprite>, P010::kStrips> P010::kStripNodes{
    {{kLayout, "bandage_01"}, {kLayout, "bandage_02"}, {kLayout, "bandage_03"}, {kLayout, "bandage_04"}}};
const TQLayoutNode<TQLayer> P010::kStripLayer{kLayout, "dolhin"};
const TQLayoutNode<TQSkeletonAnimation> P010::kClock{kLayout, "clock"};
const TQNodeAnimation P010::kClockAnimation{kClock, "aniClock"};
const TQLayoutFile P010::kBoneDialog{"game/json/P010_boneDialog.json", "P010"};
const std::array<TQLayoutNode<TQSprite>, P010::kBones> P010::kBoneNodes{{{kBoneDialog, "bone_01"},
                                                                         {kBoneDialog, "bone_02"},
                                                                         {kBoneDialog, "bone_03"},
                                                                         {kBoneDialog, "bone_04"},
                                                                         {kBoneDialog, "bone_05"}}};
const std::array<TQLayoutNode<TQSprite>, P010::kBones> P010::kBonePlaces{{{kBoneDialog, "bonePos_01"},
                                                                          {kBoneDialog, "bonePos_02"},
                                                                          {kBoneDialog, "bonePos_03"},
                                                                          {kBoneDialog, "bonePos_04"},
                                                                          {kBoneDialog, "bonePos_05"}}};
const TQLayoutFile P010::kBandageDialog{"game/json/P010_BandageDialog.json", "P010"};
const std::array<TQLayoutNode<TQSprite>, P010::kBandageStyles> P010::kBandages{
    {{kBandageDialog, "bandage_01"},
     {kBandageDialog, "bandage_02"},
     {kBandageDialog, "bandage_03"},
     {kBandageDialog, "bandage_04"},
     {kBandageDialog, "bandage_05"},
     {kBandageDialog, "bandage_06"}}};

namespace {

const TQSoundKey kBonePicked{"P010:sfx_09"};
const TQSoundKey kBonePlaced{"P010:sfx_10"};
const TQSoundKey kTicking{"P010:sfx_11"};
const TQSoundKey kBandageChosen{"P010:sfx_12"};
const TQSoundKey kRolling{"P010:sfx_13"};

}  // namespace

// Wraps each strip picture in a layer of the same size, because the strip is uncovered by widening
// the layer's clip area and not by changing the picture.
void P010::initBandage() {
    m_roller = kRoller.in(m_sceneJson);
    if (m_roller) {
        m_roller->setMoveAble(true);
        m_roller->setMoveEffect(false);
        m_roller->saveCurrentPosition();
        m_roller->setOnTouchAble(
            [this](eng::Node* n, TQTouchEvent* e) { return onBandageRollerTouchAble(n, e); });
        m_roller->setOnWillMoveTo(
            [this](eng::Node* n, TQTouchEvent* e) { return onBandageRollerWillMoveTo(n, e); });
        m_roller->setOnTouchEnded([this](eng::Node* n, TQTouchEvent* e) { onBandageRollerTouchEnded(n, e); });
        m_roller->setVisible(false);
    }
    m_rollerGuide = kRollerGuide.in(m_sceneJson);
    if (m_rollerGuide) m_rollerGuide->setVisible(false);
    TQLayer* holder = kStripLayer.in(m_sceneJson);
    // Strips count from 1 and array slots from 0: strip 3 is in slot 2, while its layer has tag 3
    // and z-order 3.
    for (int j = 1; j <= kStrips && holder; ++j) {
        TQSprite* strip = kStripNodes[j - 1].in(m_sceneJson);
        if (!strip) continue;
        strip->setVisible(true);
        eng::Size size = strip->getContentSize();
        eng::Vec2 anchor = strip->getAnchorPoint();
        // Finds the strip's lower left corner in the holder's space. A 150 by 40 strip anchored at
        // its middle and standing at (200, 100) gives (125, 80).
        eng::Vec2 bottomLeft = _DL::node_to_node(strip, holder, strip->getPosition(), false, true) -
                               eng::Vec2(size.width * anchor.x, size.height * anchor.y);
        TQLayer* layer = TQLayer::create();
        layer->setContentSize(size);
        layer->setPosition(bottomLeft);
        // Held across the move, since the old parent may own the last reference; released once the
        // new layer has taken the strip.
        strip->retain();
        strip->removeFromParentAndCleanup(false);
        // Inside the layer the strip stands at its anchor's share of the size, (75, 20) in the
        // same example, so on screen it has not moved.
        strip->setPosition(size.width * anchor.x, size.height * anchor.y);
        layer->addChild(strip, 0, kTagStrip);
        strip->release();
        holder->addChild(layer, j, j);
        // Stored before setStripWidth is called, which finds the layer through this array and
        // would otherwise do nothing.
        m_stripLayers[j - 1] = layer;
        setStripWidth(j, 0);  // it shows as the roller goes
    }
}

// Numbers outside 1 to 4 give null, so setStripWidth ignores them.
TQLayer* P010::getStripLayer(int j) const {
    return j >= 1 && j <= kStrips ? m_stripLayers[j - 1] : nullptr;
}

// Clips from the left edge at full height: width 0 hides the strip, 80 shows its first 80 points.
void P010::setStripWidth(int j, float width) {
    if (TQLayer* layer = getStripLayer(j)) layer->setClipArea({0, 0, width, layer->getContentSize().height});
}

// ---- the bone puzzle
// ----------------------------------------------------------------------------------------------

void P010::initBoneDialog() {
    // Built once; a second pass would put each bone into m_bonesLeft twice, and the puzzle could
    // not be counted down properly.
    if (m_boneDialog) return;
    m_boneDialog = makeSubDialog(kBoneDialog, m_boneLayout);
    for (const auto& handle : kBoneNodes) {
        TQSprite* bone = handle.in(m_boneLayout);
        if (!bone) continue;
        bone->setEnabled(true);
        bone->setMoveAble(true);
        bone->setMoveEffect(false);
        bone->saveCurrentRotation();
        bone->setOnTouchAble([this](eng::Node* n, TQTouchEvent* e) { return onBoneTouchAble(n, e); });
        bone->setOnTouchEnded([this](eng::Node* n, TQTouchEvent* e) { onBoneTouchEnded(n, e); });
        m_bonesLeft.push_back(bone);
    }
}

void P010::showBoneDialog() {
    initBoneDialog();
    // The list is empty when the layout gave no bones, and also after the puzzle has been solved.
    if (!m_boneDialog || m_bonesLeft.empty()) {
        // No puzzle to solve: the bandage comes next at once.
        if (m_boneDialog) closeSubDialog(m_boneDialog);
        showBandageDialog();
        return;
    }
    showSubDialog(m_boneDialog);
}

// Stops a slide back that may still be running, so that it does not pull against the slide to the
// finger.
bool P010::onBoneTouchAble(eng::Node* node, TQTouchEvent* event) {
    node->stopAllActions();
    node->runAction(eng::MoveTo::create(0.1f, touchInParent(node, event)));
    Common::sound.play(kBonePicked);
    return true;
}

// The bone's tag, 1 to 5, picks its place: tag 3 looks at kBonePlaces[2]. Any overlap of the two
// rectangles is enough. Another tag, a missing place or no overlap sends the bone back.
void P010::onBoneTouchEnded(eng::Node* node, TQTouchEvent*) {
    auto* bone = static_cast<TQSprite*>(node);
    int tag = bone->getTag();
    TQSprite* place = tag >= 1 && tag <= kBones ? kBonePlaces[tag - 1].in(m_boneLayout) : nullptr;
    if (!place || !bone->getContentRectInWorld().intersectsRect(place->getContentRectInWorld())) {
        bone->stopAllActions();
        bone->runAction(eng::MoveTo::create(0.1f, bone->getSavedPosition()));
        return;
    }
    Common::sound.play(kBonePlaced);
    // The place's own picture stands in for the bone from here on; the dragged one is hidden and
    // disabled so it cannot be picked again.
    place->setVisible(true);
    bone->setVisible(false);
    bone->setEnabled(false);
    GXUtil::removeChiledOfVector(m_bonesLeft, bone);
    if (!m_bonesLeft.empty()) return;
    closeSubDialog(m_boneDialog);
    // The wait runs on the scene, not on the dialog that has just been closed.
    runAction(eng::Sequence::create(eng::DelayTime::create(1.0f),
                                    eng::CallFunc::create([this] { showBandageDialog(); })));
}

// ---- the bandage
// --------------------------------------------------------------------------------------------------

void P010::initBandageDialog() {
    if (m_bandageDialog) return;
    m_bandageDialog = makeSubDialog(kBandageDialog, m_bandageLayout);
    for (const auto& handle : kBandages) {
        TQSprite* bandage = handle.in(m_bandageLayout);
        if (!bandage) continue;
        bandage->setEnabled(true);
        bandage->setClickAble(true);
        bandage->setClickEffect(false);
        // Chosen at the touch: the dialog's close disables its content, so only the first choice counts.
        bandage->setOnTouchAble([this](eng::Node* n, TQTouchEvent* e) { return onBandageTouchAble(n, e); });
    }
}

void P010::showBandageDialog() {
    initBandageDialog();
    if (!m_bandageDialog) {
        // No choice to make: the plain bandage goes on.
        m_style = 1;
        // No texture is swapped on this path, so the roller and strips keep the pictures from the
        // layout.
        showGauzeGuide();
        return;
    }
    showSubDialog(m_bandageDialog);
}

// Zero in m_style means nothing is chosen yet, so a second touch is refused. The layout's bandage
// tags must therefore not be zero.
bool P010::onBandageTouchAble(eng::Node* node, TQTouchEvent*) {
    if (m_style) return false;
    m_style = node->getTag();
    std::string extra = _DL::num_to_string(m_style, 3);
    if (m_roller) m_roller->loadSpriteTextureAddSuffix("_", extra, false);
    // All the strips change now, while they are still clipped to nothing, so each one is uncovered
    // in the chosen style.
    for (TQLayer* layer : m_stripLayers) {
        auto* strip = layer ? dynamic_cast<TQSprite*>(layer->getChildByTag(kTagStrip)) : nullptr;
        if (strip) strip->loadSpriteTextureAddSuffix("_", extra, false);
    }
    closeSubDialog(m_bandageDialog);
    Common::sound.play(kBandageChosen);
    showGauzeGuide();
    return true;
}

// The guide's movement is one full stroke to the right, the same distance the player has to roll.
void P010::showGauzeGuide() {
    if (m_roller) m_roller->setVisible(true);
    playGuide(m_rollerGuide, 0.5f, {kStroke, 0}, 0.5f);
}

void P010::removeGauze() {
    removeGuide(m_rollerGuide);
}

// Touching the roller ends the hint. The touch is refused while the roller is disabled on its way
// to the next stop.
bool P010::onBandageRollerTouchAble(eng::Node*, TQTouchEvent*) {
    removeGauze();
    return m_roller && m_roller->isEnabled();
}

// Moves the roller itself, along x only. With a saved x of 200, touches from 200 to 355 count: 280
// shows 80 points of strip, and 350 or more finishes it. Outside that range the roller stays where
// it was.
bool P010::onBandageRollerWillMoveTo(eng::Node* node, TQTouchEvent* event) {
    if (!m_roller || !m_roller->isEnabled()) return false;
    float x = touchInParent(node, event).x;
    float from = m_roller->getSavedPosition().x;
    if (x < from || x > from + kStroke + kStrokeSlack) return false;
    if (!Common::sound.isPlaying(kRolling)) Common::sound.play(kRolling);
    m_roller->setPositionX(x);
    // The cap keeps the slack out of the strip: at 353 the width is 150, not 153.
    setStripWidth(m_strip, std::min(x - from, kStroke));
    // Comes last, because stripDone moves m_strip on and, after the fourth strip, clears m_roller.
    if (x >= from + kStroke) stripDone(event);
    return false;  // it rolls along the strip only
}

void P010::stripDone(TQTouchEvent* event) {
    // Disabled before the touch is ended, so the end handler does not take this for an early
    // release.
    m_roller->setEnabled(false);
    m_roller->endThisTouch(event->touch);
    // The local pointer serves the callback and the way out, where m_roller is already null.
    TQSprite* roller = m_roller;
    if (m_strip < kStrips) {
        // After strip 1 this makes m_strip 2, and the roller heads for kRollerStops[1]. A missing
        // stop sends it back to its last starting place.
        ++m_strip;
        roller->setLocalZOrder(-1);
        TQSprite* stop = kRollerStops[m_strip - 1].in(m_sceneJson);
        eng::Vec2 to = stop ? stop->getPosition() : roller->getSavedPosition();
        roller->runAction(
            eng::Sequence::create(eng::MoveTo::create(0.5f, to), eng::CallFunc::create([roller] {
                                      // The stop becomes the start from which the next stroke is
                                      // measured, so it is saved before the roller can be touched
                                      // again.
                                      roller->saveCurrentPosition();
                                      roller->setEnabled(true);
                                      roller->setLocalZOrder(5);
                                  })));
        return;
    }
    // Removed at the end of its way out, after the ended touch has come.
    m_roller = nullptr;
    roller->runAction(eng::Sequence::create(eng::MoveBy::create(0.5f, {800, 0}), eng::RemoveSelf::create()));
    // The clock starts down at once, while the roller is still leaving.
    showClock();
}

void P010::onBandageRollerTouchEnded(eng::Node*, TQTouchEvent*) {
    // A stroke that finished its strip has disabled the roller; only an early release bares the strip.
    if (!m_roller || !m_roller->isEnabled()) return;
    m_roller->stopAllActions();
    m_roller->runAction(eng::MoveTo::create(0.1f, m_roller->getSavedPosition()));
    // The strip is bare at once, though the roller takes a tenth of a second to slide back.
    setStripWidth(m_strip, 0);
}

// ---- the clock
// ----------------------------------------------------------------------------------------------------

void P010::showClock() {
    TQSkeletonAnimation* clock = kClock.in(m_sceneJson);
    if (!clock) {
        // Track 0 is the one the handler accepts, so the treatment still finishes without a clock.
        onClockAnimationCompleted(0);
        return;
    }
    // Set before the animation can start, so its completion is not missed.
    clock->setCompleteListener([this](int track, int) { onClockAnimationCompleted(track); });
    clock->runAction(
        eng::Sequence::create(eng::MoveBy::create(0.2f, {0, -300}), eng::CallFunc::create([clock] {
                                  clock->playAnimation(kClockAnimation.name(), false, 0);
                                  Common::sound.play(kTicking);
                              })));
}

void P010::onClockAnimationCompleted(int track) {
    if (track != 0) return;
    TQSkeletonAnimation* clock = kClock.in(m_sceneJson);
    // Taken off so that a further completion does not finish the tool effect again.
    if (clock) clock->setCompleteListener(nullptr);
    // Tool numbers start at 1 and m_tools at 0, hence the minus one.
    if (TQSprite* tool = m_tools[kToolThird - 1]) showCorrectOfTool(tool);
    restoreOtherTools();
    finishToolEffect();
    if (TQSprite* stop = kRollerStops[kStrips - 1].in(m_sceneJson)) playMagic(layoutPointOf(stop));
    // Taken by reference so the slots themselves are cleared: getStripLayer returns null at once,
    // while the layers fade for half a second and then remove themselves.
    for (TQLayer*& layer : m_stripLayers) {
        if (layer)
            layer->runAction(eng::Sequence::create(eng::FadeOut::create(0.5f), eng::RemoveSelf::create()));
        layer = nullptr;
    }
    if (clock)
        clock->runAction(
            eng::Sequence::create(eng::MoveBy::create(0.2f, {0, 500}), eng::RemoveSelf::create()));
    Common::sound.stop(kTicking);
}
