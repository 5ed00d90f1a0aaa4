// The welding torch: held on a crack it welds it, fading it step by step (about 60 steps a second) until it
// is gone. A crack left half welded keeps what it has lost.
#pragma once

#include <vector>

#include "minigames/P007/RepairLayouts.h"
#include "minigames/P007/ToolBase.h"

namespace eng {
class ParticleSystem;
}

class Tool_02 : public ToolBase {
public:
    static const RepairLayouts::DamageNodes<TQSprite> kCracks;  // "crack_01" ... "crack_03"
    static const TQFile kFlameParticle;
    static constexpr int kWeldStep = 2;        // opacity a step
    static constexpr int kWeldedOpacity = 10;  // at or below it the crack is gone
    static constexpr float kStepSeconds = 0.0167f;

    void initDisease(TQLayerJson* sceneLayout) override;
    eng::Vec2 getTipPos() override;
    bool onToolTouchAble(eng::Node* node, TQTouchEvent* event) override;
    bool onToolWillMoveTo(eng::Node* node, TQTouchEvent* event) override;
    void onToolTouchEnded(eng::Node* node, TQTouchEvent* event) override;

    const std::vector<eng::Node*>& getCracks() const { return m_cracks; }

private:
    void weld();

    std::vector<eng::Node*> m_cracks;        // still to weld, in the scene layout
    eng::ParticleSystem* m_flame = nullptr;  // a child of the tool
};
