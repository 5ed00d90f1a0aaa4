// Blinking: the node is hidden and shown `blinks` times over the duration, and gets back the visibility it
// had at the start when the action stops, whether it ended or was stopped early.
#pragma once

#include "platform/engine/actions/Action.h"

namespace eng {

class Blink : public ActionInterval {
public:
    // A negative count is taken as 0 (no blinking) and logged.
    static Blink* create(float duration, int blinks);
    bool init(float duration, int blinks);
    Blink* clone() const override;
    Blink* reverse() const override { return clone(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    int blinks_ = 0;
    bool originalVisible_ = true;
};

}  // namespace eng
