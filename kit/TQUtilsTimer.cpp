// TQUtilsTimer: the instance, delayed work under fresh keys, and the pending platform result delivered on the
// next frame.
#include "kit/TQUtilsTimer.h"

#include "kit/TQUtilsState.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scheduler.h"

TQUtilsTimer* TQUtilsTimer::getInstance() {
    static TQUtilsTimer* timer = new TQUtilsTimer();
    return timer;
}

void TQUtilsTimer::delayExecute(float delay, std::function<void(float)> callback) {
    getInstance()->execute(delay, std::move(callback));
}

void TQUtilsTimer::execute(float delay, std::function<void(float)> callback) {
    int n = ++tq::detail::state().delayCounter;
    std::string key = TQUtils::stringAddInt("_utilsTimer", n, 1);
    eng::Director::getInstance().getScheduler().schedule(std::move(callback), this, 0, 0, delay, false, key);
}

void TQUtilsTimer::start() {
    tq::detail::state().timerStarted = true;
    eng::Director::getInstance().getScheduler().schedule([this](float dt) { onTimer(dt); }, this, 0, 0, 0,
                                                         false, "_utilsTimerResult");
}

void TQUtilsTimer::onTimer(float) {
    tq::detail::UtilsState& s = tq::detail::state();
    // The flag and the pending result are reset before the callback runs, so a result that arrives
    // during the callback is not wiped afterwards and can be scheduled anew.
    s.timerStarted = false;
    tq::detail::PendingResult result = std::move(s.pending);
    s.pending = {};
    // The callback may replace or clear itself while it runs; call a copy.
    TQUtils::ActionCallback callback = s.callback;
    // Without a callback the result is dropped, as it has already been taken out of the state.
    if (callback && result.present) callback(result.code, result.text.c_str());
}
