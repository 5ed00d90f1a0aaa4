// Tool_01: the stain baked into a render texture, the eraser drawn into it, the wiped water, the erase test.
#include "minigames/P007/Tool_01.h"

#include "app/CommonSound.h"
#include "kit/TQLayerJson.h"
#include "kit/TQLog.h"
#include "kit/TQSprite.h"
#include "minigames/P007/Tool_06.h"
#include "minigames/common/GXUtil.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/render/RenderTexture.h"

namespace {

// Rubs a stain away by drawing an eraser into a render texture that stands in for the stain's
// sprite. initDisease bakes the texture and needs m_tool already set. During a drag each move
// erases at the finger and wipes the water spots the tip meets, while a repeating action on the
// tool runs eraseTest. Once enough is gone, eraseTest hides what is left and finishes the tool's
// work.
const TQSoundKey kScrub{"P007:sfx_03"};
constexpr int kStainZOrder = 10;

}  // namespace

const RepairLayouts::DamageNodes<TQSprite> Tool_01::kBlot{RepairLayouts::Scrubber, "blot", 0, 1, 1};
const RepairLayouts::DamageNodes<eng::Node> Tool_01::kBlotRect{RepairLayouts::Scrubber, "blotRect", 0, 1, 1};
const TQFile Tool_01::kEraser{"game/P007/dotWhite2.png", TQAssetKind::Image};

void Tool_01::initDisease(TQLayerJson* sceneLayout) {
    ToolBase::initDisease(sceneLayout);
    m_blotRect = kBlotRect.in(sceneLayout, 1);
    if (TQSprite* blot = kBlot.in(sceneLayout, 1)) {
        eng::Size size = blot->getContentSize();
        m_stain = eng::RenderTexture::create(int(size.width), int(size.height));
        eng::Vec2 anchor = blot->getAnchorPoint();
        // The texture shows its picture centred on its position: the stain's box stays where it was.
        eng::Vec2 centre =
            blot->getPosition() + eng::Vec2((0.5f - anchor.x) * size.width, (0.5f - anchor.y) * size.height);
        // The stain's lower left corner goes to the texture's origin. A 200 by 100 stain with
        // anchor (0, 0) at (300, 400) is drawn at (0, 0) and the texture is centred on (400, 450),
        // so `centre` must be computed before this move.
        blot->setPosition(anchor.x * size.width, anchor.y * size.height);
        m_stain->begin();
        m_stain->drawNode(blot);
        m_stain->end();
        m_stain->setPosition(centre);
        sceneLayout->addChild(m_stain, kStainZOrder);
        blot->removeFromParentAndCleanup(true);
    } else {
        TQ_LOG("no stain in %s; the scrubber only wipes", sceneLayout->getJsonFileName().c_str());
    }
    m_eraser = eng::Sprite::create(kEraser.path());
    if (m_eraser) {
        // This blend keeps the texture's colour times one minus the eraser's alpha: an opaque
        // eraser pixel clears it, one of alpha 0.5 halves it.
        m_eraser->setBlendFunc({eng::gl::kZero, eng::gl::kOneMinusSrcAlpha});
        m_eraser->setVisible(false);
        m_eraser->setPosition(150, 150);
        sceneLayout->addChild(m_eraser);
    }
    m_spots = Tool_06::kWaterSpots.all(sceneLayout);
    for (TQSprite* spot : m_spots)
        spot->setOpacity(0);
    m_pointer = (m_stain ? m_stain->getPosition() : m_tool->getPosition()) + eng::Vec2(0, 30);
}

bool Tool_01::onToolTouchAble(eng::Node* node, TQTouchEvent* event) {
    if (!ToolBase::onToolTouchAble(node, event)) return false;
    m_tool->loadSpriteTextureAddSuffix("_", "001", false);
    moveToTouch(event, {0, -kHandleOffset});
    // One erase test a second for the whole drag, however often the scrubber is taken up.
    m_tool->stopActionByTag(kEraseTestTag);
    // The test stands before the delay, so the first one comes as the drag starts and not a second
    // later.
    eng::Action* testing = eng::RepeatForever::create(
        eng::Sequence::create(eng::CallFunc::create([this] { eraseTest(); }), eng::DelayTime::create(1.0f)));
    testing->setTag(kEraseTestTag);
    m_tool->runAction(testing);
    return true;
}

bool Tool_01::onToolWillMoveTo(eng::Node*, TQTouchEvent* event) {
    m_tool->setPosition(touchPoint(event, {0, -kHandleOffset}));
    // Erasing happens under the finger itself, while the tool is drawn kHandleOffset lower.
    eraseAt(touchPoint(event));
    if (m_blotRect && tipMeets(m_blotRect)) scrubSound();
    for (TQSprite* spot : m_spots) {
        if (!spot->isEnabled() || !tipMeets(spot)) continue;
        scrubSound();
        spot->runAction(eng::FadeOut::create(1.0f));
        // Disabling marks the spot as wiped, so later moves do not start its fade again.
        spot->setEnabled(false);
    }
    return false;
}

void Tool_01::onToolTouchEnded(eng::Node* node, TQTouchEvent* event) {
    ToolBase::onToolTouchEnded(node, event);
    if (!getSpriteToolEnable()) return;
    m_tool->loadSpriteTextureAddSuffix("_", "002", false);
    goHome();
    // goHome has stopped the repeating test, so the last strokes are judged here. If that finishes
    // the work, restoreTool replaces the move home.
    eraseTest();
}

void Tool_01::eraseAt(eng::Vec2 point) {
    if (!m_stain || !m_eraser) return;
    eng::Size size = m_stain->getTexture()->getContentSize();
    // From the layout's space to the texture's: with a 200 by 100 stain centred on (400, 450), the
    // point (420, 450) becomes (120, 50).
    m_eraser->setPosition(point - m_stain->getPosition() + eng::Vec2(size.width / 2, size.height / 2));
    // The eraser is visible only while it is drawn into the texture, so it never shows in the
    // scene.
    m_eraser->setVisible(true);
    m_stain->begin();
    m_stain->drawNode(m_eraser);
    m_stain->end();
    m_eraser->setVisible(false);
}

bool Tool_01::eraseTest() {
    if (isDone()) return true;
    if (m_stain && !GXUtil::judgeImageClear(m_stain, kClearShare)) return false;
    if (m_stain) m_stain->setVisible(false);
    for (TQSprite* spot : m_spots)
        spot->setVisible(false);
    m_tool->stopActionByTag(kEraseTestTag);
    finishWork();
    return true;
}

// Moves come in quick succession; a sound still playing is left to run on.
void Tool_01::scrubSound() {
    if (!Common::sound.isPlaying(kScrub)) Common::sound.play(kScrub);
}
