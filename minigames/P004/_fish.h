// A fish of the fishing-net game: a sprite of one of eight kinds that flaps through its frames and crosses
// the water band from one side to the other, in short hops or one long swim along a straight line, a curve or
// a zigzag, its nose following its path. It reports when it has passed the far side, and can be caught (its
// swimming stops), shaken in the net, and sent back into the water, where it swims on in hops.
//
// Every move keeps the fish inside the band between its lower and upper y; where the band is lower than the
// fish is tall, both limits are taken as they come, in either order. Speeds are drawn anew for each move.
#pragma once

#include <string>

#include "kit/TQSprite.h"
#include "platform/engine/base/Math.h"

namespace eng {
class FiniteTimeAction;
}

class _fish : public TQSprite {
public:
    static constexpr int kKindCount = 8;
    static constexpr float kFrameDelay = 0.25f;
    // The frames of the fish's picture in the sprite-frame cache: "fish003_002.png" is kind 3, frame 2.
    static std::string frameName(int kind, int frame);

    // The swim area in world space, set by the scene.
    static eng::Rect s_moveRect;

    static _fish* create(int kind, int frames);
    virtual bool init(int kind, int frames);

    // Starts the crossing: from beyond one side of the area, at a random height of the band, to the right
    // when toRight.
    void prepareSwim(bool toRight);
    // Stops the turning that follows the path (and with it the end-of-crossing check).
    void stopChangeDirection();
    // A catch in the net: small jerks around the holder's origin, for ever.
    void shakeAction();
    // Released from the net: down into the water band, then flapping and hopping on.
    void backToOceanAction();

    int getKind() const { return m_kind; }
    bool isReachedEnd() const { return m_reachedEnd; }
    bool isToRight() const { return m_toRight; }
    float getLowerY() const { return m_lowerY; }
    float getUpperY() const { return m_upperY; }
    float getEndX() const { return m_endX; }

private:
    void startFrameAnimation();
    void startTurning();
    void changeDirection(float dt);
    // One hop after another, for ever.
    void nextHop();
    void longSwim();
    eng::FiniteTimeAction* hop();
    eng::FiniteTimeAction* splineHop();
    eng::FiniteTimeAction* straightPath();
    eng::FiniteTimeAction* curvedPath();
    eng::FiniteTimeAction* zigzagPath();
    float clampY(float y) const;
    float forward(float dx) const { return m_toRight ? dx : -dx; }

    int m_kind = 1;
    int m_frames = 1;
    float m_lowerY = 0, m_upperY = 0;
    float m_startX = 0, m_endX = 0;
    bool m_toRight = true;
    bool m_reachedEnd = false;
    eng::Vec2 m_lastPosition;
};
