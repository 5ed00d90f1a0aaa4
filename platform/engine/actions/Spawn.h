// Runs actions at the same time on the same node; it lasts as long as its longest child.
//
// All children start together. A child shorter than the spawn gets its final update and is stopped when its
// own time is up (a zero-length child in the first update); the longest children follow the spawn's progress
// and are stopped with it. Children are updated in the order given, so of two that set the same property the
// later wins. A child may stop the spawn or remove the node from inside its update; the spawn then touches
// nothing more. Durations are read at creation and at every start, as for Sequence.
#pragma once

#include <type_traits>
#include <vector>

#include "platform/engine/actions/Action.h"

namespace eng {

class Spawn : public ActionInterval {
public:
    template <class... Actions>
    requires(std::is_convertible_v<Actions*, FiniteTimeAction*>&&...) static Spawn* create(
        Actions*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    // Null entries are logged and left out.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    Spawn* clone() const override;
    // Every child reversed, the shorter ones delayed so that all of them end together; none when a child has
    // no reverse.
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    size_t getActionCount() const { return actions_.size(); }

private:
    void layout();

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<char> finished_;  // per child: ended before the spawn
    unsigned run_ = 0;
};

}  // namespace eng
