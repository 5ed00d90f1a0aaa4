// A pause: does nothing for its duration. Sequences use it to space their steps; subclasses may choose their
// duration anew each time they start.
#pragma once

#include "platform/engine/actions/Action.h"

namespace eng {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    DelayTime* clone() const override;
    DelayTime* reverse() const override { return clone(); }
};

}  // namespace eng
