// Kit buttons: the selected picture, the bounce that drops clicks, idle animations, press and pulse, the
// title label, and defaults and clones.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/TQButton.h"
#include "kit/TQUtils.h"
#include "platform/engine/audio/DeterministicAudioBackend.h"
#include "platform/engine/render/Label.h"
#include "platform/engine/scene/Scene.h"
#include "tests/kit/PictureFixture.h"

namespace {

using eng::Vec2;

// Supplies a normal and a selected picture, so that tests can tell a button's state from the file
// it shows.
class KitButton : public mivel::test::PictureFixture {
protected:
    void SetUp() override {
        PictureFixture::SetUp();
        writePicture("ui/ok.png", 100, 60);
        writePicture("ui/ok_s.png", 100, 60, {10, 10, 10, 255});
    }
    // The defaults are static and would carry over into later tests, so they are put back here,
    // where a failed assertion cannot skip it.
    void TearDown() override {
        TQButton::setDefaultClickAniType(TQButton::ClickAniNone);
        TQButton::setDefaultNormalAniType(TQButton::NormalAniNone);
        TQButton::setDefaultClickSoundName("");
        PictureFixture::TearDown();
    }
    // A scale other than 1 lets a test see that an animation works around the button's own scale
    // and returns to it.
    TQButton* add(TQButton* button, float scale = 1) {
        button->setPosition(400, 300);
        button->setScale(scale);
        harness->scene()->addChild(button);
        return button;
    }
    // The picture sits on an inner sprite, so the texture has to be asked for there and not on the
    // button.
    static std::string innerFile(const TQButton* b) { return fileOf(b->getInnerSprite()->getTexture()); }
};

TEST_F(KitButton, TapSwapsToTheSelectedPictureAndBack) {
    TQButton* b = add(TQButton::create("ui/ok.png"));
    b->setSelectedSpriteSuffix("_s", "", false);
    int clicks = 0;
    b->setOnClick([&](eng::Node*, TQTouchEvent*) { ++clicks; });
    // The touch is split into its two halves because a whole tap would be over before the selected
    // picture could be seen.
    harness->host().touchBegan(0, {400, 300});
    harness->step();
    EXPECT_EQ(innerFile(b), "ui/ok_s.png");
    harness->host().touchEnded(0, {400, 300});
    harness->step();
    EXPECT_EQ(innerFile(b), "ui/ok.png");
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(b->isKeepContentSize());
}

TEST_F(KitButton, BounceDropsClicksWhileItRuns) {
    struct Case {
        double gap;
        int clicks;
    } cases[] = {{0.3, 1}, {0.55, 1}, {0.7, 2}};
    std::string sound = writeFile("click.mp3");
    // The clip is shorter than the smallest gap, so the first sound has ended before the second
    // tap and cannot be why a play is missing.
    harness->audio().setClipLength(sound, 0.05);
    TQUtils::addEffect("click", sound);
    for (const Case& c : cases) {
        TQButton* b = add(TQButton::create("ui/ok.png"), 2);
        b->setClickAniType(TQButton::ClickAniBounce);
        b->setClickSoundName("click");
        int clicks = 0;
        b->setOnClick([&](eng::Node*, TQTouchEvent*) { ++clicks; });
        // The recorded audio calls outlast each button, so they are cleared for every case to
        // count its own plays only.
        harness->audio().clearCalls();
        harness->tap({400, 300});
        harness->advance(c.gap);
        harness->tap({400, 300});
        EXPECT_EQ(clicks, c.clicks) << c.gap;
        // A dropped tap must be silent too: the sound is played once for each click that counts.
        EXPECT_EQ(harness->audio().callsOf(eng::AudioCallKind::Play).size(), size_t(c.clicks)) << c.gap;
        harness->advance(1);
        EXPECT_FLOAT_EQ(b->getScaleX(), 2) << "the bounce ends on the saved scale";
        b->removeFromParent();
    }
}

TEST_F(KitButton, IdleAnimationsAroundTheSavedScale) {
    struct Case {
        TQButton::NormalAniType type;
        double at;
        Vec2 scale;
    } cases[] = {
        {TQButton::NormalAniPulse, 4.9, {2, 2}},     {TQButton::NormalAniBreathe, 1.0, {1.6f, 1.6f}},
        {TQButton::NormalAniBreathe, 2.0, {2, 2}},   {TQButton::NormalAniWobble, 1.0, {1.9f, 2}},
        {TQButton::NormalAniWobble, 2.0, {2, 1.9f}},
    };
    for (const Case& c : cases) {
        // A button takes its idle animation from the default when it is created, so the default
        // has to be set first.
        TQButton::setDefaultNormalAniType(c.type);
        TQButton* b = add(TQButton::create("ui/ok.png"), 2);
        EXPECT_NE(b->getActionByTag(TQButton::kTagIdle), nullptr);
        harness->advance(c.at);
        EXPECT_NEAR(b->getScaleX(), c.scale.x, 0.02) << int(c.type) << " at " << c.at;
        EXPECT_NEAR(b->getScaleY(), c.scale.y, 0.02) << int(c.type) << " at " << c.at;
        // Most rows stop the idle part-way through its motion, so the scale must be restored
        // outright and not left at its last value.
        b->setNormalAniType(TQButton::NormalAniNone);
        EXPECT_EQ(b->getActionByTag(TQButton::kTagIdle), nullptr);
        EXPECT_EQ(b->getScaleX(), 2) << "stopping the idle puts the saved scale back";
        b->removeFromParent();
    }
}

TEST_F(KitButton, PulseWaitsFiveSecondsThenPeaksAtTwelveTenths) {
    TQButton::setDefaultNormalAniType(TQButton::NormalAniPulse);
    TQButton* b = add(TQButton::create("ui/ok.png"), 2);
    harness->advance(4.95);
    EXPECT_FLOAT_EQ(b->getScaleX(), 2);
    float peak = 0;
    // The peak lasts only a moment, so the scale is sampled on every frame. The largest value
    // should be 2 x 1.2 = 2.4, and the loop runs long enough for the scale to settle again.
    for (int i = 0; i < 60; ++i)
        harness->step(), peak = std::max(peak, b->getScaleX());
    EXPECT_NEAR(peak, 2.4f, 1e-3);
    EXPECT_FLOAT_EQ(b->getScaleX(), 2);
}

// Press uses the move handling only to learn whether the finger is over the button: it squashes
// inside, recovers outside and squashes again on return, while the position stays the same.
TEST_F(KitButton, PressSquashesFollowsTheFingerAndNeverMoves) {
    TQButton* b = TQButton::create("ui/ok.png");
    b->setClickAniType(TQButton::ClickAniPress);
    add(b);
    EXPECT_TRUE(b->isMoveAble()) << "to follow the finger";
    int asked = 0, clicks = 0;
    // Counts the call and allows the move, so a button that stays put does so of its own accord
    // and not through a veto. Two finger moves give two calls.
    b->setOnWillMoveTo([&](eng::Node*, TQTouchEvent*) { return ++asked, true; });
    b->setOnClick([&](eng::Node*, TQTouchEvent*) { ++clicks; });

    harness->host().touchBegan(0, {400, 300});
    harness->advance(0.2);
    EXPECT_FLOAT_EQ(b->getScaleX(), 1.1f);
    EXPECT_FLOAT_EQ(b->getScaleY(), 0.8f);
    harness->host().touchMoved(0, {600, 300});  // out of the button
    harness->advance(0.7);
    EXPECT_FLOAT_EQ(b->getScaleX(), 1);
    harness->host().touchMoved(0, {410, 300});  // back in
    harness->advance(0.2);
    EXPECT_FLOAT_EQ(b->getScaleY(), 0.8f);
    harness->host().touchEnded(0, {410, 300});
    harness->advance(0.05);
    // Looked up soon after the finger lifts, while the release bounce is still running. A second
    // later it must have ended at scale 1.
    EXPECT_NE(b->getActionByTag(TQButton::kTagReleaseBounce), nullptr);
    harness->advance(1);
    EXPECT_FLOAT_EQ(b->getScaleX(), 1);
    EXPECT_EQ(b->getPosition(), Vec2(400, 300));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(clicks, 0) << "the finger went further than a click allows";
}

TEST_F(KitButton, JumpRepeatsUntilStopped) {
    TQButton* b = add(TQButton::create("ui/ok.png"));
    b->playJumpAni();
    harness->advance(0.3);
    // One hop is in the air 0.3 s in, about 5 points up. At 3.6 s the hops are over, and at 6.1 s
    // the button still rests.
    EXPECT_NEAR(b->getPositionY(), 305, 0.5);
    harness->advance(3.3);
    EXPECT_NEAR(b->getPositionY(), 300, 0.5) << "back after three hops";
    harness->advance(2.5);
    EXPECT_NEAR(b->getPositionY(), 300, 0.5) << "resting";
    // The action is still there during the rest, so the hops will come round again until something
    // stops them.
    EXPECT_NE(b->getActionByTag(TQButton::kTagJump), nullptr);
    b->setClickAniType(TQButton::ClickAniBounce);
    EXPECT_TRUE(b->playClickAniScale());
    EXPECT_EQ(b->getActionByTag(TQButton::kTagJump), nullptr) << "a bounce stops the jump";
    // The second call comes while the first bounce is running and is refused, the same condition
    // that drops clicks during a bounce.
    EXPECT_FALSE(b->playClickAniScale());
}

TEST_F(KitButton, TitleIsCentredAndShownOnlyWithText) {
    TQButton* b = add(TQButton::create("ui/ok.png"));
    EXPECT_EQ(b->getTitleControl(), nullptr);
    // An empty title still creates the label but keeps it hidden, so later text has a label to go
    // into.
    b->setTitle("");
    ASSERT_NE(b->getTitleControl(), nullptr);
    EXPECT_FALSE(b->getTitleControl()->isVisible());
    b->setTitle("Go");
    eng::Label* title = b->getTitleControl();
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(title->getString(), "Go");
    // Half of the 100 x 60 picture, which together with the centre anchor puts the text in the
    // middle.
    EXPECT_EQ(title->getPosition(), Vec2(50, 30));
    EXPECT_EQ(title->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The label hangs under the protected node and so stays apart from the button's ordinary
    // children.
    EXPECT_EQ(title->getParent(), b->getProtectedNode());
    EXPECT_EQ(title->getLocalZOrder(), 1);
    // The form with a font only sets up a missing title. For an existing one it leaves even the
    // text alone, unlike the one-argument form used above.
    b->setTitle("Other", "fonts/missing.ttf", 30, {1, 2, 3});
    EXPECT_EQ(title->getString(), "Go") << "an existing title is kept";
    b->setTitleColor({4, 5, 6});
    EXPECT_EQ(title->getTextColor(), (eng::Color4B{4, 5, 6, 255}));
    b->setTitleFontSize(22);
    EXPECT_EQ(title->getSystemFontSize(), 22);

    TQButton* fresh = add(TQButton::create("ui/ok.png"));
    fresh->setTitleSystemFont("Hi", "sans", 18, {7, 8, 9});
    ASSERT_NE(fresh->getTitleControl(), nullptr);
    EXPECT_TRUE(fresh->getTitleControl()->isVisible());
    EXPECT_EQ(fresh->getTitleControl()->getTextColor(), (eng::Color4B{7, 8, 9, 255}));
    EXPECT_EQ(fresh->getTitleControl()->getSystemFontSize(), 18);

    // A font file that cannot be read must not cost the button its title: the label is still made
    // and shown, and the file's name is logged.
    TQButton* unreadableFont = add(TQButton::create("ui/ok.png"));
    unreadableFont->setTitle("Hi", "fonts/missing.ttf", 20, {1, 1, 1});
    ASSERT_NE(unreadableFont->getTitleControl(), nullptr) << "the system font stands in";
    EXPECT_TRUE(unreadableFont->getTitleControl()->isVisible());
    EXPECT_TRUE(harness->logged("fonts/missing.ttf"));
}

TEST_F(KitButton, DefaultsApplyToNewButtonsAndClonesKeepSettings) {
    TQButton::setDefaultClickAniType(TQButton::ClickAniBounce);
    TQButton::setDefaultNormalAniType(TQButton::NormalAniBreathe);
    TQButton::setDefaultClickSoundName("Common:button");
    TQButton* b = TQButton::create("ui/ok.png");
    EXPECT_EQ(b->getClickAniType(), TQButton::ClickAniBounce);
    EXPECT_EQ(b->getNormalAniType(), TQButton::NormalAniBreathe);
    EXPECT_EQ(b->getClickSoundName(), "Common:button");
    // The result of clone is cast back to TQButton, which also checks that the copy is a button
    // and not just a sprite.
    auto* copy = dynamic_cast<TQButton*>(b->clone(false, false));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getNormalAniType(), TQButton::NormalAniBreathe);
    // The copy must have its own inner sprite showing the same file, besides carrying over the
    // settings.
    EXPECT_EQ(innerFile(copy), "ui/ok.png");
}

}  // namespace
