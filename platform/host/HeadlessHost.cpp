// HeadlessHost: launching the application, fixed steps, and the scripted input and lifecycle calls.
#include "platform/host/HeadlessHost.h"

#include <cmath>

#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/base/BackgroundWork.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/scene/Application.h"
#include "platform/engine/scene/Director.h"

namespace eng {

// Runs the engine's main loop on a virtual clock. launch prepares the clock, the view and the
// audio hook before the application starts; step then moves the clock and the director by the same
// amount, and runFrames and advance are built on it. Touch and key calls only queue on the
// director, so they wait for a later step.
HeadlessHost::HeadlessHost(HeadlessOptions options) : options_(options) {}

HeadlessHost::~HeadlessHost() = default;

bool HeadlessHost::launch(Application* app) {
    // The clock must be virtual before the application starts, or its first readings would come
    // from real time.
    Clock::useVirtualTime(options_.startMs ? options_.startMs : Clock::kDefaultVirtualStartMs);
    Director& director = Director::getInstance();
    director.setFrameSize(options_.frameSize);
    director.setDesignResolutionSize(options_.designSize.width, options_.designSize.height,
                                     ResolutionPolicy::NoBorder);
    // Sounds advance with the frames the host runs, and their endings reach the game on the main thread.
    director.addFrameHook("audio", [](float dt) { AudioEngine::update(dt); });
    app_ = app;
    return !app_ || app_->applicationDidFinishLaunching();
}

void HeadlessHost::step() {
    // Background work finishes before the frame, so what the frame finds done does not depend on
    // thread speed.
    BackgroundWork::waitUntilIdle();
    Clock::advance(options_.frameStep);
    Director::getInstance().mainLoop(float(options_.frameStep));
}

void HeadlessHost::runFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        step();
}

void HeadlessHost::advance(double seconds) {
    // Written as a negation so that NaN is refused too. With a step of 1/60, 0.1 seconds runs 6
    // frames and 0.11 runs 7, since 6.6 rounds up.
    if (!(seconds > 0)) return;
    // A tiny allowance keeps float noise in `seconds` from adding a frame.
    int frames = int(std::ceil(seconds / options_.frameStep - 1e-6));
    runFrames(frames);
}

void HeadlessHost::touchBegan(int id, Vec2 location) {
    Director::getInstance().queueTouch(EventTouch::EventCode::Began, id, location);
}

void HeadlessHost::touchMoved(int id, Vec2 location) {
    Director::getInstance().queueTouch(EventTouch::EventCode::Moved, id, location);
}

void HeadlessHost::touchEnded(int id, Vec2 location) {
    Director::getInstance().queueTouch(EventTouch::EventCode::Ended, id, location);
}

void HeadlessHost::touchCancelled(int id, Vec2 location) {
    Director::getInstance().queueTouch(EventTouch::EventCode::Cancelled, id, location);
}

void HeadlessHost::keyPressed(KeyCode key) {
    Director::getInstance().queueKey(key, true);
}

void HeadlessHost::keyReleased(KeyCode key) {
    Director::getInstance().queueKey(key, false);
}

void HeadlessHost::background(int64_t ms) {
    // The clock moves between the two calls, so the application sees the whole pause when it
    // returns.
    if (app_) app_->applicationDidEnterBackground();
    Clock::advanceMilliseconds(ms);
    if (app_) app_->applicationWillEnterForeground();
}

}  // namespace eng
