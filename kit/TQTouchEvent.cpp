// TQTouchEvent: the click flag and the slope and drag-out tests of the gesture.
#include "kit/TQTouchEvent.h"

#include <cmath>

#include "kit/TQBase.h"

// Answers click and drag questions about one touch event. The click flag lives in the raising
// node, so it is reached through `base`, while the drag tests read only the offsets stored in the
// event. Each drag direction joins a strict minimum distance along its axis with a slope test that
// limits the movement across it, and the two-way tests use the absolute distance instead.
bool TQTouchEvent::isClick() const {
    return base && base->isClick();
}

void TQTouchEvent::setIsClick(bool click) {
    if (base) base->setIsClick(click);
}

// A zero cross offset divides to infinity, which passes: a perfectly straight drag is a drag out.
bool TQTouchEvent::horizontalSlope(float ratio, float maxCross) const {
    // The cross limit looks at the whole touch, so a finger that strayed 50 and came back still
    // fails. With (20, 50) the slope must exceed 0.4: an offset of (30, 60) gives 0.5 and passes.
    return maxWorldOffset.y < maxCross &&
           std::fabs(worldOffset.x) / std::fabs(worldOffset.y) > ratio / maxCross;
}

bool TQTouchEvent::verticalSlope(float ratio, float maxCross) const {
    return maxWorldOffset.x < maxCross &&
           std::fabs(worldOffset.y) / std::fabs(worldOffset.x) > ratio / maxCross;
}

bool TQTouchEvent::isDragOutLeft(float ratio, float maxCross, float minDistance) const {
    return worldOffset.x < -minDistance && horizontalSlope(ratio, maxCross);
}

bool TQTouchEvent::isDragOutRight(float ratio, float maxCross, float minDistance) const {
    return worldOffset.x > minDistance && horizontalSlope(ratio, maxCross);
}

bool TQTouchEvent::isDragOutLeftRight(float ratio, float maxCross, float minDistance) const {
    return std::fabs(worldOffset.x) > minDistance && horizontalSlope(ratio, maxCross);
}

bool TQTouchEvent::isDragOutUp(float ratio, float maxCross, float minDistance) const {
    // World y grows upward, so up is the positive side.
    return worldOffset.y > minDistance && verticalSlope(ratio, maxCross);
}

bool TQTouchEvent::isDragOutDown(float ratio, float maxCross, float minDistance) const {
    return worldOffset.y < -minDistance && verticalSlope(ratio, maxCross);
}

bool TQTouchEvent::isDragOutUpDown(float ratio, float maxCross, float minDistance) const {
    return std::fabs(worldOffset.y) > minDistance && verticalSlope(ratio, maxCross);
}

bool TQTouchEvent::isDragOut(float ratio, float maxCross, float minDistance) const {
    return isDragOutLeftRight(ratio, maxCross, minDistance) || isDragOutUpDown(ratio, maxCross, minDistance);
}
