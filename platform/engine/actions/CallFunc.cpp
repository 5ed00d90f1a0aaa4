// CallFunc and CallFuncN: creation, copies and the call.
#include "platform/engine/actions/CallFunc.h"

#include "platform/engine/scene/Node.h"

namespace eng {

CallFunc* CallFunc::create(std::function<void()> function) {
    return createInit<CallFunc>(std::move(function));
}

bool CallFunc::init(std::function<void()> function) {
    function_ = std::move(function);
    return true;
}

CallFunc* CallFunc::clone() const {
    // Copies the function object along with whatever it captured by value, so the two actions do
    // not share that state.
    return create(function_);
}

void CallFunc::update(float) {
    if (!function_) return;
    // The function may remove this action and drop its last reference; without this one, function_
    // would be destroyed while it is still running.
    RefPtr<CallFunc> keep(this);
    function_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return createInit<CallFuncN>(std::move(function));
}

bool CallFuncN::init(std::function<void(Node*)> function) {
    function_ = std::move(function);
    return true;
}

CallFuncN* CallFuncN::clone() const {
    return create(function_);
}

void CallFuncN::update(float) {
    if (!function_ || !target_) return;
    RefPtr<CallFuncN> keep(this);
    // Holds the node as well, so it outlives the call even if the function detaches it.
    RefPtr<Node> node(target_);
    function_(node.get());
}

}  // namespace eng
