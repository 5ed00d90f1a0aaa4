// The ship's horn at the top right of the screen: tapped, or pulled down and let go, it blows once.
//
// A pull follows the finger only inside the band from kPullLowest to kPullHighest points below the visible
// top; let go, the horn springs back in kSpringBack seconds and then blows. The touch that blows it disables
// it, so it blows once. What the scene does around it comes through the hooks: `onPull` on every move of a
// pulling finger (to take a hint away), `onBlow` as the blowing starts either way (to hold off the other ways
// out), `onAnimationEnd` for every animation of the horn that completes, and `onBlown` once the blow itself
// has completed (where the scene leads on from).
#pragma once

#include <functional>

#include "kit/TQHandles.h"

namespace eng {
class Node;
}
class TQSkeletonAnimation;

class ShipHorn {
public:
    static const TQSkeletonFile kSkeleton;
    static const TQSkeletonAnimationName kIdle;
    static const TQSkeletonAnimationName kClick;
    static constexpr int kBlowTrack = 1;
    static constexpr float kSpringBack = 0.1f;
    static constexpr float kPullLowest = 180;
    static constexpr float kPullHighest = 80;

    struct Hooks {
        std::function<void()> onPull;
        std::function<void()> onBlow;
        std::function<void(int track)> onAnimationEnd;
        std::function<void()> onBlown;
    };

    // Adds the horn, playing its idle loop, to `parent` at `zOrder`; null (logged) when the skeleton cannot
    // be read.
    static TQSkeletonAnimation* create(eng::Node* parent, int zOrder, Hooks hooks);
    // Plays the horn's idle loop again.
    static void idle(TQSkeletonAnimation* horn);
};
