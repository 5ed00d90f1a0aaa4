// The ship's horn at the top right of the boarding games: tapped, or pulled down and let go, it blows once
// and the game goes back to the ocean half a second after the horn's animation.
//
// A pull follows the finger only inside the band from 180 to 80 points below the visible top; let go, the
// horn springs back in 0.1 s and then blows. The horn is disabled by the touch that blows it. `onBlow` runs
// as the blowing starts (either way), so the scene can hold off the back button and the back key until the
// scene changes; it is the one exit, so a blown horn never races a back request.
#pragma once

#include <functional>

#include "kit/TQHandles.h"

namespace eng {
class Node;
}
class TQSkeletonAnimation;
class TQTouchEvent;

class _horn {
public:
    static const TQSkeletonFile kSkeleton;
    static const TQSkeletonAnimationName kIdle;
    static const TQSkeletonAnimationName kClick;
    static constexpr float kOceanDelay = 0.5f;
    static constexpr float kSpringBack = 0.1f;

    // Adds the horn to `parent` at z-order 50 near the top right of the visible area; null (logged) when the
    // skeleton cannot be read.
    static TQSkeletonAnimation* create(eng::Node* parent, std::function<void()> onBlow);
    // Plays the horn's idle loop again.
    static void idle(TQSkeletonAnimation* horn);

private:
    static bool willMoveTo(TQSkeletonAnimation* horn, TQTouchEvent* event);
    static void touchEnded(TQSkeletonAnimation* horn, TQTouchEvent* event,
                           const std::function<void()>& onBlow);
    static void blow(TQSkeletonAnimation* horn);
};
