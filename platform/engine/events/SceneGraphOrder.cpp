// Collecting the shown nodes' listeners in draw order and turning that into front-to-back order.
#include "platform/engine/events/SceneGraphOrder.h"

#include <algorithm>

#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transition.h"

namespace eng {
namespace {

using Find = std::function<const std::vector<EventListener*>*(Node*)>;

void collectInDrawOrder(Node* node, const Find& find, std::vector<ShownListeners>& out) {
    // The loops below split the children at the first z of 0 or more, which works only on a sorted
    // list.
    node->sortAllChildren();
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        collectInDrawOrder(children[i], find, out);
    }
    // Children with z -1, 0 and 2 give the order -1, node, 0, 2, which the final reverse turns
    // into 2, 0, node, -1.
    if (const std::vector<EventListener*>* listeners = find(node)) out.push_back({node, listeners});
    for (; i < children.size(); ++i) {
        collectInDrawOrder(children[i], find, out);
    }
}

}  // namespace

void collectFrontToBack(const Find& find, std::vector<ShownListeners>& out) {
    out.clear();
    Scene* shown = Director::getInstance().getRunningScene();
    // With no scene `out` stays empty, so only fixed-priority listeners are left to call.
    if (!shown) return;
    // A transition draws its two scenes itself instead of holding them as children.
    if (auto* transition = dynamic_cast<TransitionScene*>(shown)) {
        // The outgoing scene goes first, as the reverse at the end puts the later one in front.
        if (Scene* outgoing = transition->getOutScene()) collectInDrawOrder(outgoing, find, out);
        collectInDrawOrder(transition->getInScene(), find, out);
    } else {
        collectInDrawOrder(shown, find, out);
    }
    auto globalZ = [](const ShownListeners& s) { return s.node->getGlobalZOrder(); };
    // Skips the sort when all global z values agree. On an empty list the lambda never runs, so
    // front() is not touched.
    bool mixed = std::any_of(out.begin(), out.end(),
                             [&](const ShownListeners& s) { return globalZ(s) != globalZ(out.front()); });
    if (mixed) {
        // Must be stable to keep draw order among equals: A, B, C with global z 0, 5, 0 become A,
        // C, B, and reversed B, C, A.
        std::stable_sort(out.begin(), out.end(), [&](const ShownListeners& a, const ShownListeners& b) {
            return globalZ(a) < globalZ(b);
        });
    }
    std::reverse(out.begin(), out.end());
}

}  // namespace eng
