// The reverse of an interval action as an interval action, for wrappers (speed, repeat forever, easing) that
// can only drive interval actions. None when the action has no reverse or its reverse is not an interval
// action.
#pragma once

#include "platform/engine/actions/Action.h"

namespace eng {

inline ActionInterval* reverseInterval(const ActionInterval& action) {
    return dynamic_cast<ActionInterval*>(action.reverse());  // a reverse of another kind stays in the pool
}

}  // namespace eng
