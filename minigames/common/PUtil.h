// The mini-games' integer text helpers and the point-in-node test used with ships and kit nodes.
#pragma once

#include <string>

#include "platform/engine/base/Math.h"

class PUtil {
public:
    static std::string itoString(int n);
    // Decimal digits of |n|; 0 for 0.
    static int getIntLeng(int n);
    // Whether p, in the node's own space, lies in its content rectangle; false without a node.
    template <class T>
    static bool isNodeContainsPoint(T* node, const eng::Vec2& p) {
        return node != nullptr && node->getContentRectInNode().containsPoint(p);
    }
};
