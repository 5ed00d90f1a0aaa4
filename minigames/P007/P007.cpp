// P007: the ship's layout and tools, the slots that hand touches to the tools, the story, the turns, the win.
#include "minigames/P007/P007.h"

#include <algorithm>

#include "app/CommonSound.h"
#include "app/GameManager.h"
#include "app/PLoader.h"
#include "framework/HXModalDialog.h"
#include "kit/TQButton.h"
#include "kit/TQLayerJson.h"
#include "kit/TQLog.h"
#include "kit/TQSprite.h"
#include "minigames/P007/RepairLayouts.h"
#include "minigames/P007/Tool_01.h"
#include "minigames/P007/Tool_02.h"
#include "minigames/P007/Tool_03.h"
#include "minigames/P007/Tool_04.h"
#include "minigames/P007/Tool_05.h"
#include "minigames/P007/Tool_06.h"
#include "minigames/common/MiniGameGuards.h"
#include "minigames/common/MiniGameWin.h"
#include "minigames/common/ModalMiniGameDialog.h"
#include "platform/engine/actions/Actions.h"

// Builds the repair scene and passes the turn from tool to tool. The ship tag picks the layout and
// tool list, and initOtherThings ties each usable slot to a tool object, kept as the slot's user
// reference, and to that tool's picture. Closing the story starts the first turn through
// showCurentTool; touches on a slot reach its tool through toolOf; removeTool ends a turn and
// starts the next one or the win. m_slots and m_toolSprites must stay in step, since their front
// entries together are the current turn.
const _dialog::Layout P007::kStoryDialog{"game/json/P007_StoryDialog.json", "P007", 1};

namespace {

const TQSoundKey kStoryBoy{"P007:voice01_boy"};
const TQSoundKey kStoryGirl{"P007:voice01_girl"};
const TQSoundKey kDoneBoy{"P007:voice02_boy"};
const TQSoundKey kDoneGirl{"P007:voice02_girl"};
const TQSoundKey kFinish{"Common:finish"};
const TQSoundKey kToolReady{"P007:sfx_10"};

PLoader gLoader(GameNumber::P007, P007::createScene, nullptr);

}  // namespace

eng::Scene* P007::createScene(void* parameter) {
    return createSceneOf<P007>(parameter);
}

// Null covers both a node that is not a TQBase and one whose user reference is not a tool, so
// callers test the result.
ToolBase* P007::toolOf(eng::Node* slot) {
    TQBase* kit = TQBase::convertToTQBase(slot);
    return kit ? dynamic_cast<ToolBase*>(kit->getUserRef()) : nullptr;
}

// ---- building
// -----------------------------------------------------------------------------------------------------

bool P007::init() {
    if (!PBase::init()) return false;
    // This must run before the layout is loaded, because it sets the m_shipTag that chooses it.
    getSceneName();
    initSceneJson(RepairLayouts::layout(m_shipTag).path());
    if (!m_sceneJson) return false;
    initOtherThings();
    return true;
}

void P007::getSceneName() {
    int tag = GameManager::getShipTag();
    // RepairLayouts indexes its tables with the tag minus one and does no check itself, so a tag
    // out of range is replaced here.
    if (tag < 1 || tag > RepairLayouts::kShipCount) {
        TQ_LOG("ship tag %d is not a ship; repairing ship 1", tag);
        tag = 1;
    }
    m_shipTag = tag;
    m_toolTypes = RepairLayouts::tools(tag);
}

void P007::initOtherThings() {
    moveOutPopupMenu();
    const MiniGame::NumberedNodes<TQSprite>& slots = RepairLayouts::slots(m_shipTag);
    for (int i = slots.first(); i <= slots.last(); ++i) {
        TQSprite* slot = slots.in(m_sceneJson, i);
        // A missing slot closes up the list: if number 2 is absent, number 3 becomes the second
        // entry and gets the second tool.
        if (!slot) continue;
        slot->setMoveAble(true);
        slot->setEnabled(true);
        slot->setOnTouchAble(
            [this](eng::Node* node, TQTouchEvent* event) { return onToolTouchAble(node, event); });
        slot->setOnWillMoveTo(
            [this](eng::Node* node, TQTouchEvent* event) { return onToolWillMoveTo(node, event); });
        slot->setOnTouchEnded(
            [this](eng::Node* node, TQTouchEvent* event) { onToolTouchEnded(node, event); });
        m_slots.push_back(slot);
    }
    if (m_slots.size() != m_toolTypes.size())
        TQ_LOG("%s has %zu tool slots for %zu tools", RepairLayouts::layout(m_shipTag).path(), m_slots.size(),
               m_toolTypes.size());
    // Four slots for three tools leave three in use. The fourth stays in the layout but has no
    // tool, so onToolTouchAble refuses it.
    size_t count = std::min(m_slots.size(), m_toolTypes.size());
    m_slots.resize(count);
    for (size_t i = 0; i < count; ++i) {
        ToolBase* tool = createTool(m_toolTypes[i]);
        if (!tool || !tool->initTool(m_toolTypes[i], m_sceneJson, this)) {
            TQ_LOG("no picture for tool %d in %s", m_toolTypes[i], ToolBase::kToolLayout.path());
            // One failed tool ends the setup, and later tools are dropped too. If the third fails,
            // m_toolSprites has two entries, so the slots from index 2 on are erased and both
            // lists keep equal length.
            m_slots.erase(m_slots.begin() + std::ptrdiff_t(m_toolSprites.size()), m_slots.end());
            break;
        }
        tool->initDisease(m_sceneJson);
        TQSprite* sprite = tool->getSpriteTool();
        // Over its slot, and over every slot that slides in later.
        sprite->setLocalZOrder(m_slots[i]->getLocalZOrder() + 10);
        sprite->setPosition(m_slots[i]->getPosition());
        sprite->saveCurrentPosition();
        // After the loop this is the place of the last slot in use, where removeTool sends
        // finished tools.
        m_lastSlotPosition = m_slots[i]->getPosition();
        m_toolSprites.push_back(sprite);
        m_slots[i]->setUserRef(tool);
    }
}

// Shower has no case of its own: it reaches Tool_06 through the default, as does a number not
// listed here.
ToolBase* P007::createTool(int type) {
    switch (type) {
        case RepairLayouts::Scrubber:
            return eng::createInit<Tool_01>();
        case RepairLayouts::Torch:
            return eng::createInit<Tool_02>();
        case RepairLayouts::Hammer:
            return eng::createInit<Tool_03>();
        case RepairLayouts::Glue:
            return eng::createInit<Tool_04>();
        case RepairLayouts::Tape:
            return eng::createInit<Tool_05>();
        default:
            return eng::createInit<Tool_06>();
    }
}

// ---- the story and the back key
// -----------------------------------------------------------------------------------

void P007::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    m_story = showModalMiniGameDialog(this, kStoryDialog,
                                      [this](eng::Node*, bool, void*) { storyCloseCallBack(); });
    // Without a dialog nothing would report its closing, so the closing step is called directly
    // and the first turn still starts. The early return leaves m_storyOpen false, and keys go to
    // PBase as usual.
    if (!m_story) {
        storyCloseCallBack();
        return;
    }
    Common::sound.play(Common::kPopup);
    m_story->setCloseTime(kStoryCloseTime);
    Common::sound.play(isBoy() ? kStoryBoy : kStoryGirl);
    if (m_backButton) m_backButton->setEnabled(false, true);
    m_storyOpen = true;
}

void P007::storyCloseCallBack() {
    m_story = nullptr;
    showCurentTool();
    Common::sound.stop(kStoryBoy);
    Common::sound.stop(kStoryGirl);
    if (m_backButton) m_backButton->setEnabled(true, true);
    m_storyOpen = false;
}

void P007::onKeyReleased(eng::KeyCode key, eng::Event* event) {
    // While the story is open a released key closes the dialog and is not passed on to PBase.
    if (m_storyOpen) {
        if (m_story) m_story->onBtnCloseClicked(nullptr, nullptr);
        return;
    }
    PBase::onKeyReleased(key, event);
}

bool P007::isBoy() {
    return isBoyPet(getPetTag());
}

// ---- turns
// --------------------------------------------------------------------------------------------------------

void P007::showCurentTool() {
    // The lists can be empty when no slot was found or the first tool failed; front() would then
    // be undefined.
    if (m_slots.empty() || m_toolSprites.empty()) return;
    TQSprite* tool = m_toolSprites.front();
    TQSprite* slot = m_slots.front();
    auto slideIn = [this](eng::Node* node) {
        // The goal is 200 points in from the right edge of the visible area, converted to the
        // space of the node's parent. Slot and tool run separate actions with the same delay and
        // duration, so the handle and its picture arrive together.
        float x = node->getParent()->convertToNodeSpace({visibleRight() - 200, 0}).x;
        return eng::Sequence::create(eng::DelayTime::create(kSlideDelay),
                                     eng::MoveTo::create(kSlideSeconds, {x, node->getPositionY()}));
    };
    slot->runAction(slideIn(slot));
    auto pulse = [](float scale) { return eng::ScaleTo::create(0.2f, scale); };
    // The position is saved again after the slide, replacing the one saved during setup, which was
    // the place before sliding in.
    tool->runAction(eng::Sequence::create(slideIn(tool), eng::CallFunc::create([tool] {
                                              Common::sound.play(kToolReady);
                                              tool->saveCurrentPosition();
                                          }),
                                          pulse(1.1f), pulse(1.0f), pulse(0.9f), pulse(1.0f)));
}

bool P007::onToolTouchAble(eng::Node* slot, TQTouchEvent* event) {
    ToolBase* tool = toolOf(slot);
    // Only the tool whose turn it is, and only while it still has work to do.
    if (!tool || m_slots.empty() || slot != m_slots.front() || !TQBase::convertToTQBase(slot)->isEnabled())
        return false;
    // The tool may still refuse the touch, and then no pointer is shown.
    if (!tool->onToolTouchAble(slot, event)) return false;
    showTip(tool->getTipPos());
    return true;
}

bool P007::onToolWillMoveTo(eng::Node* slot, TQTouchEvent* event) {
    if (ToolBase* tool = toolOf(slot); tool && tool->getSpriteToolEnable())
        tool->onToolWillMoveTo(slot, event);
    // The answer is false even when the tool has handled the move, so the tool's own
    // onToolWillMoveTo does the work of the drag.
    return false;
}

void P007::onToolTouchEnded(eng::Node* slot, TQTouchEvent* event) {
    // The enabled state is not asked here, so a tool switched off during a drag still hears that
    // the touch ended; the pointer is hidden in either case.
    if (ToolBase* tool = toolOf(slot)) tool->onToolTouchEnded(slot, event);
    hideTip();
}

void P007::finishToolEffect() {
    Common::sound.play(isBoy() ? kDoneBoy : kDoneGirl);
    Common::sound.play(kFinish);
}

// Ends the turn of the tool with this picture. Both lists lose their entry before the check for
// remaining tools, so showCurentTool finds the next pair at the front. With three tools, the third
// call leaves m_toolSprites empty and starts the win.
void P007::removeTool(TQSprite* tool) {
    auto slot = std::find_if(m_slots.begin(), m_slots.end(),
                             [tool](TQSprite* s) { return toolOf(s) && toolOf(s)->getSpriteTool() == tool; });
    if (slot != m_slots.end()) {
        // The tool goes with its slot; it may be the one whose step called this.
        eng::RefPtr<ToolBase> keep(toolOf(*slot));
        (*slot)->removeFromParentAndCleanup(true);
        m_slots.erase(slot);
    }
    m_toolSprites.erase(std::remove(m_toolSprites.begin(), m_toolSprites.end(), tool), m_toolSprites.end());
    // The picture is a node of its own and outlasts its slot: it moves to the last slot's place in
    // 0.1 s, then removes itself.
    tool->runAction(
        eng::Sequence::create(eng::MoveTo::create(0.1f, m_lastSlotPosition), eng::RemoveSelf::create()));
    if (m_toolSprites.empty()) {
        MiniGame::celebrateWin(this, m_sceneJson, 2.0f);
    } else {
        showCurentTool();
    }
}
