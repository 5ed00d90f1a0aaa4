// A repair tool of the ship-repair game: its picture (from the tools' layout) moved into the scene's layout,
// where it is dragged by the finger through the tool slot that holds it, and the damage it mends there. The
// tip, the picture's child tagged 100, does all the work: whatever damage it meets is mended.
//
// Once its work is done a tool ignores the rest of the drag that finished it and every later touch: it goes
// back to its place and the game takes it away, exactly once.
#pragma once

#include <functional>
#include <vector>

#include "kit/TQLayer.h"
#include "minigames/common/NumberedHandles.h"
#include "platform/engine/base/Math.h"

class P007;
class TQLayerJson;
class TQSkeletonAnimation;
class TQSprite;

class ToolBase : public TQLayer {
public:
    static const TQLayoutFile kToolLayout;                      // "game/json/P007_Tool.json"
    static const MiniGame::NumberedNodes<TQSprite> kToolNodes;  // "tool_01" ... "tool_06"
    static constexpr int kTipTag = 100;
    static constexpr int kAnimationTag = 500;
    static constexpr float kHomeSeconds = 0.2f;
    static constexpr float kToTouchSeconds = 0.1f;
    static constexpr float kDraggedZOrder = 100;

    bool init() override;

    virtual bool initTool(int type, TQLayerJson* sceneLayout, P007* game);
    virtual void initDisease(TQLayerJson* sceneLayout);
    virtual eng::Vec2 getTipPos();
    virtual bool onToolTouchAble(eng::Node* node, TQTouchEvent* event);
    virtual bool onToolWillMoveTo(eng::Node* node, TQTouchEvent* event);
    virtual void onToolTouchEnded(eng::Node* node, TQTouchEvent* event);
    virtual void onToolRestored();
    virtual bool getSpriteToolEnable();

    TQSprite* getSpriteTool() const { return m_tool; }
    // Back to its place over `duration`, disabled; then the game takes it away.
    void restoreTool(eng::Node* node, float duration);
    bool isDone() const { return m_done; }

protected:
    // The touch's location in the tool's parent's space, moved by `offset`.
    eng::Vec2 touchPoint(const TQTouchEvent* event, eng::Vec2 offset = {}) const;
    // Whether the tip's world rectangle meets the node's.
    bool tipMeets(eng::Node* node) const;
    void moveToTouch(const TQTouchEvent* event, eng::Vec2 offset = {});
    // Stops, goes back to its place in 0.2 s and takes its z-order back.
    void goHome();
    // The end of the tool's work, once: the sparkle, the tool disabled and put away, the praise.
    void finishWork();
    // The first of the targets the tip meets, taken off the list; null when it meets none.
    eng::Node* takeMet(std::vector<eng::Node*>& targets) const;
    // Disabled, the tool moves onto the target in 0.1 s and then works there.
    void workAt(eng::Node* target, std::function<void()> work);
    // The tool's figure (its child tagged 500), whose animation's end calls `done`; null without one.
    TQSkeletonAnimation* takeFigure(std::function<void()> done);
    // Plays the figure's animation once; without the figure or the animation, `done` runs at once.
    void playFigure(TQSkeletonAnimation* figure, const char* animation, const std::function<void()>& done);
    // One of the targets still to mend, for the pointer; the tool's own place when none is left.
    eng::Vec2 pointerAt(const std::vector<eng::Node*>& targets, eng::Vec2 offset);

    TQSprite* m_tool = nullptr;            // in the scene layout
    TQLayerJson* m_sceneLayout = nullptr;  // the game's
    P007* m_game = nullptr;                // the game that owns this tool through its slot
    eng::Vec2 m_pointer;
    bool m_done = false;
};
