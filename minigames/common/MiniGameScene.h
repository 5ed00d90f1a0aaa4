// What every mini-game scene does the same way around its play: putting one of its dialogs (a story, a target
// list, a time-up) over the scene, turning its back button off and on, and the win.
//
// A dialog goes over the scene wrapped in a modal dialog that removes it after closing, on the scene's layer
// above the layout and the back button, grown in, with "Common:popup"; the back button stays off until the
// game's close callback turns it on.
#pragma once

namespace eng {
class Node;
}
class HXModalDialog;
class PBase;
class _dialog;

namespace MiniGame {

// The wrapper, or null (nothing shown) without a dialog; the caller has logged why there is none.
HXModalDialog* showDialog(PBase* scene, _dialog* dialog);

// The scene's back button on or off (nothing without one).
void enableBackButton(PBase* scene, bool enabled);

// The win: "Common:win", the burst at the centre of the visible area in `layout` (z 100), and the completion
// that returns to the ocean `completionDelay` seconds after the heart.
void celebrateWin(PBase* scene, eng::Node* layout, float completionDelay);

}  // namespace MiniGame
