// Node look-ups and geometry, and the click throttle.
#include "kit/TQUtils.h"
#include "kit/TQUtilsState.h"
#include "platform/engine/scene/Node.h"

// One hidden ancestor is enough for false; a null node counts as visible.
bool TQUtils::isVisibleInParent(const eng::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// Direct children are tried before any branch is searched in depth, so a direct child wins over a
// deeper match under an earlier sibling. The start node itself is not tested.
eng::Node* TQUtils::findChildByTag(eng::Node* node, int tag) {
    if (!node) return nullptr;
    if (eng::Node* own = node->getChildByTag(tag)) return own;
    for (eng::Node* child : node->getChildren()) {
        if (eng::Node* found = findChildByTag(child, tag)) return found;
    }
    return nullptr;
}

eng::Vec2 TQUtils::getNodeToWorldScale(const eng::Node* node) {
    eng::Vec2 scale(1, 1);
    for (; node; node = node->getParent())
        scale = {scale.x * node->getScaleX(), scale.y * node->getScaleY()};
    return scale;
}

float TQUtils::getNodeToWorldRotation(const eng::Node* node) {
    return getNodeToWorldRotationXY(node).x;
}

// Angles are added up to the root without wrapping, so 350 and 20 give 370.
eng::Vec2 TQUtils::getNodeToWorldRotationXY(const eng::Node* node) {
    eng::Vec2 sum;
    for (; node; node = node->getParent())
        sum += {node->getRotationSkewX(), node->getRotationSkewY()};
    return sum;
}

// Shifts the position by the anchor's move, so a node without rotation or skew stays where it is
// seen. With width 100, scale 2 and an anchor going from 0.5 to 0, x drops by 0.5 * 100 * 2 = 100.
void TQUtils::setNodeAnchorPoint(eng::Node* node, const eng::Vec2& anchor) {
    if (!node) return;
    eng::Vec2 old = node->getAnchorPoint();
    eng::Size size = node->getContentSize();
    eng::Vec2 p = node->getPosition();
    p.x -= (old.x - anchor.x) * size.width * node->getScaleX();
    p.y -= (old.y - anchor.y) * size.height * node->getScaleY();
    node->setPosition(p);
    node->setAnchorPoint(anchor);
}

// The first click under a name passes. A refused click does not renew the stored time, so steady
// tapping gets through once the interval is over: with 500 ms, clicks at 0, 300 and 501 give true,
// false and true.
bool TQUtils::canClick(const std::string& name, int64_t intervalMs) {
    auto& clicks = tq::detail::state().clicks;
    int64_t now = millisecond();
    auto [it, inserted] = clicks.try_emplace(name, now);
    if (inserted) return true;
    if (now - it->second <= intervalMs) return false;
    it->second = now;
    return true;
}
