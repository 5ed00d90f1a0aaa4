// The scene base on packs with a broken file: a won game still returns to the ocean without its completion
// dialog, a photo is still taken without the watermark or the picture asked for, and a photo that cannot be
// shown gives the menu back.
#include <gtest/gtest.h>

#include <memory>

#include "app/CommonSound.h"
#include "app/GameManager.h"
#include "app/PBase.h"
#include "framework/HXModalDialog.h"
#include "framework/HXPopupMenu.h"
#include "framework/HXSnapshotLayer.h"
#include "framework/HXToolbar.h"
#include "kit/TQButton.h"
#include "kit/TQUtils.h"
#include "platform/engine/data/Image.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/scene/Director.h"
#include "tests/game/app/SceneProbe.h"
#include "tests/support/RecordingPlatform.h"

namespace {

using mivel::test::Harness;
using mivel::test::requestedScene;

// Stands for the mini games, which have a completion and lead back to the ocean. It adds nothing
// but its number, so what the tests see comes from PBase.
class MiniGame : public PBase {
public:
    GameNumber getGameNumber() override { return GameNumber::P004; }
};

// Stands for the ocean, the scene in which these tests take photos.
class OceanLike : public PBase {
public:
    GameNumber getGameNumber() override { return GameNumber::OceanScene; }
};

class PBaseBadPackTest : public ::testing::Test {
protected:
    void SetUp() override { harness = std::make_unique<Harness>(); }
    // The scene change must settle while the harness is still there to run frames.
    void TearDown() override {
        mivel::test::settle(*harness);
        harness.reset();
    }
    // Two frames are stepped so that the replacement has taken place before the layer is looked
    // up. The result can be null, so callers check it before use.
    template <class SceneLayer>
    SceneLayer* show() {
        eng::Director::getInstance().replaceScene(PBase::createSceneOf<SceneLayer>(nullptr));
        harness->step(2);
        return mivel::test::runningLayer<SceneLayer>();
    }

    // The pack override and the platform are declared before the harness and so exist before it
    // starts and after it ends.
    mivel::test::PackOverride pack;
    mivel::test::RecordingPlatform platform;
    std::unique_ptr<Harness> harness;
};

TEST_F(PBaseBadPackTest, AWonGameReturnsToTheOceanWithoutItsCompletionDialog) {
    // The broken file must be in place before the scene is shown, so that no good copy can have
    // been read already.
    pack.write(PBase::kCompletionDialog.path(), "{ not a layout");
    MiniGame* scene = show<MiniGame>();
    ASSERT_NE(scene, nullptr);
    // Moving the menu out is what gives the scene its back button, which is checked below.
    scene->moveOutPopupMenu();
    scene->completGame(1);
    EXPECT_EQ(mivel::test::findLayer<HXModalDialog>(scene), nullptr);
    EXPECT_TRUE(harness->logged("no completion dialog", "TQUtils"));
    EXPECT_FALSE(scene->getBackButton()->isEnabled());
    // If this press were heeded, a scene would already be requested by the check for None below.
    // The way to the ocean is fixed once the game is won, even without a dialog.
    harness->pressBack();
    // 1.45 s is just short of the 1.5 s after which the heart is set, and 0.1 s more is just past
    // it. The missing dialog must not shift this timing.
    harness->advance(1.45);
    EXPECT_FALSE(GameManager::getInstance()->m_heartPending);
    harness->advance(0.1);
    EXPECT_TRUE(GameManager::getInstance()->m_heartPending);
    EXPECT_EQ(requestedScene(), GameNumber::None);
    // This makes about 2.55 s in all, past the 1.5 s for the heart plus the 1 s given to
    // completGame().
    harness->advance(1.0);
    EXPECT_EQ(requestedScene(), GameNumber::OceanScene);
}

TEST_F(PBaseBadPackTest, APhotoIsTakenWithoutTheWatermarkOrThePictureAskedFor) {
    pack.write("appIcon.png", "not a picture");
    OceanLike* scene = show<OceanLike>();
    ASSERT_NE(scene, nullptr);
    // Counted before the photo, so that a watermark or picture left behind in the scene would show
    // as a difference.
    size_t children = scene->getChildrenCount();
    scene->showSnapshot("game/nowhere.png");
    EXPECT_TRUE(harness->logged("no watermark appIcon.png", "TQUtils"));
    EXPECT_TRUE(harness->logged("no picture game/nowhere.png to photograph", "TQUtils"));
    EXPECT_TRUE(scene->getSnapshotLayer()->isVisible());
    EXPECT_EQ(scene->getChildrenCount(), children) << "nothing added for the photo stays";
    const eng::Image* photo = TQUtils::getLastScreenShotImage();
    ASSERT_NE(photo, nullptr);
    eng::Director& director = eng::Director::getInstance();
    // Without the picture the capture covers the visible screen. Its width is in pixels, so the
    // visible width in design units is multiplied by the scale.
    EXPECT_EQ(photo->width(), int(director.getVisibleSize().width * director.getScaleX()))
        << "the whole screen";
}

TEST_F(PBaseBadPackTest, APhotoThatCannotBeShownGivesTheMenuBack) {
    pack.write(HXSnapshotLayer::kFrameFile.path(), "not a picture");
    OceanLike* scene = show<OceanLike>();
    ASSERT_NE(scene, nullptr);
    // Null asks for a photo of the scene itself. The menu is hidden for a photo, so when the layer
    // cannot open, the menu has to be brought back or the player is left without controls.
    scene->showSnapshot(nullptr);
    EXPECT_FALSE(scene->getSnapshotLayer()->isVisible());
    EXPECT_TRUE(scene->getPopupMenu()->isVisible());
}

}  // namespace
