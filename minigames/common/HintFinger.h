// The hint finger of the mini-games: a picture with the variants "_001" and "_002" that taps on the spot it
// points at, switching variants every 0.2 s until its actions are stopped.
#pragma once

class TQSprite;

namespace MiniGame {

inline constexpr float kFingerBeat = 0.2f;

// Starts the tapping loop on the finger (which stays where it is).
void runFingerLoop(TQSprite* finger);

}  // namespace MiniGame
