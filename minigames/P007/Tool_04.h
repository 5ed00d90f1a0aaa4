// The glue: brought onto a break in a mast it glues it, and the mended mast takes the broken one's place.
#pragma once

#include <vector>

#include "minigames/P007/RepairLayouts.h"
#include "minigames/P007/ToolBase.h"

class TQSkeletonAnimation;

class Tool_04 : public ToolBase {
public:
    static const RepairLayouts::DamageNodes<TQSprite> kBreaks;   // "break_01", "break_02", tagged 1 and 2
    static const RepairLayouts::DamageNodes<TQSprite> kMasts;    // "mast_01", "mast_02"
    static const TQLayoutNode<TQSkeletonAnimation> kGlueFigure;  // the tool's child tagged 500
    static const TQNodeAnimation kGlueAnimation;                 // "aniGlue"
    static constexpr int kMendedTag = 100;
    static constexpr float kHandleOffset = 30;

    void initDisease(TQLayerJson* sceneLayout) override;
    eng::Vec2 getTipPos() override;
    bool onToolTouchAble(eng::Node* node, TQTouchEvent* event) override;
    bool onToolWillMoveTo(eng::Node* node, TQTouchEvent* event) override;
    void onToolTouchEnded(eng::Node* node, TQTouchEvent* event) override;

    const std::vector<eng::Node*>& getBreaks() const { return m_breaks; }

private:
    void glue();
    void glueDone();

    std::vector<eng::Node*> m_breaks;  // still broken, in the scene layout
    TQSkeletonAnimation* m_figure = nullptr;
    int m_glued = 0;  // the tag of the break being glued
};
