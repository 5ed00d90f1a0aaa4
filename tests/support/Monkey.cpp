// Monkey: drawing each random gesture from the seed and playing it through the harness.
#include "tests/support/Monkey.h"

#include <cstdio>

#include "platform/engine/scene/Director.h"
#include "tests/support/Harness.h"

namespace mivel::test {

// Plays random gestures for a stretch of game time, with a random pause after each. All choices
// come from one generator, and the seed is printed so that a failing run can be repeated; adding,
// removing or reordering a draw changes every gesture after it for the same seed. Positions are
// drawn within the director's visible area.
Monkey::Monkey(Harness& harness, uint32_t seed) : harness_(harness), seed_(seed), random_(seed) {
    std::printf("monkey seed %u\n", seed);
}

float Monkey::x() {
    eng::Director& d = eng::Director::getInstance();
    std::uniform_real_distribution<float> across(d.getVisibleOrigin().x,
                                                 d.getVisibleOrigin().x + d.getVisibleSize().width);
    return across(random_);
}

float Monkey::y() {
    eng::Director& d = eng::Director::getInstance();
    std::uniform_real_distribution<float> up(d.getVisibleOrigin().y,
                                             d.getVisibleOrigin().y + d.getVisibleSize().height);
    return up(random_);
}

void Monkey::oneGesture() {
    std::uniform_int_distribution<int> kind(0, 99);
    // The limits are running totals out of 100: 45 taps, 20 drags, 10 long presses, 7 pinches, 8
    // back keys, 4 menu keys and 3 trips to the background. The last 3 values do nothing but wait.
    int k = kind(random_);
    eng::Vec2 at(x(), y());
    if (k < 45) {
        harness_.tap(at);
    } else if (k < 65) {
        harness_.drag(at, {x(), y()}, std::uniform_real_distribution<double>(0.05, 0.6)(random_));
    } else if (k < 75) {
        harness_.drag({at, at}, std::uniform_real_distribution<double>(0.5, 1.5)(random_));  // a long press
    } else if (k < 82) {
        harness_.pinch(at, 100, std::uniform_real_distribution<float>(20, 400)(random_),
                       std::uniform_real_distribution<float>(-90, 90)(random_), 0.3);
    } else if (k < 90) {
        harness_.pressBack();
    } else if (k < 94) {
        harness_.pressKey(eng::KeyCode::Menu);
    } else if (k < 97) {
        harness_.background(std::uniform_int_distribution<int>(100, 40000)(random_));
    }
    harness_.advance(std::uniform_real_distribution<double>(0.0, 1.0)(random_));
}

void Monkey::play(double seconds) {
    eng::Director& d = eng::Director::getInstance();
    double start = double(d.getTotalFrames()) * harness_.host().frameStep();
    // Time is checked between gestures only, so the last one may run past the limit. Play also
    // stops once the director has ended.
    while (double(d.getTotalFrames()) * harness_.host().frameStep() - start < seconds && !d.isEnded())
        oneGesture();
}

}  // namespace mivel::test
