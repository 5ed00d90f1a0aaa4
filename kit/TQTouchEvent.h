// The record every touch callback of a kit node receives: where the gesture is and how it has moved so far.
//
// Made fresh for each callback and gone when it returns; a callback must not keep it.
#pragma once

#include <cstdint>

#include "platform/engine/base/Math.h"

namespace eng {
class Touch;
}
class TQBase;

class TQTouchEvent {
public:
    TQTouchEvent(TQBase* base, eng::Touch* touch) : touch(touch), base(base) {}

    eng::Vec2 position;        // in the parent's space; for a drag, where the node is about to go
    eng::Vec2 offset;          // parent-space location minus the one at touch began
    eng::Vec2 worldOffset;     // world location minus the one at touch began
    eng::Vec2 maxWorldOffset;  // the largest |x| and |y| of worldOffset in this touch so far
    eng::Vec2 worldDelta;      // world location minus the previous event's
    eng::Vec2 turnOffset;      // world location minus the turn anchor
    int64_t elapsedMs = 0;     // since the touch began
    eng::Touch* touch;
    TQBase* base;

    // The raising node's live click flag.
    bool isClick() const;
    void setIsClick(bool click);

    // Strict tests on the world offsets; callers pass (20, 50, 10) horizontally and (30, 50, 10) vertically.
    bool isDragOutLeft(float ratio, float maxCross, float minDistance) const;
    bool isDragOutRight(float ratio, float maxCross, float minDistance) const;
    bool isDragOutLeftRight(float ratio, float maxCross, float minDistance) const;
    bool isDragOutUp(float ratio, float maxCross, float minDistance) const;
    bool isDragOutDown(float ratio, float maxCross, float minDistance) const;
    bool isDragOutUpDown(float ratio, float maxCross, float minDistance) const;
    bool isDragOut(float ratio, float maxCross, float minDistance) const;

private:
    bool horizontalSlope(float ratio, float maxCross) const;
    bool verticalSlope(float ratio, float maxCross) const;
};
