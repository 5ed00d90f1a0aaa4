// The scrubber: rubbed over the stain it erases it where it goes and wipes the water off the hull; once 95 %
// of the stain is gone the rest goes too. A stain left half scrubbed stays so until the scrubber comes back.
#pragma once

#include <vector>

#include "minigames/P007/RepairLayouts.h"
#include "minigames/P007/ToolBase.h"

namespace eng {
class RenderTexture;
class Sprite;
}  // namespace eng

class Tool_01 : public ToolBase {
public:
    static const RepairLayouts::DamageNodes<TQSprite> kBlot;       // "blot", the stain
    static const RepairLayouts::DamageNodes<eng::Node> kBlotRect;  // "blotRect", where scrubbing sounds
    static const TQFile kEraser;
    static constexpr float kClearShare = 0.95f;
    static constexpr int kEraseTestTag = 1000;
    static constexpr float kHandleOffset = 30;  // the tool is held this far below the finger

    void initDisease(TQLayerJson* sceneLayout) override;
    bool onToolTouchAble(eng::Node* node, TQTouchEvent* event) override;
    bool onToolWillMoveTo(eng::Node* node, TQTouchEvent* event) override;
    void onToolTouchEnded(eng::Node* node, TQTouchEvent* event) override;

    eng::RenderTexture* getStain() const { return m_stain; }
    // Erases the stain around a point of the scene layout.
    void eraseAt(eng::Vec2 point);
    // Whether the stain is gone; finishes the tool's work the first time it is.
    bool eraseTest();

private:
    void scrubSound();

    eng::RenderTexture* m_stain = nullptr;  // in the scene layout
    eng::Sprite* m_eraser = nullptr;        // in the scene layout, hidden
    eng::Node* m_blotRect = nullptr;
    std::vector<TQSprite*> m_spots;
};
