// The shower: held over the hull it wets it, spot by spot, until all fifteen water spots show.
#pragma once

#include <vector>

#include "minigames/P007/RepairLayouts.h"
#include "minigames/P007/ToolBase.h"

namespace eng {
class ParticleSystem;
}

class Tool_06 : public ToolBase {
public:
    static const RepairLayouts::DamageNodes<TQSprite> kWaterSpots;  // "water_01" ... "water_15"
    static const RepairLayouts::DamageNodes<eng::Node> kShip;       // "ship", where the pointer shows
    static const TQFile kShowerParticle;
    static constexpr float kWetSeconds = 2.0f;

    void initDisease(TQLayerJson* sceneLayout) override;
    bool onToolTouchAble(eng::Node* node, TQTouchEvent* event) override;
    bool onToolWillMoveTo(eng::Node* node, TQTouchEvent* event) override;
    void onToolTouchEnded(eng::Node* node, TQTouchEvent* event) override;

    const std::vector<TQSprite*>& getSpots() const { return m_spots; }

private:
    std::vector<TQSprite*> m_spots;           // in the scene layout
    eng::ParticleSystem* m_shower = nullptr;  // a child of the tool
};
