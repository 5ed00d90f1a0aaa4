// The ship's horn as the boarding games use it: over their layout at z-order 50, and back to the ocean half a
// second after it has blown. `onBlow` runs as the blowing starts (either way), so the scene can hold off the
// back button and the back key until the scene changes; the horn is the one exit, so a blown horn never races
// a back request. The horn itself, its band and its animations are ShipHorn's.
#pragma once

#include <functional>

namespace eng {
class Node;
}
class TQSkeletonAnimation;

class _horn {
public:
    static constexpr float kOceanDelay = 0.5f;

    // Null (logged) when the horn's skeleton cannot be read.
    static TQSkeletonAnimation* create(eng::Node* parent, std::function<void()> onBlow);
};
