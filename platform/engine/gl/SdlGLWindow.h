// A resizable SDL2 window with a GL ES 2.0 context, for the desktop player.
//
// The window owns the SDL video subsystem for its lifetime (audio, if any, is someone else's). The GL context
// is handed out once, to the GL backend, which must be destroyed before the window. Sizes: the window's size
// in screen units, and its drawable size in pixels, which differ on high-density displays; the frame the
// engine renders is the drawable size.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/base/Math.h"
#include "platform/engine/gl/GLContext.h"

struct SDL_Window;

namespace eng {

class SdlGLWindow {
public:
    // Null, with the reason, when there is no display or no GL ES 2.0 context to be had. SDL's off-screen and
    // dummy drivers count as no display unless SDL_VIDEODRIVER names them.
    static std::unique_ptr<SdlGLWindow> create(const std::string& title, int width, int height,
                                               std::string* error = nullptr);
    ~SdlGLWindow();
    SdlGLWindow(const SdlGLWindow&) = delete;
    SdlGLWindow& operator=(const SdlGLWindow&) = delete;

    // The context, for the backend; null after the first call.
    std::unique_ptr<GLContext> takeContext();
    SDL_Window* window() const { return window_; }
    Size windowSize() const;
    Size drawableSize() const;
    void setWindowSize(int width, int height);
    void swap();

private:
    SdlGLWindow() = default;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<GLContext> context_;
};

}  // namespace eng
