// The scene base through real taps and keys on the sample pack: where the back button and key lead, the menu
// of each scene, photos, the completion dialog's timing, the back button on wide screens, the music and
// release on entering, tips and the saved pet.
#include "app/PBase.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/CommonSound.h"
#include "app/GameManager.h"
#include "framework/HXModalDialog.h"
#include "framework/HXPopupMenu.h"
#include "framework/HXSnapshotLayer.h"
#include "framework/HXToolbar.h"
#include "kit/TQButton.h"
#include "kit/TQSprite.h"
#include "kit/TQUtils.h"
#include "platform/engine/data/Image.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/scene/Director.h"
#include "tests/game/app/SceneProbe.h"
#include "tests/support/RecordingPlatform.h"

namespace {

using mivel::test::countPlayed;
using mivel::test::findLayer;
using mivel::test::Harness;
using mivel::test::requestedScene;

// A scene of any number with nothing of its own.
class TestScene : public PBase {
public:
    // createSceneOf() makes the layer itself and takes no number, so show() leaves the number here
    // just before the scene is created.
    static inline GameNumber nextNumber = GameNumber::OceanScene;
    GameNumber getGameNumber() override { return number_; }
    // Counts the calls of the hook, so that tests can tell a press that reached the scene from one
    // that led somewhere.
    void backCallback() override { ++backCallbacks; }
    int backCallbacks = 0;

private:
    // Copied while the object is constructed, so a later show() with another number does not
    // change a scene that still exists.
    GameNumber number_ = nextNumber;
};

class PBaseTest : public ::testing::Test {
protected:
    // No harness is made here. show() makes one when it is needed, which lets a test first create
    // its own with another screen size or without any scene.
    void SetUp() override {}
    void TearDown() override {
        // Tests that loop over several harnesses have already reset the last one, so there may be
        // nothing left to settle.
        if (harness) mivel::test::settle(*harness);
        harness.reset();
    }
    // Shows a test scene of the number; with `backButton` it moves its menu out as the inner scenes do.
    TestScene* show(GameNumber number, bool backButton = false) {
        // An existing harness is kept, so a test can show a second scene in the same game and keep
        // its store and its played sounds.
        if (!harness) harness = std::make_unique<Harness>();
        TestScene::nextNumber = number;
        eng::Director::getInstance().replaceScene(PBase::createSceneOf<TestScene>(&parameter));
        harness->step(2);
        scene = mivel::test::runningLayer<TestScene>();
        // A non-fatal check, because a fatal one cannot be used in a function that returns a
        // value. After a failure scene is null, so the menu is moved out only when there is a
        // scene.
        EXPECT_NE(scene, nullptr);
        if (scene && backButton) scene->moveOutPopupMenu();
        return scene;
    }
    void tapControl(eng::Node* control) {
        // Stops this helper when the control is missing, but not the test that called it, which
        // goes on with its own checks.
        ASSERT_NE(control, nullptr);
        // The tap goes to the control's centre in world coordinates, so it takes the same path as
        // a finger and does nothing if the control is covered or disabled.
        harness->tap(Harness::worldCentre(*control));
    }
    // Needs a shown scene. The result is null for an entry the scene's menu does not have, and one
    // test relies on that.
    TQButton* menuButton(int tag) const { return scene->getPopupMenu()->getButtonByTag(tag); }
    void openMenu() {
        tapControl(menuButton(PBase::kTagMenuMain));
        // Gives the menu time to open, so that the entry tapped next is in its place.
        harness->advance(0.3);
    }
    // Counts the button sounds since the harness started, which tells how many presses were
    // accepted.
    int buttonSounds() const { return countPlayed(*harness, {"button"}); }

    mivel::test::RecordingPlatform platform;
    std::unique_ptr<Harness> harness;
    TestScene* scene = nullptr;
    // Its address is passed as the scene parameter; the value is never looked at.
    int parameter = 0;
};

TEST_F(PBaseTest, TheSceneGetsItsParameterBeforeInit) {
    show(GameNumber::P004);
    // The pointer itself is compared, which shows that it was handed on unchanged.
    EXPECT_EQ(scene->getSceneParam(), &parameter);
}

struct BackCase {
    GameNumber from, to;
};

// Runs the same test once for each pair of scenes, with the fixture's helpers at hand.
class PBaseBackTest : public PBaseTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(PBaseBackTest, TheBackButtonLeadsOneSceneBackAndMiniGamesToTheShipSelection) {
    const BackCase& c = GetParam();
    show(c.from, true);
    TQButton* back = scene->getBackButton();
    // The tap is a real one, so the request, the disabled button and the hook are checked along
    // the whole path from touch to scene change.
    tapControl(back);
    EXPECT_EQ(requestedScene(), c.to);
    EXPECT_FALSE(back->isEnabled()) << "a second tap cannot ask again";
    EXPECT_EQ(scene->backCallbacks, 1);
}

// P001, P005 and P010 take the first, a middle and a higher number of the mini games. All three
// lead to the ship selection, unlike the other scenes, which each have their own target.
INSTANTIATE_TEST_SUITE_P(Scenes, PBaseBackTest,
                         ::testing::Values(BackCase{GameNumber::Select, GameNumber::Welcome},
                                           BackCase{GameNumber::DecorateShip, GameNumber::SelectShip},
                                           BackCase{GameNumber::SelectShip, GameNumber::Select},
                                           BackCase{GameNumber::P001, GameNumber::SelectShip},
                                           BackCase{GameNumber::P005, GameNumber::SelectShip},
                                           BackCase{GameNumber::P010, GameNumber::SelectShip}),
                         [](const auto& info) { return std::string(gameNumberName(info.param.from)); });

TEST_F(PBaseTest, TheOceanHasNoBackButtonAndItsBackActionLeadsToItself) {
    show(GameNumber::OceanScene);
    EXPECT_EQ(scene->getBackButton(), nullptr);
    // Called directly, since the ocean has no button to tap. The step after it gives the request a
    // frame to take effect.
    scene->backClick(nullptr, nullptr);
    harness->step();
    EXPECT_EQ(requestedScene(), GameNumber::OceanScene);
}

TEST_F(PBaseTest, TheBackKeyPressesTheBackButtonOnceAndIsIgnoredWithoutOne) {
    show(GameNumber::OceanScene);
    // The key is handed straight to the scene, so the answer is that of the base alone. In the
    // second half pressBack() sends it through the game's own input.
    scene->onKeyReleased(eng::KeyCode::Back, nullptr);
    harness->step();
    EXPECT_EQ(requestedScene(), GameNumber::None) << "no back button: the base leaves the key alone";

    show(GameNumber::P004, true);
    harness->pressBack();
    EXPECT_EQ(requestedScene(), GameNumber::SelectShip);
    // One sound and one call of the hook show that the key acts as a single press of the button,
    // and not as a press plus an action of its own.
    EXPECT_EQ(buttonSounds(), 1);
    EXPECT_EQ(scene->backCallbacks, 1);
    EXPECT_TRUE(harness->logged("! --  android key backspace click  ----", eng::kEngineTag));
}

TEST_F(PBaseTest, ABackActionWithinATenthOfASecondOfTheLastIsRefused) {
    show(GameNumber::P004, true);
    scene->backClick(nullptr, nullptr);
    // 0.05 s is inside the tenth of a second during which a repeat is refused. The sound is played
    // for accepted presses, so it stays at one, while the hook is called before the refusal and
    // reaches two.
    harness->advance(0.05);
    scene->backClick(nullptr, nullptr);
    EXPECT_EQ(buttonSounds(), 1);
    EXPECT_EQ(scene->backCallbacks, 2) << "the hook hears refused presses too";
    EXPECT_EQ(requestedScene(), GameNumber::SelectShip);
}

TEST_F(PBaseTest, ThePetSelectionMenuHasNoBackEntryAndHomeLeadsToTheWelcome) {
    show(GameNumber::Select);
    // The main menu is otherwise complete in this scene, so the loop below makes sure that the
    // missing entry is not due to a menu that failed to build.
    EXPECT_EQ(menuButton(PBase::kTagMenuBack), nullptr);
    for (int tag : {PBase::kTagMenuHome, PBase::kTagMenuMusic, PBase::kTagMenuCamera, PBase::kTagMenuInfo})
        EXPECT_NE(menuButton(tag), nullptr) << tag;
    openMenu();
    tapControl(menuButton(PBase::kTagMenuHome));
    EXPECT_EQ(requestedScene(), GameNumber::Welcome);
    // The change to the welcome scene must be over before another scene is shown. Otherwise the
    // request checked below could still be the old one.
    mivel::test::settle(*harness);

    show(GameNumber::OceanScene);
    // Fatal, because the entry is tapped next, and it is the one the pet selection lacks.
    ASSERT_NE(menuButton(PBase::kTagMenuBack), nullptr);
    openMenu();
    tapControl(menuButton(PBase::kTagMenuBack));
    EXPECT_EQ(requestedScene(), GameNumber::Select);
}

TEST_F(PBaseTest, TwoCameraTapsWithinTwoSecondsTakeOnePhoto) {
    show(GameNumber::OceanScene);
    HXSnapshotLayer* snapshot = scene->getSnapshotLayer();
    ASSERT_NE(snapshot, nullptr);
    // Counts again on each call, so the same expression can be checked before and after a tap.
    auto photos = [&] { return countPlayed(*harness, {"camera"}); };
    auto takePhoto = [&] {
        openMenu();
        tapControl(menuButton(PBase::kTagMenuCamera));
    };

    takePhoto();
    EXPECT_EQ(photos(), 1);
    EXPECT_TRUE(snapshot->isVisible());
    EXPECT_FALSE(scene->getPopupMenu()->isVisible()) << "the menu is not in the photo";
    ASSERT_NE(TQUtils::getLastScreenShotImage(), nullptr);
    harness->advance(0.7);  // the flash, then the controls
    // Closing the photo brings the menu back, which the next photo needs in order to open it.
    tapControl(snapshot->getCloseButton());
    EXPECT_FALSE(snapshot->isVisible());
    EXPECT_TRUE(scene->getPopupMenu()->isVisible());

    takePhoto();  // about 1.3 s after the first
    EXPECT_EQ(photos(), 1);
    // The refused tap must leave the scene as it was: no sound, and no empty photo layer over it.
    EXPECT_FALSE(snapshot->isVisible());

    // About 1.3 s have passed, so one more second makes 2.3 s, beyond the 2 s limit. The menu is
    // still open from the refused tap, so the camera is tapped without opening it again.
    harness->advance(1.0);
    tapControl(menuButton(PBase::kTagMenuCamera));
    EXPECT_EQ(photos(), 2) << "more than 2 s after the first";
    EXPECT_TRUE(snapshot->isVisible());
}

// A picture given to photograph is laid over the visible width, captured alone without the flash, and then
// taken away with its texture.
TEST_F(PBaseTest, APhotoOfAPictureCapturesJustThePicture) {
    show(GameNumber::OceanScene);
    std::string file = harness->writablePath() + "drawing.png";
    eng::Image drawing;
    // 400 x 200 pixels of four bytes each make 320000 bytes, all 255, which is opaque white. The
    // sides are in the ratio 2 to 1, and the height check below uses that.
    ASSERT_TRUE(drawing.initWithRgba(std::vector<uint8_t>(400 * 200 * 4, 255), 400, 200));
    ASSERT_TRUE(drawing.saveToFile(file));
    // Taken before the photo, so that the count afterwards shows whether the picture and the
    // watermark were removed again.
    size_t children = scene->getChildrenCount();
    scene->showSnapshot(file.c_str());

    const eng::Image* photo = TQUtils::getLastScreenShotImage();
    ASSERT_NE(photo, nullptr);
    eng::Director& director = eng::Director::getInstance();
    float width = director.getVisibleSize().width;
    // The capture is measured in whole pixels, so both sides are allowed one pixel for rounding.
    // The picture is scaled to the visible width, and its height follows as half of that.
    EXPECT_NEAR(photo->width(), width * director.getScaleX(), 1.0) << "the picture over the visible width";
    EXPECT_NEAR(photo->height(), width / 2 * director.getScaleY(), 1.0) << "and its own proportions";
    HXSnapshotLayer* snapshot = scene->getSnapshotLayer();
    EXPECT_TRUE(snapshot->isVisible());
    ASSERT_NE(snapshot->getSnapshotSprite(), nullptr);
    EXPECT_TRUE(snapshot->getSnapshotSprite()->isVisible()) << "shown at once, without the flash";
    // A layer that has not made a flash sprite is as good as one that hides it, so both are
    // accepted.
    EXPECT_TRUE(snapshot->getFlashSprite() == nullptr || !snapshot->getFlashSprite()->isVisible());
    EXPECT_EQ(scene->getChildrenCount(), children) << "neither the picture nor the watermark stays";
    // The file path is the key in the texture cache. A texture left there would take memory and
    // would also be shown again if another drawing were saved under the same name.
    EXPECT_EQ(eng::TextureCache::getInstance().getTextureForKey(file), nullptr)
        << "nor the picture's texture";
    EXPECT_EQ(countPlayed(*harness, {"camera"}), 1);
}

TEST_F(PBaseTest, ThePhotoButtonsMailShareAndSaveTheCapture) {
    show(GameNumber::OceanScene);
    scene->showSnapshot(nullptr);
    // The buttons come after the flash, so they cannot be tapped earlier.
    harness->advance(0.7);
    HXSnapshotLayer* snapshot = scene->getSnapshotLayer();
    // The return type is written out because the two returns, a button and nullptr, would not
    // agree on one. A missing tag gives null, which tapControl() reports.
    auto button = [&](int tag) -> eng::Node* {
        for (TQButton* b : snapshot->getButtons())
            if (b->getTag() == tag) return b;
        return nullptr;
    };
    tapControl(button(PBase::kTagSnapshotEmail));
    ASSERT_EQ(platform.callsOf(device::BridgeAction::Mail).size(), 1u);
    const std::string mail = platform.callsOf(device::BridgeAction::Mail)[0].text;
    EXPECT_TRUE(mail.starts_with("|Look what I made in Mivel|")) << mail;
    // The fields of the recorded call are divided by bars and the attachment is the last, so the
    // text after the last bar is its path. Something like |subject|body|/x/a.png gives /x/a.png.
    std::string attachment = mail.substr(mail.rfind('|') + 1);
    EXPECT_FALSE(attachment.empty()) << mail;
    EXPECT_TRUE(TQUtils::fileExists(attachment)) << attachment;

    // The answer must be set before the tap, because saving asks the platform for the album
    // folder. The writable path is used so that the file can be found afterwards.
    platform.answer(device::BridgeAction::AlbumFolder, harness->writablePath());
    tapControl(button(PBase::kTagSnapshotPhotos));
    // Half a second is well within the 2 s, so the second tap must not save another picture.
    harness->advance(0.5);
    tapControl(button(PBase::kTagSnapshotPhotos));
    ASSERT_EQ(platform.callsOf(device::BridgeAction::PictureSaved).size(), 1u)
        << "the album button is damped for 2 s";
    EXPECT_TRUE(platform.callsOf(device::BridgeAction::PictureSaved)[0].text.starts_with(
        harness->writablePath() + "Driftling"));
    // The platform is told of a file that really is on disk, not just of a name.
    EXPECT_TRUE(TQUtils::fileExists(platform.callsOf(device::BridgeAction::PictureSaved)[0].text));
}

TEST_F(PBaseTest, CompletionSetsTheHeartAfterOneAndAHalfSecondsAndReturnsToTheOceanAfterTheDelay) {
    show(GameNumber::P004, true);
    scene->completGame(2);
    scene->completGame(2);
    // Counted among the scene's children, since findLayer() gives a single dialog and would not
    // show that there are two. Each cast that succeeds adds 1.
    int dialogs = 0;
    for (eng::Node* child : scene->getChildren())
        dialogs += dynamic_cast<HXModalDialog*>(child) != nullptr;
    EXPECT_EQ(dialogs, 1) << "a second request is ignored";
    EXPECT_FALSE(scene->getBackButton()->isEnabled());

    harness->advance(1.0);
    // Sent while the dialog is open, when the key could have gone to the dialog or to the back
    // button. Neither may react.
    harness->pressBack();
    EXPECT_EQ(requestedScene(), GameNumber::None) << "the back key is ignored on the way to the ocean";
    HXModalDialog* dialog = findLayer<HXModalDialog>(scene);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isShowing()) << "and does not close the dialog";

    // The checks lie on both sides of the limit: at 1.45 s the heart is not yet pending and at
    // 1.55 s it is.
    harness->advance(0.45);  // 1.45 s
    EXPECT_FALSE(GameManager::getInstance()->m_heartPending);
    harness->advance(0.1);
    EXPECT_TRUE(GameManager::getInstance()->m_heartPending);
    // The 2 s given to completGame() count from the heart, so the ocean is due at 1.5 + 2 = 3.5 s.
    // The checks at 3.45 s and 3.55 s enclose that moment.
    harness->advance(1.9);  // 3.45 s
    EXPECT_EQ(requestedScene(), GameNumber::None);
    harness->advance(0.1);
    EXPECT_EQ(requestedScene(), GameNumber::OceanScene);
}

TEST_F(PBaseTest, TheBackButtonStaysInsideTheVisibleTopOnEveryScreen) {
    // The shapes are about 1.77, 2.0 and 1.33 to 1, so the visible area differs from one to the
    // next.
    struct Case {
        eng::Size frame;
    } cases[] = {{{1363, 768}}, {{2160, 1080}}, {{2048, 1536}}};
    for (const Case& c : cases) {
        // Made before show(), which would otherwise create one with the default size.
        harness = std::make_unique<Harness>(eng::HeadlessOptions{.frameSize = c.frame});
        show(GameNumber::P004, true);
        eng::Director& director = eng::Director::getInstance();
        // The visible area need not start at zero, so its top is the origin plus the height. The
        // same goes for the left side, where the button's middle is 60 from the origin.
        float top = director.getVisibleOrigin().y + director.getVisibleSize().height;
        eng::Rect box = scene->getBackButton()->getBoundingBox();
        EXPECT_NEAR(box.getMaxY(), top - 15, 0.01) << c.frame.width;
        EXPECT_NEAR(box.getMidX(), director.getVisibleOrigin().x + 60, 0.01) << c.frame.width;
        // Each harness must be gone before the next is built, since assigning a new one would
        // construct it while the old one is still running. The scene pointer is not valid after
        // this.
        harness.reset();
    }
}

TEST_F(PBaseTest, EnteringStartsTheSceneMusicAndReleasesUnusedResourcesAfterATenthOfASecond) {
    struct Case {
        GameNumber number;
        std::vector<std::string> sounds;
    } cases[] = {
        {GameNumber::Select, {"background1"}},
        {GameNumber::OceanScene, {"background2", "background_ocean"}},
        {GameNumber::P003, {"background3"}},
    };
    for (const Case& c : cases) {
        harness = std::make_unique<Harness>();
        // The release line from an earlier scene would satisfy the check below, so the log is
        // emptied before the scene is shown.
        eng::clearLogLines();
        show(c.number);
        // The whole list is compared, so an extra sound or another order fails as well. The ocean
        // has two, its music and the sound of the sea.
        EXPECT_EQ(mivel::test::playedSounds(*harness), c.sounds) << int(c.number);
        const char* release = "onEnterTransitionDidFinish: ------------- PBase: release unused resource.";
        // Two frames have run, about 0.03 s, so the release is still to come. Checking this first
        // shows that it is delayed and does not happen on entering.
        EXPECT_FALSE(harness->logged(release, "TQUtils"));
        harness->advance(0.1);
        EXPECT_TRUE(harness->logged(release, "TQUtils"));
        harness.reset();
    }
}

TEST_F(PBaseTest, TheTipArrowPulsesThreeTimesAboveThePointAndHides) {
    show(GameNumber::P004);
    // The arrow is expected once a layout has been set up. The completion dialog serves here as a
    // layout at hand; its contents do not matter.
    scene->initSceneJson(PBase::kCompletionDialog.path());
    TQSprite* arrow = scene->getTipArrow();
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->isVisible());
    scene->showTip({300, 200});
    EXPECT_TRUE(arrow->isVisible());
    // The arrow is placed 50 above the point, so (300, 200) gives (300, 250).
    EXPECT_EQ(arrow->getPosition(), eng::Vec2(300, 250));
    // Three pulses must end between 0.55 s and 0.65 s, which fits about 0.2 s for each.
    harness->advance(0.55);
    EXPECT_TRUE(arrow->isVisible());
    harness->advance(0.1);
    EXPECT_FALSE(arrow->isVisible());
    scene->showTip({10, 10});
    // Hiding in the middle of the pulses must also stop them. An action left running could act on
    // the arrow again after the next tip has been shown.
    scene->hideTip();
    EXPECT_FALSE(arrow->isVisible());
    EXPECT_EQ(arrow->getNumberOfRunningActions(), 0u);
}

TEST_F(PBaseTest, TheSavedPetChoosesTheVoice) {
    // Made by hand, because this test shows no scene and so never goes through show().
    harness = std::make_unique<Harness>();
    EXPECT_EQ(PBase::getPetTag(), 1) << "before any pet is picked";
    PBase::setPetTag(5);
    // The restart proves that the pet is read from saved data and is not just remembered in a
    // variable.
    harness->restartStore();
    EXPECT_EQ(PBase::getPetTag(), 5);
    // 1, 2 and 3 are the pets without the boy's voice. Any other tag tried here counts as a boy,
    // including -1 and 0, so a tag that matches no pet still gets a voice.
    for (int tag : {1, 2, 3})
        EXPECT_FALSE(PBase::isBoyPet(tag)) << tag;
    for (int tag : {-1, 0, 4, 5, 6})
        EXPECT_TRUE(PBase::isBoyPet(tag)) << tag;
}

}  // namespace
