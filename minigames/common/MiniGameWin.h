// The end of a won mini-game as the games that celebrate it show it: "Common:win", the burst at the centre of
// the visible area, and the completion that gives the heart and returns to the ocean.
#pragma once

namespace eng {
class Node;
}
class PBase;

namespace MiniGame {

// The burst goes into `layout` (the scene layer without one) at z 100; the ocean comes `completionDelay`
// seconds after the heart.
void celebrateWin(PBase* scene, eng::Node* layout, float completionDelay);

}  // namespace MiniGame
