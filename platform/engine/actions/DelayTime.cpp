// DelayTime: creation and copies.
#include "platform/engine/actions/DelayTime.h"

namespace eng {

DelayTime* DelayTime::create(float duration) {
    return createInit<DelayTime>(duration);
}

DelayTime* DelayTime::clone() const {
    return create(duration_);
}

}  // namespace eng
