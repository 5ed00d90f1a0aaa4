// The application object the engine starts: the launch hook, and the background and foreground hooks with the
// session rule (a stay in the background of 30 s or more starts a new session).
#pragma once

#include <cstdint>

#include "app/GameNumber.h"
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
    // A scene other than the welcome to start on, reached through the loading scene instead of the splash: a
    // developer's way straight into one scene.
    void setFirstScene(GameNumber number) { m_firstScene = number; }

private:
    int64_t m_backgroundMs = 0;
    GameNumber m_firstScene = GameNumber::Welcome;
    SessionTimer* m_sessionTimer;
};
