// The first scene: shows nothing of its own, builds the welcome scene at once and shows it no sooner than 3 s
// after the splash began, so the building time counts towards the wait.
#pragma once

#include <cstdint>

#include "platform/engine/scene/Scene.h"

class Splash : public eng::Layer {
public:
    static constexpr int64_t kMinimumMs = 3000;

    static Splash* create();
    static eng::Scene* createScene();
    ~Splash() override;
    bool init() override;
    void onEnterTransitionDidFinish() override;

private:
    void buildWelcome();
    void showWelcome();

    int64_t m_initMs = 0;
    eng::Scene* m_welcome = nullptr;  // retained until shown
};
