// The hammer: brought onto a hole it strikes three blows that close it. While it strikes it takes no touch;
// the next drag hammers again once the blows have brought it back.
#pragma once

#include <vector>

#include "minigames/P007/RepairLayouts.h"
#include "minigames/P007/ToolBase.h"

class Tool_03 : public ToolBase {
public:
    static const RepairLayouts::DamageNodes<TQSprite> kHoles;  // "hole_01" ... "hole_03"

    void initDisease(TQLayerJson* sceneLayout) override;
    eng::Vec2 getTipPos() override;
    bool onToolTouchAble(eng::Node* node, TQTouchEvent* event) override;
    bool onToolWillMoveTo(eng::Node* node, TQTouchEvent* event) override;
    void onToolTouchEnded(eng::Node* node, TQTouchEvent* event) override;

    const std::vector<eng::Node*>& getHoles() const { return m_holes; }
    bool isReady() const { return m_ready; }

private:
    void strike(eng::Node* hole);

    std::vector<eng::Node*> m_holes;  // still open, in the scene layout
    bool m_ready = true;
};
