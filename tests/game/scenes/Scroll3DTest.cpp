// The pet carousel on its own, six stands on a ring: the opening spin, steps in both directions and their
// refusals at the ends and while a step runs, and the fading of the pets far from the front.
#include "scenes/Scroll3D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "kit/TQSprite.h"
#include "platform/engine/scene/Scene.h"
#include "tests/support/Harness.h"

namespace {

// Puts six equal stands on a ring, starts the opening spin and hangs the ring into the harness's
// scene. The tests then alternate between asking for a step and restsWith(), because scale, colour
// and touch state are only settled once the ring has come to rest.
class Scroll3DTest : public ::testing::Test {
protected:
    void SetUp() override {
        ring = Scroll3D::create();
        for (int i = 0; i < 6; ++i) {
            TQSprite* stand = TQSprite::create("game/common/petnone.png");
            stand->setScale(1.1f);
            // The saved scale of 1.1 is the size the later tests expect of each stand that is not
            // in front.
            stand->saveCurrentScale();
            ring->addItem(stand);
        }
        ring->showScroll3D();
        ring->hintshowScroll3D();
        harness.scene()->addChild(ring);
    }
    // Steps until the ring rests and the front pet has grown; true when `front` is in front then.
    bool restsWith(int front) {
        // A timeout is recorded as a failure here but does not end the test, so callers that
        // depend on the rest assert the result.
        EXPECT_TRUE(harness.runUntil([&] { return ring->isStarted() && !ring->isMoving(); }, 10));
        harness.step(30);  // the front stand's growth
        return ring->getFrontIndex() == front;
    }

    // As a member the harness is built before SetUp creates the first sprite, and each test gets a
    // new one.
    mivel::test::Harness harness;
    Scroll3D* ring = nullptr;
};

TEST_F(Scroll3DTest, TheOpeningSpinEndsWithTheFirstPetInFrontAtOneAndAHalf) {
    ASSERT_TRUE(restsWith(0));
    EXPECT_EQ(ring->getState(), kScrollFirstInFront);
    // The offset is 270 with the first pet in front and falls by 30 for each step, down to 120 for
    // the sixth.
    EXPECT_FLOAT_EQ(ring->getOffset(), 270);
    EXPECT_FLOAT_EQ(ring->getItem(0)->getScale(), 1.5f);
    EXPECT_TRUE(ring->getItem(0)->isEnabled());
    EXPECT_FALSE(ring->getItem(1)->isEnabled());
    EXPECT_FALSE(ring->scrollToNextItem(kScrollIncrease)) << "nothing before the first pet";
}

// The cases share one ring. Each is played from the first pet and states the pet in front and the
// state left behind.
TEST_F(Scroll3DTest, EachStepBringsTheNextPetInFrontAndTheEndsRefuse) {
    struct Case {
        std::vector<int> steps;
        int front;
        // The direction of the last step, unless the ring stands at an end: one step out and one
        // back gives kScrollFirstInFront and not kScrollIncrease.
        ScrollDirection3D state;
    };
    const Case cases[] = {
        {{kScrollDecrease}, 1, kScrollDecrease},
        {{kScrollDecrease, kScrollDecrease}, 2, kScrollDecrease},
        {{kScrollDecrease, kScrollDecrease, kScrollIncrease}, 1, kScrollIncrease},
        {{kScrollDecrease, kScrollIncrease}, 0, kScrollFirstInFront},
        {{kScrollDecrease, kScrollDecrease, kScrollDecrease, kScrollDecrease, kScrollDecrease},
         5,
         kScrollLastInFront},
    };
    ASSERT_TRUE(restsWith(0));
    for (const Case& c : cases) {
        // Winds the ring back to the first pet after the previous case. A refused step ends the
        // test through the assertion, so the loop cannot hang.
        while (ring->getFrontIndex() != 0) {
            ASSERT_TRUE(ring->scrollToNextItem(kScrollIncrease));
            // No stand has index -1, so the result is ignored and the call serves only as a wait.
            restsWith(-1);
        }
        for (int direction : c.steps) {
            ASSERT_TRUE(ring->scrollToNextItem(direction));
            restsWith(-1);
        }
        EXPECT_EQ(ring->getFrontIndex(), c.front) << c.steps.size();
        EXPECT_EQ(ring->getState(), c.state) << c.steps.size();
        EXPECT_FLOAT_EQ(ring->getOffset(), 270 - 30 * float(c.front));
        for (int i = 0; i < ring->getItemCount(); ++i) {
            TQSprite* stand = ring->getItem(i);
            bool front = i == c.front;
            // A stand brought forward by a step grows to 1.4, also when it is the first pet again;
            // the 1.5 belongs to the opening spin.
            EXPECT_FLOAT_EQ(stand->getScale(), front ? 1.4f : 1.1f) << i;
            EXPECT_EQ(stand->isEnabled(), front) << i;
            if (!front) {
                EXPECT_EQ(stand->getColor(), Scroll3D::kSideColour) << i;
            }
        }
    }
    // Relies on the last case having left the ring at the sixth pet.
    EXPECT_FALSE(ring->scrollToNextItem(kScrollDecrease)) << "nothing after the last pet";
}

TEST_F(Scroll3DTest, TurningBackInTheMiddleOfAStepIsRefusedSoTheRingStaysOnItsGrid) {
    ASSERT_TRUE(restsWith(0));
    ASSERT_TRUE(ring->scrollToNextItem(kScrollDecrease));
    // Leaves the first pet behind, so that a step back would be allowed and the refusal below can
    // only come from the running step.
    ASSERT_TRUE(restsWith(1));
    ASSERT_TRUE(ring->scrollToNextItem(kScrollDecrease));
    harness.step(5);
    EXPECT_FALSE(ring->scrollToNextItem(kScrollIncrease));
    ASSERT_TRUE(restsWith(2));
    // Two whole steps from 270, so the refused turn has not shifted the offset.
    EXPECT_FLOAT_EQ(ring->getOffset(), 210);
    EXPECT_TRUE(ring->getItem(2)->isClickAble()) << "the pet in front can be chosen";
}

TEST_F(Scroll3DTest, PetsFarFromTheFrontFadeOut) {
    ASSERT_TRUE(restsWith(0));
    struct Case {
        int front;
        std::vector<int> faded;
    };
    // Stands three or more places from the front fade, counted by index and not around the ring:
    // with 5 in front, item 0 is five away and fades. The cases build on each other, so 0 to 2
    // must also come back when 1 is in front.
    for (const Case& c : {Case{5, {0, 1, 2}}, Case{1, {4, 5}}, Case{3, {0}}}) {
        ring->specialDispose(c.front);
        harness.step(20);
        for (int i = 0; i < ring->getItemCount(); ++i) {
            bool faded = std::find(c.faded.begin(), c.faded.end(), i) != c.faded.end();
            EXPECT_EQ(ring->getItem(i)->getOpacity(), faded ? 0 : 255)
                << "front " << c.front << " item " << i;
        }
    }
}

}  // namespace
