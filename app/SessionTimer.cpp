// SessionTimer: the delayed rating checks after a session starts or resumes.
#include "app/SessionTimer.h"

#include "app/ProductSettings.h"
#include "kit/TQUtils.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scheduler.h"

namespace {

// Each session event books one delayed callback with the director's scheduler, and both callbacks
// end in the same rating check. The start and resume bookings carry different keys, so each can be
// told from the other.
constexpr float kRatingDelay = 2.0f;

void checkRating() {
    TQUtils::checkRatingOnStartup(nullptr, product::kRatingMessage, product::kStoreAddress, false);
}

}  // namespace

void SessionTimer::sessionStart() {
    // The callback holds a bare this, so the timer must still exist when the delay runs out.
    eng::Director::getInstance().getScheduler().schedule([this](float dt) { onSessionStartTimer(dt); }, this,
                                                         0, 0, kRatingDelay, false, "onSessionStartTimer");
}

void SessionTimer::sessionResume() {
    eng::Director::getInstance().getScheduler().schedule([this](float dt) { onSessionResumeTimer(dt); }, this,
                                                         0, 0, kRatingDelay, false, "onSessionResumeTimer");
}

void SessionTimer::onSessionStartTimer(float) {
    checkRating();
}

void SessionTimer::onSessionResumeTimer(float) {
    checkRating();
}
