// The scheduler target of the kit's deferred work and of platform results delivered on the next frame.
//
// One instance, created on first need and never released: what it schedules may outlive every scene.
#pragma once

#include <functional>

#include "platform/engine/base/Ref.h"

class TQUtilsTimer : public eng::Ref {
public:
    static TQUtilsTimer* getInstance();

    // Runs `callback` once after `delay` seconds under a key of its own, so any number can wait at once.
    static void delayExecute(float delay, std::function<void(float)> callback);
    void execute(float delay, std::function<void(float)> callback);
    // Delivers the pending platform result on the next frame; scheduling again replaces the waiting delivery.
    void start();
    void onTimer(float dt);
};
