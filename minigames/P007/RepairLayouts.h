// The ship-repair game's layouts: one per ship, with the tools that ship needs, and the damage each tool
// mends, declared as nodes of every layout whose ship needs that tool.
#pragma once

#include <deque>
#include <vector>

#include "kit/TQHandles.h"
#include "kit/TQLayerJson.h"
#include "minigames/common/NumberedHandles.h"

namespace RepairLayouts {

inline constexpr int kShipCount = 8;
enum ToolType { Scrubber = 1, Torch = 2, Hammer = 3, Glue = 4, Tape = 5, Shower = 6 };

// Ship 1 to 8; the caller has brought other tags into range.
const TQLayoutFile& layout(int shipTag);
std::vector<int> tools(int shipTag);
// The tool slots "toolPos_01" to "toolPos_04" of the ship's layout.
const MiniGame::NumberedNodes<TQSprite>& slots(int shipTag);

// The ships whose tools include `type`.
std::vector<int> shipsWith(int type);

// Damage nodes prefix + number of every layout whose ship needs the tool; a plain name with `width` 0.
template <class T>
class DamageNodes {
public:
    DamageNodes(int toolType, const char* prefix, int width, int first, int last) {
        for (int ship : shipsWith(toolType))
            perLayout_.emplace_back(layout(ship), prefix, width, first, last);
    }
    // The node of that number in a layout of one of those ships; null for any other layout.
    T* in(const TQLayerJson* sceneLayout, int number) const {
        for (const auto& nodes : perLayout_) {
            if (sceneLayout && nodes.handle(nodes.first()).layout().path() == sceneLayout->getJsonFileName())
                return nodes.in(sceneLayout, number);
        }
        return nullptr;
    }
    // Every node of the family the layout has, in number order.
    std::vector<T*> all(const TQLayerJson* sceneLayout) const {
        std::vector<T*> found;
        if (perLayout_.empty()) return found;
        for (int n = perLayout_.front().first(); n <= perLayout_.front().last(); ++n) {
            if (T* node = in(sceneLayout, n)) found.push_back(node);
        }
        return found;
    }
    std::vector<eng::Node*> allNodes(const TQLayerJson* sceneLayout) const {
        std::vector<T*> found = all(sceneLayout);
        return std::vector<eng::Node*>(found.begin(), found.end());
    }

private:
    std::deque<MiniGame::NumberedNodes<T>> perLayout_;
};

}  // namespace RepairLayouts
