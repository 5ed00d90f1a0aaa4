// The mini-games' helpers for random picks from lists, distances, moving a kit node to another parent with
// its touch listener intact, the short finish particles, and the test of how much of a render texture has
// been erased.
//
// Random picks draw from TQUtils::randomInt, the game's one generator. Everything runs on the main thread.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "kit/TQLog.h"
#include "platform/engine/base/Math.h"

namespace eng {
class Image;
class Node;
class RenderTexture;
}  // namespace eng

class GXUtil {
public:
    // Uniform in [0, n); 0 when n is 0.
    static int getRandomInt(int n);
    // A random element. An empty list has none to give: that is logged and a value-initialised T (null for
    // pointers) answered, without a draw.
    template <class T>
    static T getRandomChildOfVector(const std::vector<T>& v) {
        if (v.empty()) {
            TQ_LOG("a random pick from an empty list");
            return T{};
        }
        return v[size_t(getRandomInt(int(v.size())))];
    }
    // Removes the first element equal to item, keeping the order of the rest.
    template <class T>
    static void removeChiledOfVector(std::vector<T>& v, const T& item) {
        auto at = std::find(v.begin(), v.end(), item);
        if (at != v.end()) v.erase(at);
    }

    static float getDistanceOfTwoPoint(const eng::Vec2& a, const eng::Vec2& b);
    // Moves the node to newParent without converting its position. A kit node keeps exactly one touch
    // listener across the move, and a touch it is tracking goes on.
    static void addWJChildToAnotherParent(eng::Node* node, eng::Node* newParent);
    // A particle burst from the file at `position` of the parent (z 1000), restarted and removed after 1 s. A
    // file that cannot be read gives an empty system that draws nothing.
    static void playTinyFinishParticle(eng::Node* parent, const std::string& file, const eng::Vec2& position);

    // Whether at least `threshold` of the render texture's pixels are cleared (R, G and B all 0, as erasing
    // with a zeroing blend leaves them).
    static bool judgeImageClear(eng::RenderTexture* rt, float threshold);
    // The same test on a picture of RGBA8888 pixels, walked pixel by pixel so that every row of it counts.
    static bool isImageClear(const eng::Image& image, float threshold);
};
