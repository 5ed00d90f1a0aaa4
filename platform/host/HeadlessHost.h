// Drives the engine without a window: virtual time in fixed steps, scripted touches and keys, background and
// foreground calls on the application.
//
// Every step advances the platform clock by exactly the frame step before the frame runs, so millisecond
// readings, scheduler dt and random seeds all agree. Touch positions are in design points.
#pragma once

#include <cstdint>

#include "platform/engine/base/Math.h"
#include "platform/engine/events/Event.h"

namespace eng {

class Application;

struct HeadlessOptions {
    Size frameSize{1363, 768};
    Size designSize{1363, 768};
    double frameStep = 1.0 / 60;
    int64_t startMs = 0;  // 0 = the clock's default virtual start
};

class HeadlessHost {
public:
    explicit HeadlessHost(HeadlessOptions options = {});
    ~HeadlessHost();

    // Switches the clock to virtual time, sets the view and launches the application (may be null for tests
    // that build scenes themselves). False when the application refused to start.
    bool launch(Application* app);

    void step();
    void runFrames(int frames);
    // Runs whole frames until at least `seconds` of virtual time has passed.
    void advance(double seconds);
    double frameStep() const { return options_.frameStep; }

    // Input, dispatched at the next frame.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);

    // The application goes to the background for `ms` of virtual time, during which no frame runs.
    void background(int64_t ms);

private:
    HeadlessOptions options_;
    Application* app_ = nullptr;
};

}  // namespace eng
