// The first scene: shows nothing of its own, builds the welcome scene at once and shows it no sooner than 3 s
// after the splash began, so the building time counts towards the wait. When the welcome cannot be built, the
// splash hands over to the loading scene at the same time instead, which builds it again.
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

protected:
    // The welcome scene, from the scene registry; null when it cannot be built.
    virtual eng::Scene* buildWelcomeScene();

private:
    void buildWelcome();
    void showWelcome();

    int64_t m_initMs = 0;
    eng::Scene* m_welcome = nullptr;  // retained until shown
};
