// The application object the engine starts: the launch hook, and the background and foreground hooks with the
// session rule (a stay in the background of 30 s or more starts a new session).
#pragma once

#include <cstdint>

#include "platform/engine/scene/Application.h"

class SessionTimer;

class GameApp : public eng::Application {
public:
    static constexpr int64_t kNewSessionMs = 30000;

    GameApp();
    ~GameApp() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    SessionTimer* sessionTimer() const { return m_sessionTimer; }

private:
    int64_t m_backgroundMs = 0;
    SessionTimer* m_sessionTimer;
};
