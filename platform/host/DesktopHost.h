// The desktop player's window: the game in a resizable SDL2 window drawn by the GL backend, on real time.
//
// Keys: 1, 2 and 3 resize the window to the phone and tablet shapes 16:9, 19.5:9 and 4:3 (keeping its
// height); F12 saves a screenshot; F5 asks the player to rebuild the current scene from disk; Escape and M
// are the back and menu keys, and the mouse is a finger (see DesktopInput). Minimising the window sends the
// application to the background and restoring it brings it back. The window's drawable size is the engine's
// frame size and follows every resize; the design resolution is fitted to it as the application set it up.
//
// runDesktop answers kDesktopNoDisplay, having started nothing, when no window or GL context can be had, so
// the player can fall back to running headless.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/base/Math.h"

namespace eng {

class Application;

struct DesktopOptions {
    std::string title = "mivel";
    Size windowSize{1363, 768};    // the first window, in screen units
    Application* app = nullptr;    // launched once the window and renderer are up; may be null
    int frames = 0;                // stop after this many frames; 0 runs until the window is closed
    std::string screenshotFolder;  // F12 and periodic screenshots ("" = the writable path)
    int screenshotEvery = 0;       // also save one every N frames; 0 = only on F12
    std::function<void(uint64_t frame)> beforeFrame;  // runs before each frame (scripted input, recording)
    std::function<void()> onReload;                   // F5
};

inline constexpr int kDesktopOk = 0;
inline constexpr int kDesktopAppRefused = 1;
inline constexpr int kDesktopNoDisplay = 3;

int runDesktop(const DesktopOptions& options);

// The width of a window `height` tall in the aspect preset of key '1', '2' or '3'; 0 for other keys.
int presetWidth(char key, int height);

}  // namespace eng
