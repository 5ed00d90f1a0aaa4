// The desktop loop: window events, the shape presets, screenshots and the frame pacing on real time.
#include "platform/host/DesktopHost.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/gl/GLBackend.h"
#include "platform/engine/gl/SdlGLWindow.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/Application.h"
#include "platform/engine/scene/Director.h"
#include "platform/host/DesktopInput.h"

namespace eng {
namespace {

// Runs the application in a desktop window. runDesktop opens the window, hands its GL context to
// the director's renderer, launches the application and then keeps a DesktopLoop going until a
// quit event, the director's end or the frame limit. Each pass drains the SDL events, advances the
// director, takes a screenshot if one is due, swaps and sleeps off the rest of the frame. Pointer
// and key events go to DesktopInput, and the director and the input must share one frame size in
// drawable pixels.
constexpr const char* kTag = "desktop";

class DesktopLoop {
public:
    // Only references are kept, so the options and the window must outlive the loop; runDesktop
    // holds both until run has returned.
    DesktopLoop(const DesktopOptions& options, SdlGLWindow& window) : options_(options), window_(window) {}
    void run();

private:
    void handle(const SDL_Event& event);
    void resized();
    // Mouse positions arrive in window units; the frame is in drawable pixels.
    Vec2 toPixels(int x, int y) const;
    void saveScreenshot();

    const DesktopOptions& options_;
    SdlGLWindow& window_;
    DesktopInput input_;
    bool quit_ = false;
    // Set by F12 while events are handled and served after the frame has been drawn, when there is
    // a picture to read.
    bool screenshotWanted_ = false;
    bool background_ = false;
    int screenshotNumber_ = 0;
};

// On a high-density display a window 800 wide may have 1600 drawable pixels, so x 100 becomes 200.
// A zero window size gives scale 1 instead of a division by zero.
Vec2 DesktopLoop::toPixels(int x, int y) const {
    Size w = window_.windowSize(), d = window_.drawableSize();
    float sx = w.width > 0 ? d.width / w.width : 1, sy = w.height > 0 ? d.height / w.height : 1;
    return {float(x) * sx, float(y) * sy};
}

void DesktopLoop::resized() {
    Size frame = window_.drawableSize();
    // An empty drawable is ignored, so the director and the input keep the last usable size.
    if (frame.width <= 0 || frame.height <= 0) return;
    Director& director = Director::getInstance();
    // Setting the frame refits the design resolution with the policy the application chose.
    director.setFrameSize(frame);
    input_.setFrameSize(frame);
}

void DesktopLoop::saveScreenshot() {
    std::string folder = options_.screenshotFolder.empty() ? FileUtils::getInstance().getWritablePath()
                                                           : options_.screenshotFolder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    FileUtils::getInstance().createDirectory(folder);
    // The next free number, so screenshots of earlier runs stay.
    char name[64];
    // The counter lives as long as the loop, so the search goes on from the last number used. If
    // 0001 and 0002 exist, the first screenshot of a run becomes 0003.
    do {
        std::snprintf(name, sizeof(name), "mivel-%04d.png", ++screenshotNumber_);
    } while (FileUtils::getInstance().isFileExist(folder + name));
    Image image = Director::getInstance().getRenderer().readPixels();
    if (image.saveToFile(folder + name, false, PngCompression::Fast)) {
        logFormat(LogLevel::Info, kTag, "screenshot %s%s", folder.c_str(), name);
    } else {
        logFormat(LogLevel::Warn, kTag, "could not save the screenshot %s%s", folder.c_str(), name);
    }
}

void DesktopLoop::handle(const SDL_Event& e) {
    bool shift = (SDL_GetModState() & KMOD_SHIFT) != 0;
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            // SDL sends this event for size changes made by the program as well as by the user, so
            // the width presets are covered too.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized();
            // background_ pairs the two notifications, so the application gets no second one of a
            // kind in a row. Without an application the flag stays false and frames go on while
            // minimized.
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !background_ && options_.app) {
                background_ = true;
                options_.app->applicationDidEnterBackground();
            }
            if (e.window.event == SDL_WINDOWEVENT_RESTORED && background_ && options_.app) {
                background_ = false;
                options_.app->applicationWillEnterForeground();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT)
                input_.buttonDown(toPixels(e.button.x, e.button.y), shift);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) input_.buttonUp(toPixels(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            input_.motion(toPixels(e.motion.x, e.motion.y), shift);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool pressed = e.type == SDL_KEYDOWN;
            SDL_Keycode key = e.key.keysym.sym;
            if (key == SDLK_LSHIFT || key == SDLK_RSHIFT) input_.shiftChanged(pressed);
            // The input sees presses and releases first, and a key it takes does nothing more.
            // Repeats are dropped before it, and only a fresh press reaches the shortcuts below.
            if (e.key.repeat || input_.key(key, pressed) || !pressed) break;
            if (key == SDLK_F12) screenshotWanted_ = true;
            if (key == SDLK_F5 && options_.onReload) options_.onReload();
            int height = int(window_.windowSize().height);
            // The range check comes before the cast because SDL gives non-character keys large
            // codes, which could narrow to one of the preset digits.
            if (int width = key < 128 ? presetWidth(char(key), height) : 0) {
                window_.setWindowSize(width, height);
            }
            break;
        }
        default:
            break;
    }
}

void DesktopLoop::run() {
    Director& director = Director::getInstance();
    // Gives the input its frame size before the first event; runDesktop has set only the
    // director's.
    resized();
    auto last = std::chrono::steady_clock::now();
    for (uint64_t frame = 0; !quit_ && !director.isEnded(); ++frame) {
        // A limit of 0 or less means no limit. Passes spent in the background count as well.
        if (options_.frames > 0 && frame >= uint64_t(options_.frames)) break;
        SDL_Event event;
        while (SDL_PollEvent(&event))
            handle(event);
        if (options_.beforeFrame) options_.beforeFrame(frame);
        auto now = std::chrono::steady_clock::now();
        // A long stall (a debugger, a dragged window) is one long frame at most a tenth of a second long.
        float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
        // Updated even while the director is not advanced, so time spent minimized does not arrive
        // as one long step on return.
        last = now;
        if (!background_) director.mainLoop(dt);
        // Adding 1 puts the first periodic screenshot at the end of a full period: a setting of 30
        // saves after frames 29, 59 and so on, counted from 0.
        bool periodic = options_.screenshotEvery > 0 && (frame + 1) % uint64_t(options_.screenshotEvery) == 0;
        if (screenshotWanted_ || periodic)
            saveScreenshot();  // before the swap, while the back buffer holds it
        screenshotWanted_ = false;
        window_.swap();
        // Vsync paces most displays; this keeps the loop near the animation interval where it does not.
        auto budget = std::chrono::duration<double>(director.getAnimationInterval());
        // Measured from the start of the director's step, so drawing, saving and any wait in the
        // swap all count. With a budget of 16 ms and 5 ms spent, the loop sleeps for 11 ms.
        auto spent = std::chrono::steady_clock::now() - now;
        if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
}

}  // namespace

// Keeps the height and derives the width, with 0 for keys that are no preset. A height of 720
// gives 1280 for '1', 1560 for '2' and 960 for '3'.
int presetWidth(char key, int height) {
    switch (key) {
        case '1':
            return int(std::lround(height * 16.0 / 9.0));
        case '2':
            return int(std::lround(height * 19.5 / 9.0));
        case '3':
            return int(std::lround(height * 4.0 / 3.0));
        default:
            return 0;
    }
}

int runDesktop(const DesktopOptions& options) {
    std::string error;
    std::unique_ptr<SdlGLWindow> window = SdlGLWindow::create(options.title, int(options.windowSize.width),
                                                              int(options.windowSize.height), &error);
    if (!window) {
        logFormat(LogLevel::Info, kTag, "no window: %s", error.c_str());
        return kDesktopNoDisplay;
    }
    Director& director = Director::getInstance();
    auto backend = std::make_unique<GLBackend>(window->takeContext(), GLBackend::Screen::DefaultFramebuffer);
    // The name is read here because the next statement moves the backend into the renderer.
    logFormat(LogLevel::Info, kTag, "drawing with %s", backend->rendererName().c_str());
    director.setRenderer(std::make_unique<Renderer>(std::move(backend)));
    Clock::useRealTime();
    // Set before the launch, so the application finds a real frame size when it builds its first
    // scene.
    director.setFrameSize(window->drawableSize());
    if (options.app && !options.app->applicationDidFinishLaunching()) {
        // Replaces the GL renderer while the window still exists; the window is destroyed when
        // this function returns.
        director.setRenderer(std::make_unique<Renderer>());
        return kDesktopAppRefused;
    }
    DesktopLoop loop(options, *window);
    loop.run();
    // The scene's textures and the backend's context go before the window.
    director.reset();
    // Comes after the reset, so the scenes are let go while the GL renderer is still in place.
    director.setRenderer(std::make_unique<Renderer>());
    return kDesktopOk;
}

}  // namespace eng
