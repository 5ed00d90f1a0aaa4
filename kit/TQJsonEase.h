// The easing a key frame of a version-1 layout names by its "tweenType" number.
//
// The editor numbers its curves its own way: 1 to 22 follow the engine's tween numbers (sine, quad, cubic,
// quart, quint, expo and circle, each in, out, in-out; then elastic in), but 23 is back out, 24 back in-out
// and 25 to 27 bounce in, out, in-out; elastic out and in-out and back in have no number. 0 and every number
// outside 1 to 27 is linear. Elastic in uses the engine's default period.
#pragma once

#include "platform/engine/actions/TweenFunctions.h"

namespace eng {
class ActionInterval;
}

class TQJsonEase {
public:
    static constexpr int kLastTweenType = 27;

    // The curve of a layout's tween number.
    static eng::tweenfunc::TweenType curveOf(int tweenType);
    // `action` eased by the tween number's curve; `action` itself when the curve is linear.
    static eng::ActionInterval* create(int tweenType, eng::ActionInterval* action);
};
