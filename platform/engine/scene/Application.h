// The application delegate: what the host calls when the game starts, goes to the background and comes back.
//
// One instance per process; it registers itself on construction so hosts and tests can reach it.
#pragma once

namespace eng {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();

    // Sets up the view and runs the first scene; false aborts the start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
};

}  // namespace eng
