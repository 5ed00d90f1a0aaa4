// The fade shortcuts of the touch model, as the modal dialog and the scenes use them: where each fade starts
// and ends, showing and hiding, how deep children follow, and layers that fade only through their children.
#include <gtest/gtest.h>

#include <cmath>

#include "kit/TQLayer.h"
#include "kit/TQSprite.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/scene/Scene.h"
#include "tests/kit/PictureFixture.h"

namespace {

// Works on a kit sprite with a plain engine sprite as its child, because a fade has to treat the
// two differently: only the kit sprite has a saved opacity.
class TQBaseFade : public mivel::test::PictureFixture {
protected:
    void SetUp() override {
        PictureFixture::SetUp();
        writePicture("ui/dot.png", 4, 4);
    }
    // A kit sprite in the running scene with a plain sprite child; neither cascades opacity.
    TQSprite* addSprite(uint8_t opacity) {
        TQSprite* sprite = TQSprite::create("ui/dot.png");
        // With cascading off, the child's opacity is its own number, so a fade has to act on the
        // child as well for the value to change.
        sprite->setCascadeOpacityEnabled(false);
        sprite->setOpacity(opacity);
        plain = eng::Sprite::create("ui/dot.png");
        plain->setOpacity(opacity);
        sprite->addChild(plain);
        harness->scene()->addChild(sprite);
        return sprite;
    }
    // The tolerance of 2 absorbs rounding to whole opacity steps and frames that do not fall
    // exactly on the half-way point.
    void expectOpacity(const eng::Node* node, int expected, const char* when) {
        EXPECT_NEAR(node->getOpacity(), expected, 2) << when;
    }

    eng::Sprite* plain = nullptr;
};

// Checks each shortcut at its start, at half time and after its end, on the sprite and on its
// child.
TEST_F(TQBaseFade, FadeInsStartFromZeroAndEndAtTheirTarget) {
    struct Case {
        const char* name;
        void (*fade)(TQBase&);
        int sprite, child;  // where each ends, from 200 with 120 saved
    } cases[] = {
        {"fade in", [](TQBase& b) { b.runActionFadeIn(0.5f); }, 255, 255},
        {"to the current opacity", [](TQBase& b) { b.runActionFadeInCurrentOpacity(0.5f); }, 200, 200},
        {"to the saved opacity", [](TQBase& b) { b.runActionFadeInSavedOpacity(0.5f); }, 120, 255},
        {"to a value", [](TQBase& b) { b.runActionFadeTo(0.5f, 60); }, 60, 60},
    };
    for (const Case& c : cases) {
        TQSprite* sprite = addSprite(200);
        // Saved 120, current 200 and full 255 all differ, so a fade that picks the wrong target
        // cannot pass. The plain child cannot follow the saved value and is expected to end at
        // 255.
        sprite->setSavedOpacity(120);
        c.fade(*sprite);
        // The target 60 marks the one row that starts from the current opacity. The others must
        // drop to 0 at once, before a frame has run.
        if (c.sprite != 60) {
            expectOpacity(sprite, 0, c.name);
            expectOpacity(plain, 0, c.name);
        }
        harness->advance(0.25);
        int from = c.sprite == 60 ? 200 : 0;
        // Half of the 0.5 s has passed: a fade-in to 255 is near 127, and the fade from 200 to 60
        // is at 130.
        expectOpacity(sprite, (from + c.sprite) / 2, c.name);
        harness->advance(0.3);
        expectOpacity(sprite, c.sprite, c.name);
        expectOpacity(plain, c.child, c.name);
        sprite->removeFromParent();
    }
}

TEST_F(TQBaseFade, DelaysShowAndHideWaitTheirTurn) {
    TQSprite* sprite = addSprite(255);
    sprite->setVisible(false);
    plain->setVisible(false);
    // The arguments are duration, delay, whether to show, and depth. The fade therefore runs from
    // 0.3 s to 0.5 s, and the checks fall at 0.25, 0.35 and 0.65 s.
    sprite->runActionFadeIn(0.2f, 0.3f, true, 1);
    harness->advance(0.25);
    EXPECT_FALSE(sprite->isVisible()) << "shown after the delay";
    EXPECT_EQ(sprite->getOpacity(), 0);
    harness->advance(0.1);
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_TRUE(plain->isVisible()) << "depth 1 shows the children too";
    harness->advance(0.3);
    EXPECT_EQ(sprite->getOpacity(), 255);

    // The fade-out runs from 0.1 s to 0.3 s, so the sprite is still partly shown at 0.2 s and must
    // be hidden by 0.35 s.
    sprite->runActionFadeOut(0.2f, 0.1f, true, 0);
    harness->advance(0.2);
    EXPECT_TRUE(sprite->isVisible());
    harness->advance(0.15);
    EXPECT_FALSE(sprite->isVisible()) << "hidden once faded";
    EXPECT_EQ(sprite->getOpacity(), 0);
    EXPECT_TRUE(plain->isVisible()) << "depth 0 fades the children but leaves them shown";
    EXPECT_EQ(plain->getOpacity(), 0);
}

TEST_F(TQBaseFade, StopActionsEndsWhatTheNodeWasDoing) {
    for (bool stop : {false, true}) {
        TQSprite* sprite = addSprite(255);
        sprite->runActionFadeTo(10, 0);
        // Without the stop flag both fades run together. The short one ends at 0.2 s, after which
        // the long one sets the opacity alone: 0.3 s into 10 s it has lost about 8 of 255, leaving
        // about 247.
        sprite->runActionFadeTo(0.2f, 100, 0, false, 0, stop);
        harness->advance(0.3);
        if (stop) {
            expectOpacity(sprite, 100, "the long fade was stopped");
        } else {
            EXPECT_GT(sprite->getOpacity(), 200) << "the long fade still runs";
        }
        sprite->removeFromParent();
    }
}

// Dialogs are layers of kit children: a layer that does not cascade opacity fades through them only.
TEST_F(TQBaseFade, LayersWithoutCascadingFadeThroughTheirChildren) {
    TQLayer* layer = TQLayer::create();
    layer->setCascadeOpacityEnabled(false);
    harness->scene()->addChild(layer);
    TQSprite* inner = TQSprite::create("ui/dot.png");
    inner->setCascadeOpacityEnabled(false);
    layer->addChild(inner);
    eng::Sprite* grandchild = eng::Sprite::create("ui/dot.png");
    inner->addChild(grandchild);

    // Depth counts down by one per level: the layer passes its kit child depth 0, which fades what
    // lies below without hiding it.
    layer->runActionFadeOut(0.2f, 0, true, 1);
    harness->advance(0.1);
    EXPECT_EQ(layer->getOpacity(), 255) << "the layer keeps its own opacity";
    expectOpacity(inner, 128, "half-way");
    harness->advance(0.15);
    EXPECT_FALSE(layer->isVisible()) << "hidden after delay + duration";
    EXPECT_FALSE(inner->isVisible()) << "depth 1 hides the kit children";
    EXPECT_TRUE(grandchild->isVisible()) << "one level further, depth 0: faded, not hidden";
    EXPECT_EQ(grandchild->getOpacity(), 0);

    // The layer never left 255 and only needs showing again, while the kit child has to climb back
    // from 0 to its saved opacity.
    layer->runActionFadeInSavedOpacity(0.2f, 0, true, 1);
    harness->advance(0.25);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_TRUE(inner->isVisible());
    EXPECT_EQ(inner->getOpacity(), 255) << "the saved opacity, 255 from construction";
    EXPECT_EQ(layer->getOpacity(), 255);

    // Cascading moves the work to the layer itself. Its child must then keep its own 255, or the
    // fade would count twice when the opacities are combined.
    layer->setCascadeOpacityEnabled(true);
    layer->runActionFadeTo(0.2f, 50);
    harness->advance(0.25);
    EXPECT_EQ(layer->getOpacity(), 50) << "a cascading layer fades itself";
    EXPECT_EQ(inner->getOpacity(), 255) << "and its children only through the cascade";
}

}  // namespace
