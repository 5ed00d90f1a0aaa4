// The desktop window's mouse and keys as the engine receives them: fingers in design points, the mirrored
// second finger, the back and menu keys, and the window presets.
#include "platform/host/DesktopInput.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListener.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/scene/Director.h"
#include "platform/host/DesktopHost.h"
#include "tests/support/Harness.h"

namespace {

// One finger in one event. The position is copied while the event is delivered, so later moves of
// the same touch do not change it.
struct Seen {
    char phase;  // b, m, e
    int id;
    eng::Vec2 at;
};

class DesktopInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A frame half the design size: one pixel is two design points.
        harness_ = std::make_unique<mivel::test::Harness>(eng::HeadlessOptions{.frameSize = {682, 384}});
        auto* listener = eng::EventListenerTouchAllAtOnce::create();
        // Builds one callback for each phase. An event that carries several touches adds one entry
        // per finger, in the order they are delivered.
        auto record = [this](char phase) {
            return [this, phase](const std::vector<eng::Touch*>& touches, eng::Event*) {
                for (eng::Touch* t : touches)
                    seen_.push_back({phase, t->getId(), t->getLocation()});
            };
        };
        listener->onTouchesBegan = record('b');
        listener->onTouchesMoved = record('m');
        listener->onTouchesEnded = record('e');
        eng::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(listener, 1);
        // Must match the harness's frame, since pixels are flipped and mirrored against this size.
        input_.setFrameSize({682, 384});
    }
    void step() { harness_->step(); }

    std::unique_ptr<mivel::test::Harness> harness_;
    eng::DesktopInput input_;
    std::vector<Seen> seen_;
};

TEST_F(DesktopInputTest, LeftButtonIsOneFingerInDesignPoints) {
    input_.buttonDown({100, 84}, false);
    input_.motion({110, 84}, false);
    input_.buttonUp({110, 94});
    // All three inputs are given before a single frame runs, and each must still arrive as its own
    // event.
    step();
    ASSERT_EQ(seen_.size(), 3u);
    EXPECT_EQ(seen_[0].phase, 'b');
    EXPECT_EQ(seen_[0].id, 0);
    // Two points a pixel: 100 pixels across are about 200, and 384 - 84 = 300 pixels from the
    // bottom are 600.
    EXPECT_TRUE(seen_[0].at.fuzzyEquals({200.5f, 600}, 1.0f));  // y flips: pixel 84 from the top
    EXPECT_EQ(seen_[2].phase, 'e');
    EXPECT_TRUE(seen_[2].at.fuzzyEquals({220.5f, 580}, 1.0f));
}

TEST_F(DesktopInputTest, ShiftAddsAMirroredSecondFingerThatComesAndGoes) {
    input_.buttonDown({100, 100}, true);
    step();
    ASSERT_EQ(seen_.size(), 2u);
    EXPECT_EQ(seen_[1].id, 1);
    // Mirrored around the centre: pixel (582, 284), design about (1164, 200).
    eng::Vec2 first = seen_[0].at, second = seen_[1].at;
    // Wherever the first finger is, the middle between both must be the centre of the 1363 x 768
    // design, (681.5, 384).
    eng::Vec2 centre = (first + second) / 2;
    EXPECT_TRUE(centre.fuzzyEquals({681.5f, 384}, 1.5f));
    input_.motion({120, 100}, false);  // Shift let go mid-drag: finger 1 lifts
    step();
    EXPECT_EQ(seen_[2].phase, 'e');
    EXPECT_EQ(seen_[2].id, 1);
    EXPECT_FALSE(input_.hasSecondFinger());
    input_.shiftChanged(true);
    input_.buttonUp({120, 100});
    step();
    std::vector<char> phases;
    for (const Seen& s : seen_)
        phases.push_back(s.phase);
    // Both fingers go down, the second lifts before the first one's move is sent, Shift brings the
    // second back, and the button's release ends both.
    EXPECT_EQ(phases, (std::vector<char>{'b', 'b', 'e', 'm', 'b', 'e', 'e'}));
    // A finger left active here would still count as held in the next gesture.
    EXPECT_EQ(eng::Director::getInstance().getActiveTouchCount(), 0u);
}

TEST_F(DesktopInputTest, EscapeIsBackAndMIsMenu) {
    std::vector<eng::KeyCode> keys;
    auto* listener = eng::EventListenerKeyboard::create();
    listener->onKeyPressed = [&](eng::KeyCode key, eng::Event*) { keys.push_back(key); };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(listener, 1);
    EXPECT_TRUE(input_.key(SDLK_ESCAPE, true));
    EXPECT_TRUE(input_.key(SDLK_m, true));
    // A key without a mapping is refused and must add nothing to the list below.
    EXPECT_FALSE(input_.key(SDLK_F12, true));
    step();
    EXPECT_EQ(keys, (std::vector<eng::KeyCode>{eng::KeyCode::Back, eng::KeyCode::Menu}));
}

TEST(DesktopPresets, KeepTheHeightAndSetTheShape) {
    // The height times each shape: 900 * 16 / 9 = 1600, 900 * 19.5 / 9 = 1950 and 900 * 4 / 3 =
    // 1200. A key without a preset gives 0.
    EXPECT_EQ(eng::presetWidth('1', 900), 1600);
    EXPECT_EQ(eng::presetWidth('2', 900), 1950);
    EXPECT_EQ(eng::presetWidth('3', 900), 1200);
    EXPECT_EQ(eng::presetWidth('4', 900), 0);
}

}  // namespace
