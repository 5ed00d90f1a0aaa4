// The dispatcher's registry and its three dispatch paths (touches, keys, custom events).
//
// Every dispatch first settles its call order into a buffer of its own (one per nesting depth), so callbacks
// may add, remove or reorder listeners, or free nodes, without disturbing the walk: each listener is checked
// again just before it is called. A listener removed while any dispatch runs keeps its registry reference
// until the outermost dispatch ends, which keeps it alive for a walk that still holds it.
#include "platform/engine/events/EventDispatcher.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "platform/engine/base/Log.h"
#include "platform/engine/events/SceneGraphOrder.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/scene/Node.h"

namespace eng {
namespace {

// The listeners of one kind of event; every custom event name is a kind of its own.
struct Group {
    std::vector<EventListener*> fixed;  // ascending priority; equal priorities in order of registration
    // Counted so that order() can skip the walk of the node tree when it is 0, and so that a
    // custom group is dropped only once both parts are empty.
    size_t sceneGraph = 0;              // registered scene-graph listeners of this kind, kept per node
    bool empty() const { return fixed.empty() && sceneGraph == 0; }
};

// Keeps the list sorted: upper_bound finds the first listener with a higher priority, so a new one
// lands behind its equals. Inserting 1 into priorities -5, 1, 1, 3 puts it at index 3, before the
// 3. The listener's own priority must be set before the call.
void insertFixed(std::vector<EventListener*>& fixed, EventListener* listener) {
    auto at = std::upper_bound(
        fixed.begin(), fixed.end(), listener->getFixedPriority(),
        [](int priority, const EventListener* l) { return priority < l->getFixedPriority(); });
    fixed.insert(at, listener);
}

// Whether the listener may be called by a dispatch that began when the registration serial stood at
// `horizon`.
bool isLive(const EventListener* listener, uint64_t horizon) {
    // The serial also covers a listener that a callback removes and adds again: it is registered,
    // but its new serial lies beyond the horizon, so the running dispatch skips it.
    if (!listener->isRegistered() || listener->getRegistrationSerial() > horizon) return false;
    if (!listener->isEnabled() || listener->isPaused()) return false;
    // A fixed-priority listener has no node and passes here. The node is asked at call time, since
    // an earlier callback may have stopped it.
    const Node* node = listener->getSceneGraphNode();
    return !node || node->isRunning();
}

void warn(const char* what) {
    logWrite(LogLevel::Warn, kEngineTag, what);
}

}  // namespace

// The registry behind the dispatcher. A registered listener sits in one of two places: its group's
// fixed list, or the byNode list of its node together with a count in the group. add and
// unregister keep these in step, and order() merges them into the call order that callInOrder and
// dispatchTouch walk. `claiming` holds plain pointers without a reference, so unregister must take
// a listener out of it.
struct EventDispatcher::Impl {
    Group oneByOne, allAtOnce, keyboard;
    std::unordered_map<std::string, Group> custom;
    // Scene-graph listeners of every kind, per node, in order of registration.
    std::unordered_map<Node*, std::vector<EventListener*>> byNode;
    // Every listener that holds a touch, so a lost touch's claims can be found. Listeners whose claims ended
    // may linger (even twice) until the next began compacts the list; that keeps ending a claim free of a
    // search.
    std::vector<EventListenerTouchOneByOne*> claiming;
    // Registry references of listeners removed while depth > 0, released when it is back to 0.
    std::vector<EventListener*> removedPending;
    // The call order of each dispatch depth; a deque, so a nested dispatch never moves an outer one's buffer.
    std::deque<std::vector<EventListener*>> orders;
    std::vector<ShownListeners> shown;  // scratch for the scene-graph walk
    size_t depth = 0;                   // dispatches (and bulk removals) under way
    uint64_t serial = 0;

    // Runs before the members are destroyed, so the lists still exist while the registry gives
    // back its references.
    ~Impl() { removeAll(); }

    // With create false, a custom name without listeners answers null and leaves no new entry in
    // the map. order() compares groups by address, which works because unordered_map keeps its
    // elements in place when it rehashes.
    Group* groupOf(const EventListener* listener, bool create) {
        switch (listener->getType()) {
            case EventListener::Type::TouchOneByOne:
                return &oneByOne;
            case EventListener::Type::TouchAllAtOnce:
                return &allAtOnce;
            case EventListener::Type::Keyboard:
                return &keyboard;
            case EventListener::Type::Custom:
                break;
        }
        const std::string& name = static_cast<const EventListenerCustom*>(listener)->getEventName();
        if (create) return &custom[name];
        auto it = custom.find(name);
        return it == custom.end() ? nullptr : &it->second;
    }

    void add(EventListener* listener, Node* node, int fixedPriority) {
        // This reference belongs to the registry; unregister gives it back, at once or through
        // removedPending.
        listener->retain();
        listener->setRegistered(true);
        listener->setRegistrationSerial(++serial);
        listener->setSceneGraphNode(node);
        Group& group = *groupOf(listener, true);
        if (node) {
            // Overwrites what an earlier registration may have left, as a listener can be removed
            // and then added again.
            listener->setFixedPriority(0);
            listener->setPaused(!node->isRunning());
            byNode[node].push_back(listener);
            ++group.sceneGraph;
        } else {
            listener->setFixedPriority(fixedPriority);
            listener->setPaused(false);
            insertFixed(group.fixed, listener);
        }
    }

    // Expects a registered listener: the byNode entry and the group are used without a check, so
    // callers test isRegistered first.
    void unregister(EventListener* listener) {
        listener->setRegistered(false);
        Group* group = groupOf(listener, false);
        if (Node* node = listener->getSceneGraphNode()) {
            auto it = byNode.find(node);
            std::erase(it->second, listener);
            // Nodes are not retained here, so a node's key must not outlive its last listener.
            if (it->second.empty()) byNode.erase(it);
            --group->sceneGraph;
            listener->setSceneGraphNode(nullptr);
        } else {
            std::erase(group->fixed, listener);
        }
        if (listener->getType() == EventListener::Type::TouchOneByOne) {
            auto* touch = static_cast<EventListenerTouchOneByOne*>(listener);
            // Claims left on the listener would count again if it were added a second time.
            touch->claimedTouchIds().clear();
            std::erase(claiming, touch);
        }
        if (listener->getType() == EventListener::Type::Custom && group->empty()) {
            // The name is read from the listener, so this must come before the release below.
            // Afterwards `group` no longer points to anything.
            custom.erase(static_cast<EventListenerCustom*>(listener)->getEventName());
        }
        // Last step, because release may free the listener, while an order buffer of a running
        // dispatch may still hold the pointer.
        if (depth > 0) {
            removedPending.push_back(listener);
        } else {
            listener->release();
        }
    }

    // Defers releases while it lives, so no listener is freed under a walk that still holds it.
    struct Hold {
        Impl& impl;
        explicit Hold(Impl& owner) : impl(owner) { ++impl.depth; }
        ~Hold() {
            // The count drops before the releases, so a single removal set off by a listener's
            // destructor releases at once.
            if (--impl.depth == 0) impl.releaseRemoved();
        }
    };

    // The list must be a copy and not one of the registry's own, since unregister edits those. The
    // hold keeps the pointers valid to the end of the loop, and a listener listed twice is removed
    // once.
    void unregisterEach(const std::vector<EventListener*>& listeners) {
        Hold hold(*this);
        for (EventListener* listener : listeners) {
            if (listener->isRegistered()) unregister(listener);
        }
    }

    // Collects first and removes afterwards, because unregister erases from the very lists and map
    // entries iterated here.
    void removeAll() {
        std::vector<EventListener*> all;
        for (Group* group : {&oneByOne, &allAtOnce, &keyboard})
            all.insert(all.end(), group->fixed.begin(), group->fixed.end());
        for (auto& [name, group] : custom)
            all.insert(all.end(), group.fixed.begin(), group.fixed.end());
        for (auto& [node, listeners] : byNode)
            all.insert(all.end(), listeners.begin(), listeners.end());
        unregisterEach(all);
    }

    void releaseRemoved() {
        // Swapped out first: a release can run destructors that remove further listeners, which
        // must not change the list being walked.
        std::vector<EventListener*> removed;
        removed.swap(removedPending);
        for (EventListener* listener : removed)
            listener->release();
    }

    // Sets the flag on listeners registered now. Nothing is remembered for the node, so a listener
    // added later takes its state from isRunning() in add.
    void setPausedForTarget(Node* target, bool paused, bool recursive) {
        if (!target) return;
        if (auto it = byNode.find(target); it != byNode.end()) {
            for (EventListener* listener : it->second)
                listener->setPaused(paused);
        }
        if (!recursive) return;
        for (Node* child : target->getChildren())
            setPausedForTarget(child, paused, true);
    }

    void removeForTarget(Node* target, bool recursive) {
        if (!target) return;
        // Passes a copy, since unregister shrinks the node's vector and erases the entry along
        // with its last listener.
        if (auto it = byNode.find(target); it != byNode.end()) unregisterEach(std::vector(it->second));
        if (!recursive) return;
        // Reads the children again at each step, because releasing a listener may run code that
        // changes them.
        for (size_t i = 0; i < target->getChildren().size(); ++i)
            removeForTarget(target->getChildren()[i], true);
    }

    // Fixed below 0, scene graph front to back, fixed above 0, into the buffer of the dispatch at `level`.
    const std::vector<EventListener*>& order(Group& group, size_t level) {
        std::vector<EventListener*>& out = orders[level];
        out.clear();
        // The list is sorted and 0 is refused on entry, so the first priority not below 0 starts
        // the positive part: -5, -1, 1, 3 split at index 2.
        auto positive =
            std::partition_point(group.fixed.begin(), group.fixed.end(),
                                 [](const EventListener* l) { return l->getFixedPriority() < 0; });
        out.insert(out.end(), group.fixed.begin(), positive);
        if (group.sceneGraph > 0) {
            // A node's list mixes all kinds, so each listener is tested by its group; for custom
            // events this also tells the names apart.
            auto ofGroup = [&](const EventListener* l) { return groupOf(l, false) == &group; };
            collectFrontToBack(
                [&](Node* node) -> const std::vector<EventListener*>* {
                    auto it = byNode.find(node);
                    if (it == byNode.end() || std::none_of(it->second.begin(), it->second.end(), ofGroup)) {
                        return nullptr;
                    }
                    return &it->second;
                },
                shown);
            // The entries point into byNode and hold only until the registry changes. Copying the
            // listeners out before a callback runs ends that dependence and lets all depths share
            // `shown`.
            for (const ShownListeners& entry : shown) {
                for (EventListener* listener : *entry.listeners) {
                    if (ofGroup(listener)) out.push_back(listener);
                }
            }
        }
        out.insert(out.end(), positive, group.fixed.end());
        return out;
    }

    // L must be the listener class of the group's kind, as the cast is unchecked. The group is
    // read only while order() fills the buffer, so a callback may remove the last listener of a
    // custom event, and the group with it, without disturbing the loop.
    template <class L, class Call>
    void callInOrder(Group& group, size_t level, uint64_t horizon, Event* event, const Call& call) {
        for (EventListener* listener : order(group, level)) {
            if (!isLive(listener, horizon)) continue;
            event->setCurrentTarget(listener->getSceneGraphNode());
            call(static_cast<L*>(listener));
            if (event->isStopped()) return;
        }
    }

    void dispatch(Event* event) {
        // Taken before the hold raises depth: the outermost dispatch uses buffer 0, one started
        // from its callback buffer 1.
        const size_t level = depth;
        while (orders.size() <= level)
            orders.emplace_back();
        // With serial at 7, a listener added by a callback gets 8: this dispatch skips it, while a
        // nested one starts with horizon 8 and can call it.
        const uint64_t horizon = serial;
        Hold hold(*this);
        switch (event->getType()) {
            case Event::Type::Touch:
                dispatchTouch(static_cast<EventTouch*>(event), level, horizon);
                break;
            case Event::Type::Keyboard: {
                auto* key = static_cast<EventKeyboard*>(event);
                callInOrder<EventListenerKeyboard>(
                    keyboard, level, horizon, event, [&](EventListenerKeyboard* l) {
                        const auto& callback = key->isPressed() ? l->onKeyPressed : l->onKeyReleased;
                        if (callback) callback(key->getKeyCode(), event);
                    });
                break;
            }
            case Event::Type::Custom: {
                auto* named = static_cast<EventCustom*>(event);
                // Looked up with find, so sending a name nobody listens to adds no empty group.
                auto it = custom.find(named->getEventName());
                if (it == custom.end()) break;
                callInOrder<EventListenerCustom>(it->second, level, horizon, event,
                                                 [&](EventListenerCustom* l) {
                                                     if (l->onEvent) l->onEvent(named);
                                                 });
                break;
            }
        }
    }

    // One-by-one listeners are walked touch by touch: the first touch passes through them before
    // the second starts. If A and B begin and the first listener claims and swallows only A, the
    // listeners after it are offered B alone, and the all-at-once ones get a list holding just B.
    void dispatchTouch(EventTouch* event, size_t level, uint64_t horizon) {
        using Code = EventTouch::EventCode;
        const Code code = event->getEventCode();
        // Done before delivery, so the claims dropped are old ones and not those this dispatch is
        // about to make.
        if (code == Code::Began) {
            for (const Touch* touch : event->getTouches())
                dropClaims(touch->getId());
        }
        // A copy, so the event's own list stays whole for the loop below and for callbacks that
        // read getTouches.
        std::vector<Touch*> unswallowed(event->getTouches());
        if (!oneByOne.empty()) {
            // Built once for all touches; a listener removed or paused while the first is handled
            // is caught by isLive for the next.
            const std::vector<EventListener*>& listeners = order(oneByOne, level);
            for (Touch* touch : event->getTouches()) {
                for (EventListener* listener : listeners) {
                    if (!isLive(listener, horizon)) continue;
                    bool swallowed =
                        deliver(static_cast<EventListenerTouchOneByOne*>(listener), code, touch, event);
                    // Leaves the whole dispatch: neither the remaining touches nor the all-at-once
                    // listeners are served.
                    if (event->isStopped()) return;
                    if (swallowed) {
                        std::erase(unswallowed, touch);
                        break;
                    }
                }
            }
        }
        if (unswallowed.empty() || allAtOnce.empty()) return;
        // Refills this level's buffer, which is free now that the one-by-one walk is over.
        callInOrder<EventListenerTouchAllAtOnce>(
            allAtOnce, level, horizon, event, [&](EventListenerTouchAllAtOnce* l) {
                const auto& callback = code == Code::Began   ? l->onTouchesBegan
                                       : code == Code::Moved ? l->onTouchesMoved
                                       : code == Code::Ended ? l->onTouchesEnded
                                                             : l->onTouchesCancelled;
                if (callback) callback(unswallowed, event);
            });
    }

    // Calls one single-touch listener; answers whether it takes the touch away from the listeners after it.
    bool deliver(EventListenerTouchOneByOne* listener, EventTouch::EventCode code, Touch* touch,
                 Event* event) {
        using Code = EventTouch::EventCode;
        // Claims are kept by id, so they do not depend on the same Touch object being used in
        // every phase.
        const int id = touch->getId();
        event->setCurrentTarget(listener->getSceneGraphNode());
        if (code == Code::Began) {
            // A missing onTouchBegan counts as a refusal: nothing is claimed, so the later phases
            // of this touch pass the listener by.
            if (!listener->onTouchBegan || !listener->onTouchBegan(touch, event)) return false;
            // The callback may have removed the listener. Claiming then would put a pointer into
            // `claiming` that the finished unregister can no longer take out.
            if (listener->isRegistered()) claim(listener, id);
            return listener->isSwallowTouches();
        }
        const std::vector<int>& claimed = listener->claimedTouchIds();
        // Without a claim the listener cannot swallow the touch either, whatever its swallow
        // setting.
        if (std::find(claimed.begin(), claimed.end(), id) == claimed.end()) return false;
        // The claim ends before the callback, which may already begin a new touch.
        if (code != Code::Moved) unclaim(listener, id);
        const auto& callback = code == Code::Moved   ? listener->onTouchMoved
                               : code == Code::Ended ? listener->onTouchEnded
                                                     : listener->onTouchCancelled;
        if (callback) callback(touch, event);
        // Read after the callback, so a change the callback makes to swallowing already counts for
        // this touch.
        return listener->isSwallowTouches();
    }

    // Only the first id enters the listener in `claiming`: claiming 3 and then 5 gives one entry
    // there and two ids on the listener.
    void claim(EventListenerTouchOneByOne* listener, int id) {
        std::vector<int>& claimed = listener->claimedTouchIds();
        if (claimed.empty()) claiming.push_back(listener);
        if (std::find(claimed.begin(), claimed.end(), id) == claimed.end()) claimed.push_back(id);
    }

    void unclaim(EventListenerTouchOneByOne* listener, int id) {
        std::erase(listener->claimedTouchIds(), id);
    }

    // An id that begins again ended unseen before (input was off, or the host lost it): its claims are stale.
    void dropClaims(int id) {
        for (EventListenerTouchOneByOne* listener : claiming)
            std::erase(listener->claimedTouchIds(), id);
        // A listener holding 3 and 5 stays in the list when 3 is dropped and leaves it once 5 is
        // gone too.
        std::erase_if(claiming, [](EventListenerTouchOneByOne* l) { return l->claimedTouchIds().empty(); });
    }
};

EventDispatcher::EventDispatcher() : impl_(new Impl) {}

EventDispatcher::~EventDispatcher() {
    delete impl_;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return warn("addEventListenerWithSceneGraphPriority: no listener or no node");
    if (listener->isRegistered())
        return warn("addEventListenerWithSceneGraphPriority: listener already added");
    impl_->add(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (!listener) return warn("addEventListenerWithFixedPriority: no listener");
    if (fixedPriority == 0)
        return warn("addEventListenerWithFixedPriority: priority 0 is kept for the scene graph");
    if (listener->isRegistered()) return warn("addEventListenerWithFixedPriority: listener already added");
    impl_->add(listener, nullptr, fixedPriority);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& eventName, const std::function<void(EventCustom*)>& callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    // The registry's reference keeps the returned pointer valid until removal; the caller needs it
    // to remove this one listener without the others of the same name.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->isRegistered()) return warn("removeEventListener: listener not registered");
    impl_->unregister(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    impl_->removeForTarget(target, recursive);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    const std::string name = eventName;  // may belong to a listener about to be freed
    auto it = impl_->custom.find(name);
    if (it == impl_->custom.end()) return;
    // Gathered before anything is removed, because removing the last listener erases the group
    // `it` points to. Scene-graph listeners have no index by name, so byNode is searched in full,
    // but only when the count says some exist.
    std::vector<EventListener*> doomed = it->second.fixed;
    if (it->second.sceneGraph > 0) {
        for (auto& [node, listeners] : impl_->byNode) {
            for (EventListener* listener : listeners) {
                if (listener->getType() == EventListener::Type::Custom &&
                    static_cast<EventListenerCustom*>(listener)->getEventName() == name) {
                    doomed.push_back(listener);
                }
            }
        }
    }
    impl_->unregisterEach(doomed);
}

std::vector<EventListenerTouchOneByOne*> EventDispatcher::touchClaimers(int touchId) const {
    std::vector<EventListenerTouchOneByOne*> holders;
    for (EventListenerTouchOneByOne* listener : impl_->claiming) {
        const std::vector<int>& ids = listener->claimedTouchIds();
        bool holds = std::find(ids.begin(), ids.end(), touchId) != ids.end();
        // `claiming` may hold a listener twice, and the answer should name it once.
        if (holds && std::find(holders.begin(), holders.end(), listener) == holders.end())
            holders.push_back(listener);
    }
    return holders;
}

void EventDispatcher::removeAllEventListeners() {
    impl_->removeAll();
}

void EventDispatcher::setPriority(EventListener* listener, int fixedPriority) {
    if (!listener || !listener->isRegistered()) return warn("setPriority: listener not registered");
    if (listener->getSceneGraphNode()) return warn("setPriority: listener has scene-graph priority");
    if (fixedPriority == 0) return warn("setPriority: priority 0 is kept for the scene graph");
    std::vector<EventListener*>& fixed = impl_->groupOf(listener, false)->fixed;
    // Out first, then the new priority, then in again: changing it in place would break the sorted
    // order insertFixed searches by. The listener lands behind others of its new priority. A
    // dispatch already walking its buffer keeps the old place.
    std::erase(fixed, listener);
    listener->setFixedPriority(fixedPriority);
    insertFixed(fixed, listener);
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    impl_->setPausedForTarget(target, true, recursive);
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    impl_->setPausedForTarget(target, false, recursive);
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event) return;
    // Custom events pass even while input is off. An ended touch dropped here leaves its claim
    // standing until the same id begins again.
    if (!enabled_ && event->getType() != Event::Type::Custom) return;
    impl_->dispatch(event);
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    // Lives on the stack for this call alone, so a listener must not keep the pointer it receives.
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

}  // namespace eng
