// The loading scene every scene change after the splash goes through.
//
// It fades in, releases what the old scene left behind, waits for the next scene's background preloads when
// the scene has any, builds the next scene from the registry and shows it once the loading animation has been
// on screen for at least 500 ms. Two requests in one frame: the later wins. Once a loading scene has entered,
// further requests are refused until it has handed over, so one change builds exactly one next scene.
#pragma once

#include <cstdint>

#include "app/GameNumber.h"
#include "kit/TQHandles.h"
#include "kit/TQLayer.h"

namespace eng {
class EventListenerCustom;
class Scene;
}  // namespace eng
class TQLayerJson;

class Loading : public TQLayer {
public:
    static constexpr int64_t kMinimumMs = 500;
    static constexpr float kFadeSeconds = 0.8f;
    // The layout and the animation it plays while the next scene is made.
    static const TQLayoutFile kLayout;
    static const TQLayoutAnimation kLoadingAnimation;

    // The loading layer that will build `number`; null when a change is already under way.
    static Loading* gotoScene(GameNumber number, void* parameter);
    static eng::Scene* createNextScene(GameNumber number, void* parameter);
    static bool isChangeInProgress();

    ~Loading() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void releaseResources();
    void loadNextScene();
    void createAndShowNextScene();
    void showNextScene(eng::Scene* next);

    GameNumber getGameNumber() const { return m_number; }
    int getPendingPreloads() const { return m_pending; }

private:
    bool initWith(GameNumber number, void* parameter);
    void removeListeners();

    GameNumber m_number = GameNumber::None;
    void* m_parameter = nullptr;
    int64_t m_startMs = 0;
    int m_pending = 0;
    bool m_built = false;
    eng::EventListenerCustom* m_startListener = nullptr;
    eng::EventListenerCustom* m_completeListener = nullptr;
    TQLayerJson* m_layout = nullptr;
};
