// ToolBase: the picture from the tools' layout, the drag, the tip's hits, going home and being put away.
#include "minigames/P007/ToolBase.h"

#include <algorithm>

#include "app/CommonSound.h"
#include "kit/TQLayerJson1x.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "kit/TQUtils.h"
#include "minigames/P007/P007.h"
#include "minigames/common/GXUtil.h"
#include "minigames/common/MiniGameFiles.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/events/Touch.h"

namespace {

// Takes one repair tool from the tools' layout into the scene and through its drags until the game
// takes it away. initTool sets m_tool, which the moving and hit-testing methods rely on, so it has
// to succeed before initDisease or a touch. A subclass finds damage with tipMeets or takeMet, then
// sends the tool home with goHome, still usable, or ends with finishWork. That sets m_done, after
// which getSpriteToolEnable answers false.
const TQSoundKey kClick{"Common:click"};

// A plain node's bounding box is in its parent's space, so the origin is converted to world space.
eng::Rect worldRect(eng::Node* node) {
    if (TQBase* kit = TQBase::convertToTQBase(node)) return kit->getContentRectInWorld();
    eng::Rect box = node->getBoundingBox();
    eng::Vec2 origin = node->getParent() ? node->getParent()->convertToWorldSpace(box.origin) : box.origin;
    return {origin, box.size};
}

}  // namespace

const TQLayoutFile ToolBase::kToolLayout{"game/json/P007_Tool.json", "ToolBase"};
const MiniGame::NumberedNodes<TQSprite> ToolBase::kToolNodes{kToolLayout, "tool_", 2, 1, 6};

bool ToolBase::init() {
    if (!TQLayer::init()) return false;
    TQUtils::randomize();
    return true;
}

// False when the layout yields no node for the type; getSpriteToolEnable then answers false too.
// The z-order is saved here, before a drag raises it.
bool ToolBase::initTool(int type, TQLayerJson* sceneLayout, P007* game) {
    m_game = game;
    m_sceneLayout = sceneLayout;
    eng::RefPtr<TQLayerJson1x> tools(TQLayerJson1x::create(kToolLayout.path()));
    m_tool = kToolNodes.in(tools.get(), type);
    if (!m_tool) return false;
    m_tool->setEnabled(true);
    m_tool->saveCurrentGlobalZOrder();
    m_tool->setRelativeMove(true);
    // The picture moves to the scene's layout before `tools` drops its reference at the end of
    // this method.
    GXUtil::addWJChildToAnotherParent(m_tool, sceneLayout);
    return true;
}

void ToolBase::initDisease(TQLayerJson* sceneLayout) {
    m_sceneLayout = sceneLayout;
}

eng::Vec2 ToolBase::getTipPos() {
    return m_pointer;
}

bool ToolBase::onToolTouchAble(eng::Node*, TQTouchEvent*) {
    if (!getSpriteToolEnable()) return false;
    m_tool->setGlobalZOrder(kDraggedZOrder);
    Common::sound.play(kClick);
    return true;
}

bool ToolBase::onToolWillMoveTo(eng::Node*, TQTouchEvent*) {
    return false;
}

void ToolBase::onToolTouchEnded(eng::Node*, TQTouchEvent*) {
    m_tool->setGlobalZOrder(float(m_tool->getSavedGlobalZOrder()));
}

void ToolBase::onToolRestored() {}

bool ToolBase::getSpriteToolEnable() {
    return m_tool && m_tool->isEnabled() && !m_done;
}

// Stopping the tool's actions during the trip would also cancel the removeTool call at its end, so
// nothing may call goHome after this.
void ToolBase::restoreTool(eng::Node*, float duration) {
    m_tool->stopAllActions();
    m_tool->setEnabled(false);
    m_tool->setGlobalZOrder(float(m_tool->getSavedGlobalZOrder()));
    P007* game = m_game;
    TQSprite* tool = m_tool;
    m_tool->runAction(eng::Sequence::create(eng::MoveTo::create(duration, m_tool->getSavedPosition()),
                                            eng::CallFunc::create([game, tool] { game->removeTool(tool); })));
}

// The offset is added after the conversion, so it counts in the parent's units.
eng::Vec2 ToolBase::touchPoint(const TQTouchEvent* event, eng::Vec2 offset) const {
    eng::Vec2 world = event && event->touch ? event->touch->getLocation() : eng::Vec2{};
    return m_tool->getParent()->convertToNodeSpace(world) + offset;
}

// A picture without a tip child is tested with its whole rectangle.
bool ToolBase::tipMeets(eng::Node* node) const {
    eng::Node* tip = m_tool->getChildByTag(kTipTag);
    return node && worldRect(tip ? tip : m_tool).intersectsRect(worldRect(node));
}

void ToolBase::moveToTouch(const TQTouchEvent* event, eng::Vec2 offset) {
    m_tool->runAction(eng::MoveTo::create(kToTouchSeconds, touchPoint(event, offset)));
}

// Unlike restoreTool this leaves the enabled state alone. stopAllActions also ends repeating work
// such as the welding step.
void ToolBase::goHome() {
    m_tool->stopAllActions();
    m_tool->runAction(eng::MoveTo::create(kHomeSeconds, m_tool->getSavedPosition()));
    m_tool->setGlobalZOrder(float(m_tool->getSavedGlobalZOrder()));
}

void ToolBase::finishWork() {
    if (m_done) return;
    m_done = true;
    eng::Rect rect = m_tool->getContentRectInWorld();
    eng::Vec2 centre = m_sceneLayout->convertToNodeSpace({rect.getMidX(), rect.getMidY()});
    GXUtil::playTinyFinishParticle(m_sceneLayout, MiniGameFiles::kMagicParticle.path(), centre);
    m_tool->setEnabled(false);
    restoreTool(m_tool, kHomeSeconds);
    m_game->finishToolEffect();
}

// Takes one target a call: if the tip meets two, the earlier in the list goes and the other stays
// for a later call.
eng::Node* ToolBase::takeMet(std::vector<eng::Node*>& targets) const {
    auto met =
        std::find_if(targets.begin(), targets.end(), [this](eng::Node* target) { return tipMeets(target); });
    if (met == targets.end()) return nullptr;
    eng::Node* target = *met;
    targets.erase(met);
    return target;
}

// While the tool is disabled getSpriteToolEnable is false, so lifting the finger does not lead to
// goHome, which would cancel both the move and `work`.
void ToolBase::workAt(eng::Node* target, std::function<void()> work) {
    m_tool->setEnabled(false);
    m_tool->stopAllActions();
    m_tool->runAction(eng::Sequence::create(eng::MoveTo::create(kToTouchSeconds, target->getPosition()),
                                            eng::CallFunc::create(std::move(work))));
}

TQSkeletonAnimation* ToolBase::takeFigure(std::function<void()> done) {
    auto* figure = dynamic_cast<TQSkeletonAnimation*>(m_tool->getChildByTag(kAnimationTag));
    if (figure) figure->setCompleteListener([done = std::move(done)](int, int) { done(); });
    return figure;
}

void ToolBase::playFigure(TQSkeletonAnimation* figure, const char* animation,
                          const std::function<void()>& done) {
    if (!figure || !figure->playAnimation(animation, false, 0)) done();
}

// The choice is random, so two calls may give different targets; the offset is not applied to the
// tool's own place.
eng::Vec2 ToolBase::pointerAt(const std::vector<eng::Node*>& targets, eng::Vec2 offset) {
    m_pointer = targets.empty() ? m_tool->getPosition()
                                : GXUtil::getRandomChildOfVector(targets)->getPosition() + offset;
    return m_pointer;
}
