// The bubbles that rise here and there in a mini-game's water: five skeletons, each one of two bubble
// skeletons with even chance, each rising once on a track of its own 1 to 4 s after the start, then hidden
// and rising again 4 to 9 s after it ended, at a random place of the visible area with its top under a limit
// and at 0.8 to 1.0 of its size. The bubble sound plays with a rise when it is not sounding and has not
// started in the last 5 s. A bubble skeleton that cannot be read is logged and left out.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "kit/TQHandles.h"

namespace eng {
class Node;
}
class TQSkeletonAnimation;

namespace MiniGame {

class RisingBubbles {
public:
    static constexpr int kCount = 5;
    static const TQSkeletonFile kSkeletons[2];      // "game/skeleton/pump/pump" and "pump2"
    static const TQSkeletonAnimationName kRise[2];  // "aniIdle" of each
    static constexpr int64_t kSoundGapMs = 5000;

    // Adds the bubbles to `layout`; `limitY` gives the world y under which a rising bubble's top stays.
    void start(eng::Node* layout, std::function<float()> limitY);
    const std::vector<TQSkeletonAnimation*>& getBubbles() const { return m_bubbles; }

private:
    void rise(int index);
    void risen(int track);

    std::vector<TQSkeletonAnimation*> m_bubbles;  // in the layout; the track of each is its index
    std::function<float()> m_limitY;
    int64_t m_lastSound = 0;
};

}  // namespace MiniGame
