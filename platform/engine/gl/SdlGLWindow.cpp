// SdlGLWindow: opening the window and its context, the two sizes, and presenting a frame.
#include "platform/engine/gl/SdlGLWindow.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace eng {
namespace {

// Opens an SDL window with a GL ES 2.0 context and presents what is drawn in it.
// SdlGLWindow::create() builds both, takeContext() hands the context to whoever will draw, and
// swap() shows each finished frame. This wrapper owns the context but only borrows the window, so
// it must be destroyed before the SdlGLWindow, even after it has been taken.
class SdlGLContext : public GLContext {
public:
    SdlGLContext(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}
    ~SdlGLContext() override { SDL_GL_DeleteContext(context_); }
    bool makeCurrent() override { return SDL_GL_MakeCurrent(window_, context_) == 0; }

private:
    SDL_Window* window_;
    SDL_GLContext context_;
};

}  // namespace

std::unique_ptr<SdlGLWindow> SdlGLWindow::create(const std::string& title, int width, int height,
                                                 std::string* error) {
    auto fail = [&](const char* what) -> std::unique_ptr<SdlGLWindow> {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    // SDL counts these calls, so each success needs one SDL_QuitSubSystem: below for a refused
    // driver, otherwise in the window's destructor.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no video");
    // Without a display SDL falls back to its off-screen driver; a window nobody sees is no window, unless
    // the user asked for that driver by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    // With SDL_VIDEODRIVER unset, "offscreen" is refused; with it set to "offscreen", creation
    // goes on.
    if (invisible && !(wanted && std::strcmp(wanted, driver) == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (error) *error = std::string("no display (SDL offers only its '") + driver + "' driver)";
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    std::unique_ptr<SdlGLWindow> w(new SdlGLWindow());
    w->window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // On this and the next failure the message is built before w is destroyed; its destructor then
    // cleans up.
    if (!w->window_) return fail("no window");
    SDL_GLContext context = SDL_GL_CreateContext(w->window_);
    if (!context) return fail("no GL ES 2.0 context");
    w->context_ = std::make_unique<SdlGLContext>(w->window_, context);
    // Asks swap() to wait for the display's refresh. The result is ignored, as the window works
    // without it.
    SDL_GL_SetSwapInterval(1);
    return w;
}

SdlGLWindow::~SdlGLWindow() {
    context_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Leaves context_ empty, so a second call returns null.
std::unique_ptr<GLContext> SdlGLWindow::takeContext() {
    return std::move(context_);
}

Size SdlGLWindow::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {float(w), float(h)};
}

// Size in pixels, which can exceed windowSize() on high-density displays: an 800 x 600 window at
// double density has 1600 x 1200.
Size SdlGLWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {float(w), float(h)};
}

void SdlGLWindow::setWindowSize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
}

void SdlGLWindow::swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace eng
