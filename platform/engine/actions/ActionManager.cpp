// ActionManager: the per-target lists, adding and removing actions by pointer, tag or target, and the
// frame step.
#include "platform/engine/actions/ActionManager.h"

#include <algorithm>

#include "platform/engine/actions/Action.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Node.h"

namespace eng {

// One record per target that has actions. Removing an action only nulls its slot, so indexes held
// by a running loop stay valid; update squeezes the nulls out at its end. The vectors actions and
// armedAt run in parallel and must grow, shift and shrink together.
struct ActionManager::Element {
    Node* target;                   // retained while the element lives
    std::vector<Action*> actions;   // retained; null marks a removed slot until compaction
    std::vector<uint64_t> armedAt;  // per action: the update that added it, skipped in that update
    bool paused = false;
    bool dead = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        logWrite(LogLevel::Warn, kEngineTag, "runAction: no action or no target");
        return;
    }
    Element* element = find(target);
    if (!element) {
        elements_.push_back(std::make_unique<Element>());
        element = elements_.back().get();
        element->target = target;
        // The paused argument counts only here, for a target's first action; a target that already
        // has an element keeps its present state.
        element->paused = paused;
        target->retain();
        index_[target] = element;
    }
    // Removed slots are null and never match, so an action that was just removed can be added
    // again, even within the same update.
    if (std::find(element->actions.begin(), element->actions.end(), action) != element->actions.end()) {
        logWrite(LogLevel::Warn, kEngineTag, "runAction: the action already runs on this node");
        return;
    }
    action->retain();
    element->actions.push_back(action);
    // An action added during update 7 is stamped 7 and skipped until update 8. Outside an update
    // the stamp is 0, which never matches because update raises the counter to at least 1 before
    // it compares.
    element->armedAt.push_back(updating_ ? updateCount_ : 0);
    action->startWithTarget(target);
}

// The slot is cleared before stop runs, so a removal made from inside stop finds nothing here and
// cannot stop or release the action twice. The list's reference goes last, as it may be the final
// one.
void ActionManager::removeAt(Element& element, size_t index) {
    Action* action = element.actions[index];
    if (!action) return;
    element.actions[index] = nullptr;
    action->stop();
    action->release();
}

void ActionManager::dropIfEmpty(Element* element) {
    // During an update the loop walks elements_ by index, so nothing is erased then; the end of
    // update makes this check again for targets left empty.
    if (updating_ || element->dead) return;
    bool empty = std::all_of(element->actions.begin(), element->actions.end(), [](Action* a) { return !a; });
    if (!empty) return;
    element->dead = true;
    index_.erase(element->target);
    // Copied out because the next line frees the element. The release comes last, since it may
    // destroy the node and by then neither container refers to it.
    Node* target = element->target;
    std::erase_if(elements_, [element](const std::unique_ptr<Element>& e) { return e.get() == element; });
    target->release();
}

void ActionManager::removeAllActions() {
    if (updating_) {
        // Elements stay in place until the update compacts them, so walk them instead of waiting for none.
        for (size_t e = 0; e < elements_.size(); ++e)
            removeAllActionsFromTarget(elements_[e]->target);
        return;
    }
    // Outside an update each call empties and drops the front element, which is what brings the
    // loop to its end.
    while (!elements_.empty())
        removeAllActionsFromTarget(elements_.front()->target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    // The size is read again on each pass, so an action appended to this target while another one
    // stops is removed as well.
    for (size_t i = 0; i < element->actions.size(); ++i)
        removeAt(*element, i);
    dropIfEmpty(element);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // Looked up by the original target, because setTarget may have changed the current one. A null
    // original target finds nothing, since addAction refuses null targets.
    Element* element = find(action->getOriginalTarget());
    if (!element) return;
    auto it = std::find(element->actions.begin(), element->actions.end(), action);
    // An action driven by a wrapper, such as the inner action of an ease, has no slot of its own
    // and is left alone.
    if (it == element->actions.end()) return;
    removeAt(*element, size_t(it - element->actions.begin()));
    dropIfEmpty(element);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i] && element->actions[i]->getTag() == tag) {
            removeAt(*element, i);
            break;
        }
    }
    dropIfEmpty(element);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        // Tag -1 gets no special treatment: passing it removes every untagged action of the
        // target.
        if (element->actions[i] && element->actions[i]->getTag() == tag) removeAt(*element, i);
    }
    dropIfEmpty(element);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* element = find(target);
    if (!element) return nullptr;
    for (Action* action : element->actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    if (!element) return 0;
    return size_t(
        std::count_if(element->actions.begin(), element->actions.end(), [](Action* a) { return a; }));
}

// Pausing has no effect on a node without actions and is not remembered for it; such a node starts
// out paused only through addAction's argument.
void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* element = find(target);
    return element && element->paused;
}

// Runs in two phases: first it steps the actions while lists may grow but never shrink, then it
// compacts them and lets go of the targets left empty.
void ActionManager::update(float dt) {
    ++updateCount_;
    updating_ = true;
    size_t elementCount =
        elements_.size();  // targets that get their first action now wait for the next update
    for (size_t e = 0; e < elementCount; ++e) {
        // A step may add targets and make elements_ reallocate, but the elements are held by
        // pointer and none is erased during the loop, so this pointer stays valid.
        Element* element = elements_[e].get();
        if (element->paused) continue;
        for (size_t i = 0; i < element->actions.size(); ++i) {
            Action* action = element->actions[i];
            if (!action || element->armedAt[i] == updateCount_) continue;
            action->retain();  // a step may remove it, and with it the last reference
            action->step(dt);
            // The step may have removed it (slot cleared) or paused the target; a finished action still in
            // its slot is stopped here.
            if (element->actions[i] == action && action->isDone()) removeAt(*element, i);
            action->release();
            // A target paused by one of its own actions gets no further steps in this frame; its
            // remaining actions wait until it is resumed.
            if (element->paused) break;
        }
    }
    // Cleared before the compaction, because dropIfEmpty does nothing while this flag is set.
    updating_ = false;
    // Compact: drop removed slots and targets left without actions.
    std::vector<Node*> emptied;
    for (auto& element : elements_) {
        auto& actions = element->actions;
        auto& armed = element->armedAt;
        size_t out = 0;
        // Moves the survivors forward in order: slots A, null, B become A, B with out at 2, and
        // each stamp moves with its action.
        for (size_t i = 0; i < actions.size(); ++i) {
            if (!actions[i]) continue;
            actions[out] = actions[i];
            armed[out] = armed[i];
            ++out;
        }
        actions.resize(out);
        armed.resize(out);
        if (out == 0) emptied.push_back(element->target);
    }
    // Dropping a target erases from elements_, so it cannot happen inside the loop above. The
    // pointer serves only as a lookup key here, and a target whose element is already gone is
    // passed over.
    for (Node* target : emptied) {
        if (Element* element = find(target)) dropIfEmpty(element);
    }
}

}  // namespace eng
