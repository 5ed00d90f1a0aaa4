// Runs actions one after another on the same node.
//
// Each child gets its share of the sequence's time in order; when the time passes a child's end, the child
// gets its final update and is stopped before the next one starts. Zero-length children (instant actions,
// zero durations) therefore run exactly once, in order, in the update that reaches them: several in a row all
// run in one frame, and one at the very end runs in the sequence's last update. A progress of exactly 1 ends
// every child. An overshooting ease (progress above 1) drives the last child that has a duration beyond its
// end, and the zero-length children after it wait until the progress comes back to 1.
//
// A child may stop the sequence, stop every action of the node, remove the node or start the sequence again
// from inside its update; the sequence then touches nothing more of the interrupted run. The sequence reads
// its children's durations when it is created and again each time it starts, so a child that picks a new
// duration when it starts takes effect from the next run of the sequence.
#pragma once

#include <type_traits>
#include <vector>

#include "platform/engine/actions/Action.h"

namespace eng {

class Sequence : public ActionInterval {
public:
    template <class... Actions>
    requires(std::is_convertible_v<Actions*, FiniteTimeAction*>&&...) static Sequence* create(
        Actions*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    // Null entries are logged and left out.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    Sequence* clone() const override;
    // The reversed children in reverse order; none when a child has no reverse.
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    size_t getActionCount() const { return actions_.size(); }

private:
    void layout();
    float startOf(size_t index) const { return index == 0 ? 0 : ends_[index - 1]; }

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<float> ends_;  // each child's end, in seconds from the sequence's start
    size_t lastTimed_ = 0;     // the last child with a positive duration; the child count when none
    size_t current_ = 0;
    bool currentStarted_ = false;
    unsigned run_ = 0;  // changes on every start and stop, so an update can tell it was interrupted
};

}  // namespace eng
