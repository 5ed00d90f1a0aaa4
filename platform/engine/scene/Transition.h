// Scene transitions. While one runs, input is off; the outgoing scene keeps running until the end.
//
// Order of callbacks: at the start the outgoing scene gets onExitTransitionDidStart and the incoming one
// onEnter; at the end the outgoing scene gets onExit and cleanup, and the incoming one
// onEnterTransitionDidFinish. A new replaceScene during a transition ends it at once, with the same
// callbacks, before the new scene enters.
#pragma once

#include <algorithm>

#include "platform/engine/scene/Scene.h"

namespace eng {

class TransitionScene : public Scene {
public:
    ~TransitionScene() override;
    Scene* getInScene() const { return in_; }
    Scene* getOutScene() const { return out_; }
    float getDuration() const { return duration_; }
    float getElapsed() const { return elapsed_; }
    // Progress in [0, 1].
    float getProgress() const { return duration_ > 0 ? std::min(elapsed_ / duration_, 1.0f) : 1.0f; }
    bool isFinished() const { return finished_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty) override;
    // Called by the director when the transition is replaced: finishes both scenes' callbacks now.
    void finish();

protected:
    bool initWithDuration(float duration, Scene* in);
    virtual void drawTransition(Renderer& renderer, const AffineTransform& parentTransform,
                                bool parentDirty) = 0;

private:
    void tick(float dt);

    Scene* in_ = nullptr;   // retained
    Scene* out_ = nullptr;  // retained; null when the transition starts from nothing
    float duration_ = 0;
    float elapsed_ = 0;
    bool finished_ = false;
    bool outExited_ = false;
};

// Fades the outgoing scene to a colour in the first half, then the incoming scene from it in the second.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene, Color3B color = Color3B::black());
    ~TransitionFade() override;
    // Opacity of the colour over the picture at the current progress.
    uint8_t getOverlayOpacity() const;

protected:
    void drawTransition(Renderer& renderer, const AffineTransform& parentTransform,
                        bool parentDirty) override;

private:
    bool initWithColor(float duration, Scene* scene, Color3B color);
    Node* overlay_ = nullptr;  // retained
};

}  // namespace eng
