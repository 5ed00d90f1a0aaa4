// The order in which scene-graph listeners see events: the nodes the director shows, front-most first.
//
// Drawing visits a node's children with local z below 0, then the node, then its other children, children
// sorted by local z and then by order of arrival; the visited nodes are then stably sorted by global z. Front
// to back is the reverse of that, so a later sibling comes before an earlier one and a child before its
// parent. While a transition runs, the incoming scene counts as in front of the outgoing one. Invisible nodes
// are kept: whether they take input is their listeners' decision.
#pragma once

#include <functional>
#include <vector>

namespace eng {

class EventListener;
class Node;

struct ShownListeners {
    Node* node;
    const std::vector<EventListener*>* listeners;
};

// Replaces `out` with the shown nodes for which `find` answers listeners, front-most first; one walk of the
// tree.
void collectFrontToBack(const std::function<const std::vector<EventListener*>*(Node*)>& find,
                        std::vector<ShownListeners>& out);

}  // namespace eng
