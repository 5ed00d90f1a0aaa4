// The pet selection scene: six pets on stands ride the carousel; arrows or a horizontal swipe bring the next
// pet in front, and a tap on the pet in front saves it as the player's pet and opens the ship selection.
//
// A swipe is recognised first and only then takes the 500 ms throttle, so the first small move of a finger
// does not use it up. Once a pet is chosen the scene is leaving: arrows, swipes and further taps do nothing
// and the arrows stop being re-enabled, so the choice cannot be made twice.
#pragma once

#include <vector>

#include "app/PBase.h"
#include "kit/TQHandles.h"

namespace eng {
class Layer;
}
class Scroll3D;
class TQButton;
class TQSkeletonAnimation;

class Select : public PBase {
public:
    static const TQLayoutFile kLayout;
    static const TQLayoutNode<TQButton> kLeftArrow;
    static const TQLayoutNode<TQButton> kRightArrow;
    static const TQFile kStand;
    static const TQFile kShadow;
    static constexpr int kTagLeft = 1;
    static constexpr int kTagRight = 2;
    static constexpr float kStandScale = 1.1f;
    static constexpr eng::Color3B kDimmedArrow{201, 201, 201};
    static constexpr int kArrowStateActionTag = 7411;

    static eng::Scene* createScene(void* parameter);
    static bool asyncLoadSceneResource();

    GameNumber getGameNumber() override { return GameNumber::Select; }
    bool init() override;
    void initSceneJson(const char* path) override;
    void onEnterTransitionDidFinish() override;

    void initScroll();
    void addBgSprite(int index);
    void initNextBut();
    void nextButClick(eng::Node* button);
    void updateNextState();
    void enableNxet(bool enabled);
    void enableitem(bool enabled);
    void Scrollhint();
    void onMoveing(eng::Node* node, TQTouchEvent* event);
    void petClickAble(eng::Node* stand);

    Scroll3D* getScroll() const { return m_scroll; }
    const std::vector<TQSprite*>& getStands() const { return m_stands; }
    bool isLeaving() const { return m_leaving; }

private:
    Scroll3D* m_scroll = nullptr;  // in m_scrollLayer
    eng::Layer* m_scrollLayer = nullptr;
    std::vector<TQSprite*> m_stands;  // on the carousel
    TQButton* m_left = nullptr;
    TQButton* m_right = nullptr;
    bool m_leaving = false;
};
