// The ship-repair game: the player's own ship is shown damaged and is mended with up to four tools, one after
// the other, each dragged by its handle from its slot: a shower that wets the hull, a scrubber for a stain, a
// welding torch for cracks, a hammer for holes, glue for broken masts and tape for gaps. Which tools, and in
// which order, depends on the ship. A pointer shows where to work while a tool is held. When the last tool is
// done the ship is repaired and the game is won.
//
// Only the tool whose turn it is can be taken. A ship tag outside the eight ships is played as ship 1, and a
// layout with more slots than its ship has tools uses only as many as there are tools.
#pragma once

#include <vector>

#include "app/PBase.h"
#include "kit/TQHandles.h"
#include "minigames/common/_dialog.h"

class TQSprite;
class ToolBase;

class P007 : public PBase {
public:
    static const _dialog::Layout kStoryDialog;  // "game/json/P007_StoryDialog.json"
    static constexpr float kStoryCloseTime = 5;
    static constexpr float kSlideDelay = 1.0f;
    static constexpr float kSlideSeconds = 0.2f;

    static eng::Scene* createScene(void* parameter);

    GameNumber getGameNumber() override { return GameNumber::P007; }
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

    virtual void getSceneName();
    virtual void initOtherThings();
    virtual ToolBase* createTool(int type);
    virtual void showCurentTool();
    virtual void removeTool(TQSprite* tool);
    virtual void finishToolEffect();
    virtual void storyCloseCallBack();
    virtual bool isBoy();

    bool onToolTouchAble(eng::Node* slot, TQTouchEvent* event);
    bool onToolWillMoveTo(eng::Node* slot, TQTouchEvent* event);
    void onToolTouchEnded(eng::Node* slot, TQTouchEvent* event);

    // ---- state, for the tests ----
    const std::vector<int>& getToolTypes() const { return m_toolTypes; }
    const std::vector<TQSprite*>& getToolSlots() const { return m_slots; }
    const std::vector<TQSprite*>& getToolSprites() const { return m_toolSprites; }
    // The tool a slot holds, or null.
    static ToolBase* toolOf(eng::Node* slot);
    bool isStoryOpen() const { return m_storyOpen; }
    _dialog* getStoryDialog() const { return m_story; }

private:
    int m_shipTag = 1;
    std::vector<int> m_toolTypes;
    std::vector<TQSprite*> m_slots;        // layout nodes, the current one first
    std::vector<TQSprite*> m_toolSprites;  // in the scene layout, in the same order
    eng::Vec2 m_lastSlotPosition;
    bool m_storyOpen = false;
    _dialog* m_story = nullptr;  // while it shows
};
