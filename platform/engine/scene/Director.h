// The director: owns the running scene, the scheduler, the action manager, the event dispatcher and the
// renderer, and runs one frame per mainLoop call.
//
// A frame: apply a pending scene change, dispatch the input queued since the last frame, update the scheduler
// (actions first), run the frame hooks (audio and other engine services), draw, then drain the autorelease
// pool. replaceScene only records the request; the change happens at the start of the next frame, and the
// last request made in a frame wins. Without a transition the old scene gets onExitTransitionDidStart, onExit
// and cleanup and is released before the new one gets onEnter and onEnterTransitionDidFinish.
//
// The design resolution is fitted to the frame with the no-border policy: scaled to cover the frame, cut
// evenly on the longer side. The visible size and origin give the part of the design area that is on screen.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/base/Math.h"
#include "platform/engine/events/Event.h"
#include "platform/engine/events/Touch.h"

namespace eng {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

enum class ResolutionPolicy { NoBorder, ShowAll, ExactFit };

class Director {
public:
    static Director& getInstance();

    Scheduler& getScheduler() { return *scheduler_; }
    ActionManager& getActionManager() { return *actionManager_; }
    EventDispatcher& getEventDispatcher() { return *eventDispatcher_; }
    Renderer& getRenderer() { return *renderer_; }
    void setRenderer(std::unique_ptr<Renderer> renderer);

    // View.
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getWinSize() const { return designSize_; }
    Size getVisibleSize() const { return visibleSize_; }
    Vec2 getVisibleOrigin() const { return visibleOrigin_; }
    // Pixels per design point on each axis.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // A frame pixel (origin top left, y down) to design points (origin bottom left, y up).
    Vec2 convertFrameToDesign(Vec2 framePixel) const;

    // Scenes.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return running_; }
    Scene* getNextScene() const { return next_; }

    // Loop.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }
    void startAnimation() { animating_ = true; }
    void stopAnimation() { animating_ = false; }
    bool isAnimating() const { return animating_; }
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    void mainLoop(float dt);
    // Asks the host to close the application after the current frame.
    void end() {
        ended_ = true;
        animating_ = false;
    }
    bool isEnded() const { return ended_; }
    uint64_t getTotalFrames() const { return frames_; }

    // Services that run once per frame after the scheduler, whatever scene is shown. Survive reset().
    void addFrameHook(const std::string& name, std::function<void(float)> hook);
    void removeFrameHook(const std::string& name);
    // Caches register what they release on purgeCachedData.
    void addPurgeHook(const std::string& name, std::function<void()> hook);
    void removePurgeHook(const std::string& name);
    void purgeCachedData();
    // Only the hook named "textures": the texture cache drops textures nobody uses.
    void purgeUnusedTextures();

    // Input from the host, in design points; queued and dispatched at the next frame.
    void queueTouch(EventTouch::EventCode phase, int id, Vec2 location);
    void queueKey(KeyCode key, bool pressed);
    size_t getActiveTouchCount() const { return touches_.size(); }
    // Sees every input as it is queued, with the frame it will be dispatched in (for recording sessions).
    using InputObserver = std::function<void(uint64_t frame, bool isKey, EventTouch::EventCode phase, int id,
                                             Vec2 location, KeyCode key)>;
    void setInputObserver(InputObserver observer) { inputObserver_ = std::move(observer); }

    // Ends the running scene and every scene waiting, drops all schedules, actions and listeners, and drains
    // the pool; the director is then as at start, with its view settings kept. Tests call it between cases.
    void reset();

private:
    Director();
    ~Director();
    void applyNextScene();
    void endScene(Scene* scene, bool cleanup);
    void dispatchInput();
    void updateView();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<Renderer> renderer_;

    Size frameSize_{1363, 768};
    Size designSize_{1363, 768};
    ResolutionPolicy policy_ = ResolutionPolicy::NoBorder;
    Size visibleSize_{1363, 768};
    Vec2 visibleOrigin_;
    float scaleX_ = 1, scaleY_ = 1;

    Scene* running_ = nullptr;   // retained
    Scene* next_ = nullptr;      // retained
    std::vector<Scene*> stack_;  // pushed scenes, retained
    bool cleanupOutgoing_ = true;

    double animationInterval_ = 1.0 / 60;
    bool animating_ = true;
    bool paused_ = false;
    bool ended_ = false;
    uint64_t frames_ = 0;

    std::vector<std::pair<std::string, std::function<void(float)>>> frameHooks_;
    std::vector<std::pair<std::string, std::function<void()>>> purgeHooks_;

    struct QueuedInput {
        bool isKey;
        EventTouch::EventCode phase;
        int id;
        Vec2 location;
        KeyCode key;
        bool pressed;
    };
    std::vector<QueuedInput> input_;
    InputObserver inputObserver_;
    std::vector<std::pair<int, Touch>> touches_;  // fingers down, in order of arrival
};

}  // namespace eng
