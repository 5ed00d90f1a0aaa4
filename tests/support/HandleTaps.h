// Finding and tapping layout nodes through the handles the game declares them with, so a test names a node
// exactly as the scene does and fails with the layout and the node when the scene does not show it.
//
// The node is resolved in the running scene: the first layout read from the handle's file, depth first, then
// the handle's typed look-up in it. A tap goes through the harness's person-like tap.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "kit/TQHandles.h"
#include "kit/TQLayerJson.h"
#include "platform/engine/scene/Director.h"
#include "tests/support/Harness.h"

namespace mivel::test {

// The first layout made from `file` under `root` (the running scene when null), depth first; null when none.
inline TQLayerJson* findLayout(const TQLayoutFile& file, eng::Node* root = nullptr) {
    if (!root) root = eng::Director::getInstance().getRunningScene();
    if (!root) return nullptr;
    auto* layout = dynamic_cast<TQLayerJson*>(root);
    if (layout && layout->getJsonFileName() == file.path()) return layout;
    for (eng::Node* child : root->getChildren()) {
        if (TQLayerJson* found = findLayout(file, child)) return found;
    }
    return nullptr;
}

// The handle's node in the running scene (or under `root`), or null.
template <class T>
T* find(const TQLayoutNode<T>& handle, eng::Node* root = nullptr) {
    return handle.in(findLayout(handle.layout(), root));
}

// Taps the handle's node as a person would (see Harness::tap), or says why it cannot: the scene lacks the
// node, or the harness refuses the tap. Use as ASSERT_TRUE(tap(harness, handle)).
template <class T>
[[nodiscard]] ::testing::AssertionResult tap(Harness& harness, const TQLayoutNode<T>& handle,
                                             int touchId = 0) {
    TQLayerJson* layout = findLayout(handle.layout());
    T* node = handle.in(layout);
    if (!node)
        return ::testing::AssertionFailure() << "no " << TQAssetNeeds::kindName(handle.kind()) << " '"
                                             << handle.name() << "' to tap: " << handle.layout().path()
                                             << (layout ? " lacks it" : " is not in the running scene");
    return harness.tap(node, touchId);
}

}  // namespace mivel::test
