// The tape: brought onto a gap it tapes it over; the gap stops flapping and, 2.5 s later, shows taped.
#pragma once

#include <vector>

#include "minigames/P007/RepairLayouts.h"
#include "minigames/P007/ToolBase.h"

class TQSkeletonAnimation;

class Tool_05 : public ToolBase {
public:
    static const RepairLayouts::DamageNodes<TQSprite> kGaps;     // "gap_01", "gap_02"
    static const TQLayoutNode<TQSkeletonAnimation> kTapeFigure;  // the tool's child tagged 500
    static const TQNodeAnimation kTapeAnimation;                 // "aniTape"
    static constexpr int kFlappingTag = 100;
    static constexpr int kTapedTag = 200;
    static constexpr float kTapedDelay = 2.5f;

    void initDisease(TQLayerJson* sceneLayout) override;
    eng::Vec2 getTipPos() override;
    bool onToolTouchAble(eng::Node* node, TQTouchEvent* event) override;
    bool onToolWillMoveTo(eng::Node* node, TQTouchEvent* event) override;
    void onToolTouchEnded(eng::Node* node, TQTouchEvent* event) override;

    const std::vector<eng::Node*>& getGaps() const { return m_gaps; }

private:
    void tape();
    void tapeDone();

    std::vector<eng::Node*> m_gaps;  // still open, in the scene layout
    TQSkeletonAnimation* m_figure = nullptr;
};
