// The ship selection scene, where a new voyage starts: every ship is emptied and the voyage state is cleared.
// The eight ships, each with the chosen pet on deck in its "yifu" skin, stand in an endless ring that spins
// on entry until the ship chosen last time is in front; then arrows, a swipe or the row of dots show and
// change which ship is in front, and a tap on it saves it and opens the decoration scene.
//
// A swipe is recognised first and only then takes the 1000 ms throttle, so the first small move of a finger
// does not use it up; only a touch that stayed a tap confirms a ship, so a swipe that is throttled picks
// nothing. Once a ship is confirmed the scene is leaving, and arrows, swipes and taps do nothing more.
#pragma once

#include <vector>

#include "app/PBase.h"
#include "kit/TQHandles.h"
#include "scenes/SceneNames.h"

namespace eng {
class Layer;
}
class ScrollingBackground;
class ShipBase;
class TQButton;
class TQSprite;

class SelectShip : public PBase {
public:
    static const TQLayoutFile kLayout;
    static const TQLayoutNode<eng::Node> kTitle1;
    static const TQLayoutNode<eng::Node> kTitle2;
    static const TQFile kLeftArrow;
    static const TQFile kRightArrow;
    static const TQFile kDotBar;
    static const TQFile kDotLit;
    static const TQFile kDot;
    static constexpr float kRingSpeed = 2500;
    static constexpr int kTagLeft = 0;
    static constexpr int kTagRight = 1;
    static constexpr int kTagDotBar = 3;

    static eng::Scene* createScene(void* parameter);

    GameNumber getGameNumber() override { return GameNumber::SelectShip; }
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void initLastNextBut();
    void initSelectPoint();
    void initScroll();
    void initSceneEvent();
    void initlang();
    void updatelang(float dt);
    void addBgSprite(int index);
    void enableShipClick(bool enabled);
    void disableShipClick();
    bool shipClickAble(eng::Node* ship, TQTouchEvent* event);
    void shipOnMoveing(eng::Node* ship, TQTouchEvent* event);
    void shipTouchEnd(eng::Node* ship, TQTouchEvent* event);
    void onShipButtonClick(eng::Node* ship);
    void nextBgCallback(eng::Node* button);
    void loopBgChangeCallback(eng::Node* current, eng::Node* follow, eng::Node* hidden);
    void canSelect(eng::Node* ship);
    void changeHintPoint(int tag);
    void resetAllstate();

    ScrollingBackground* getScroller() const { return m_scroller; }
    const std::vector<ShipBase*>& getShips() const { return m_ships; }
    TQButton* getArrow(int tag) const { return tag == kTagLeft ? m_left : m_right; }
    TQSprite* getDotBar() const { return m_dotBar; }
    // The dot lit now (1 to 8), 0 when none is.
    int litDot() const;
    bool isSelectionOpen() const { return m_selectionOpen; }
    bool isLeaving() const { return m_leaving; }

private:
    ScrollingBackground* m_scroller = nullptr;  // in m_scrollLayer
    float m_speed = kRingSpeed;
    eng::Layer* m_scrollLayer = nullptr;
    std::vector<ShipBase*> m_ships;  // the singletons, pages of the scroller
    bool m_selectionOpen = false;
    int m_direction = 1;
    bool m_moving = false;
    bool m_leaving = false;
    TQButton* m_left = nullptr;
    TQButton* m_right = nullptr;
    TQSprite* m_dotBar = nullptr;
    scenes::TitleMarquee m_marquee{nullptr, nullptr};
};
