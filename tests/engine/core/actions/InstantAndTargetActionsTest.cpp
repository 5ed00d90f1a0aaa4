// Instant actions, and the actions that drive node kinds through an interface: frame animation, progress,
// flip and value tweens. The node kinds here are small stand-ins that record what they were given.
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/actions/ActionTargets.h"
#include "platform/engine/actions/ActionTween.h"
#include "platform/engine/actions/Animate.h"
#include "platform/engine/actions/Animation.h"
#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/InstantActions.h"
#include "platform/engine/actions/Progress.h"
#include "platform/engine/actions/Repeat.h"
#include "platform/engine/actions/Sequence.h"
#include "tests/engine/core/actions/ActionTestSupport.h"

namespace actions_test {
namespace {

using eng::Node;
using eng::Vec2;

// The id lets a test compare the frames shown as plain numbers instead of pointers.
struct Frame : eng::Ref {
    explicit Frame(int id_) : id(id_) {}
    int id;
};

// Implements both display interfaces, so one node kind serves the Animate and the flip tests. A
// plain Node has neither and takes the logged path.
class FrameNode : public Node, public eng::FrameDisplayTarget, public eng::Flippable {
public:
    static FrameNode* create() { return eng::createInit<FrameNode>(); }
    void setDisplayFrame(eng::Ref* frame) override {
        // Holding the frame in a RefPtr keeps it alive while it is shown.
        shown = frame;
        // The cast is unchecked, so a caller must pass a non-null Frame. Showing the same frame
        // twice adds two entries, which is how the tests notice needless updates.
        ids.push_back(static_cast<Frame*>(frame)->id);
    }
    eng::Ref* getDisplayFrame() const override { return shown.get(); }
    void setFlippedX(bool f) override { flippedX = f; }
    void setFlippedY(bool f) override { flippedY = f; }

    eng::RefPtr<eng::Ref> shown;
    std::vector<int> ids;
    bool flippedX = false, flippedY = false;
};

// Keeps just the latest percentage but the full history of tween calls, so a test can count the
// calls as well as check their values.
class ProgressNode : public Node, public eng::ProgressTarget, public eng::ActionTweenDelegate {
public:
    static ProgressNode* create() { return eng::createInit<ProgressNode>(); }
    void setPercentage(float p) override { percentage = p; }
    float getPercentage() const override { return percentage; }
    // The key goes first in the stored pair, although the value is the first argument.
    void updateTweenAction(float value, const std::string& key) override { tweens.emplace_back(key, value); }

    float percentage = 0;
    std::vector<std::pair<std::string, float>> tweens;
};

class ActionsInstant : public ActionTest {};

// Chains instant actions in one Sequence. As none of them takes time, the whole chain must be over
// after a single step.
TEST_F(ActionsInstant, VisibilityPlaceAndCallFuncN) {
    Node* seen = nullptr;
    node_->runAction(eng::Sequence::create(eng::Hide::create(), eng::Place::create({7, 8}),
                                           eng::CallFuncN::create([&](Node* n) {
                                               seen = n;
                                               // Checked inside the callback, because this is the
                                               // one moment when Hide has run and the later toggle
                                               // has not. After the run the node is visible again.
                                               EXPECT_FALSE(n->isVisible());
                                           }),
                                           eng::ToggleVisibility::create()));
    EXPECT_EQ(runToEnd(node_), 1);
    EXPECT_EQ(seen, node_);
    EXPECT_TRUE(node_->isVisible());
    EXPECT_EQ(node_->getPosition(), Vec2(7, 8));
    // The toggle hides the visible node and the reverse of Show must leave it hidden. A reverse
    // that showed the node would make the check below fail.
    node_->runAction(eng::Sequence::create(eng::ToggleVisibility::create(), eng::Show::create()->reverse()));
    runToEnd(node_);
    EXPECT_FALSE(node_->isVisible());
    node_->runAction(eng::Hide::create()->reverse());
    runToEnd(node_);
    EXPECT_TRUE(node_->isVisible());
}

TEST_F(ActionsInstant, RemoveSelfTakesTheNodeOutOfTheTree) {
    // The RefPtr keeps the node alive once its parent has let go of it, so that its parent and
    // running state can still be read.
    eng::RefPtr<Node> node(addNode());
    node->runAction(eng::RemoveSelf::create());
    runToEnd(node.get());
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_FALSE(node->isRunning());
}

// FlipY is set to true and then undone by its reverse, so flippedY ends false while flippedX stays
// true. The plain node lacks Flippable, so its action must end with a log entry that names the
// node.
TEST_F(ActionsInstant, FlipOnAFlippableNodeAndLogsOnAPlainOne) {
    FrameNode* sprite = FrameNode::create();
    scene_->addChild(sprite);
    sprite->runAction(eng::Sequence::create(eng::FlipX::create(true), eng::FlipY::create(true),
                                            eng::FlipY::create(true)->reverse()));
    runToEnd(sprite);
    EXPECT_TRUE(sprite->flippedX);
    EXPECT_FALSE(sprite->flippedY);
    node_->setName("plain");
    node_->runAction(eng::FlipX::create(true));
    runToEnd(node_);
    EXPECT_TRUE(eng::logContains("FlipX: 'plain' cannot flip"));
}

class ActionsAnimate : public ActionTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, since the sprite is added to scene_ just below.
        ActionTest::SetUp();
        sprite_ = FrameNode::create();
        scene_->addChild(sprite_);
        for (int id = 0; id < 4; ++id)
            frames_.emplace_back(new Frame(id));
        // Gives back the reference that came with new. Without this the frames would outlive their
        // RefPtrs and leak.
        for (auto& f : frames_)
            f->release();  // the RefPtrs own them
    }
    // Builds an animation from the first count frames, with ids 0 to count - 1, each shown for one
    // delay unit. count must not exceed the four frames made in SetUp, as the index is not
    // checked.
    eng::Animation* animation(int count, float delay, unsigned loops = 1) {
        std::vector<eng::Ref*> list;
        for (int i = 0; i < count; ++i)
            list.push_back(frames_[size_t(i)].get());
        return eng::Animation::create(list, delay, loops);
    }

    FrameNode* sprite_ = nullptr;
    std::vector<eng::RefPtr<Frame>> frames_;
};

// Three frames of 0.25 s last 0.75 s. The first step, at 0.125 s, shows frame 0, and the step that
// lands exactly on 0.25 s already shows frame 1. Steps of 0.125 are exact in binary, so rounding
// cannot move these boundaries.
TEST_F(ActionsAnimate, ShowsEachFrameForItsDelayAndEndsOnTheLast) {
    sprite_->runAction(eng::Animate::create(animation(3, 0.25f)));
    director().mainLoop(0.125f);
    EXPECT_EQ(sprite_->ids, (std::vector<int>{0}));
    director().mainLoop(0.125f);
    EXPECT_EQ(sprite_->ids, (std::vector<int>{0, 1}));
    // Four more steps lead from 0.25 s to 0.75 s. The ids still hold three entries after six
    // steps, so a frame is set when it changes and not on each step.
    EXPECT_EQ(runToEnd(sprite_, 0.125f), 4);
    EXPECT_EQ(sprite_->ids, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(sprite_->shown.get(), frames_[2].get());
}

TEST_F(ActionsAnimate, LoopsAndUnevenDelays) {
    eng::Animation* a = animation(2, 0.25f, 2);
    a->addFrame(frames_[3].get(), 2);  // twice as long
    // One pass lasts 0.25 + 0.25 + 2 * 0.25 = 1 s. The two loops are not part of this figure,
    // though the action plays both, as the six ids show.
    EXPECT_FLOAT_EQ(a->getDuration(), 1);
    sprite_->runAction(eng::Animate::create(a));
    runToEnd(sprite_, 0.125f);
    EXPECT_EQ(sprite_->ids, (std::vector<int>{0, 1, 3, 0, 1, 3}));
}

TEST_F(ActionsAnimate, RestoresTheOriginalFrameWhenAskedAndRunsForever) {
    sprite_->setDisplayFrame(frames_[3].get());
    // Drops the entry made by setting the original frame, so that the 3 at the end of the list can
    // come only from the restore.
    sprite_->ids.clear();
    eng::Animation* a = animation(2, 0.1f);
    a->setRestoreOriginalFrame(true);
    sprite_->runAction(eng::Animate::create(a));
    runToEnd(sprite_, 0.05f);
    EXPECT_EQ(sprite_->ids, (std::vector<int>{0, 1, 3}));

    sprite_->ids.clear();
    // This new animation does not ask for a restore, so no 3 appears between the passes. The
    // action never ends, hence a fixed number of frames instead of runToEnd.
    sprite_->runAction(eng::RepeatForever::create(eng::Animate::create(animation(2, 0.1f))));
    frames(8, 0.05f);  // two passes of 0.2 s
    EXPECT_EQ(sprite_->ids, (std::vector<int>{0, 1, 0, 1}));
}

TEST_F(ActionsAnimate, ReverseShowsTheFramesBackwards) {
    // The forward action is never run on a node, so the RefPtr is what holds it while its reverse
    // is made and played.
    eng::RefPtr<eng::Animate> forward(eng::Animate::create(animation(3, 0.1f)));
    sprite_->runAction(forward->reverse());
    runToEnd(sprite_, 0.05f);
    EXPECT_EQ(sprite_->ids, (std::vector<int>{2, 1, 0}));
}

TEST_F(ActionsAnimate, BadInputIsLoggedAndSkipped) {
    EXPECT_EQ(eng::Animate::create(nullptr), nullptr);
    // The null entry is dropped, which leaves one frame, and the negative delay becomes 0.
    eng::Animation* a = eng::Animation::create({nullptr, frames_[0].get()}, -1);
    EXPECT_EQ(a->getFrames().size(), 1u);
    EXPECT_EQ(a->getDelayPerUnit(), 0.0f);
    node_->setName("plain");
    node_->runAction(eng::Animate::create(animation(2, 0.1f)));
    // On a node that cannot show frames the action still has to run out, or a sequence containing
    // it would hang.
    EXPECT_GT(runToEnd(node_), 0);
    EXPECT_TRUE(eng::logContains("Animate: 'plain' cannot show frames"));
    EXPECT_TRUE(eng::logContains("Animation: a frame without a sprite frame"));
}

class ActionsProgressAndTween : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        bar_ = ProgressNode::create();
        scene_->addChild(bar_);
    }
    ProgressNode* bar_ = nullptr;
};

TEST_F(ActionsProgressAndTween, ProgressToStartsFromTheCurrentPercentage) {
    // The start is read from the node when the action begins: from 20 to 80, half-way is 20 + 60 *
    // 0.5 = 50.
    bar_->percentage = 20;
    bar_->runAction(eng::ProgressTo::create(1, 80));
    director().mainLoop(0.5f);
    EXPECT_EQ(bar_->percentage, 50.0f);
    runToEnd(bar_, 0.5f);
    EXPECT_EQ(bar_->percentage, 80.0f);
}

TEST_F(ActionsProgressAndTween, ProgressFromToAndItsReverse) {
    // The RefPtr is needed because reverse() is called after the node has finished with the
    // action. The first run goes from 100 to 0, with 75 after a quarter, and the reverse goes back
    // up to 100.
    eng::RefPtr<eng::ProgressFromTo> fill(eng::ProgressFromTo::create(1, 100, 0));
    bar_->runAction(fill.get());
    director().mainLoop(0.25f);
    EXPECT_EQ(bar_->percentage, 75.0f);
    runToEnd(bar_, 0.25f);
    EXPECT_EQ(bar_->percentage, 0.0f);
    bar_->runAction(fill->reverse());
    runToEnd(bar_, 0.25f);
    EXPECT_EQ(bar_->percentage, 100.0f);
}

TEST_F(ActionsProgressAndTween, TweenHandsTheValueToTheDelegate) {
    bar_->runAction(eng::ActionTween::create(1, "width", 10, 30));
    director().mainLoop(0.5f);
    runToEnd(bar_, 0.5f);
    // Two steps give exactly two calls, with no extra one at the start or the end. The values are
    // 10 + 20 * 0.5 = 20 and then 30. The assertion also guards the indexing below.
    ASSERT_EQ(bar_->tweens.size(), 2u);
    EXPECT_EQ(bar_->tweens[0], (std::pair<std::string, float>("width", 20)));
    EXPECT_EQ(bar_->tweens[1], (std::pair<std::string, float>("width", 30)));
}

TEST_F(ActionsProgressAndTween, NodesWithoutTheInterfaceAreLoggedAndLeftAlone) {
    node_->setName("plain");
    node_->runAction(eng::ProgressTo::create(0.1f, 50));
    node_->runAction(eng::ActionTween::create(0.1f, "alpha", 0, 1));
    // Both actions run side by side on the plain node and must still finish, each with its own log
    // entry.
    EXPECT_GT(runToEnd(node_), 0);
    EXPECT_TRUE(eng::logContains("progress: 'plain' shows no progress"));
    EXPECT_TRUE(eng::logContains("ActionTween: 'plain' takes no tweens (key 'alpha')"));
}

// A delay that picks a new length every time it starts, as a random delay does.
class GrowingDelay : public eng::DelayTime {
public:
    static GrowingDelay* create() { return eng::createInit<GrowingDelay>(0.25f); }
    // A clone is a fresh object whose starts_ is 0 again, so it does not carry on the count of the
    // original.
    GrowingDelay* clone() const override { return create(); }
    void startWithTarget(Node* target) override {
        // The length is set before the base class starts: 0.25 s at the first start, 0.5 s at the
        // second, 0.75 s at the third.
        setDuration(0.25f * float(++starts_));
        DelayTime::startWithTarget(target);
    }

private:
    // Lives on across the passes of RepeatForever, which restarts the same object. That is what
    // makes the delay grow.
    int starts_ = 0;
};

TEST_F(ActionsInstant, SequenceTakesUpADurationChosenAtTheChildsLastStart) {
    // Holds the frame count at the end of each pass. The test looks at differences, so the count
    // at which it begins does not matter.
    std::vector<uint64_t> at;
    node_->runAction(eng::RepeatForever::create(eng::Sequence::create(
        GrowingDelay::create(), eng::CallFunc::create([&] { at.push_back(director().getTotalFrames()); }))));
    // The first four passes need 1 + 1 + 2 + 3 = 7 steps of a quarter second, so 12 steps are
    // enough for the four entries read below.
    frames(12, 0.25f);
    // Passes of 1, 1, 2 and 3 quarters: each pass waits as long as the delay chose when it last started.
    ASSERT_GE(at.size(), 4u);
    EXPECT_EQ(at[1] - at[0], 1u);
    EXPECT_EQ(at[2] - at[1], 2u);
    EXPECT_EQ(at[3] - at[2], 3u);
}

}  // namespace
}  // namespace actions_test
