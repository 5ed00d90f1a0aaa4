// The photo frame: a real capture shown with and without the flash and closed by its button or the back
// key, the frame's fit to pictures of any shape, and pictures that cannot be shown.
#include "framework/HXSnapshotLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "kit/TQButton.h"
#include "kit/TQUtils.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/render/LayerColor.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/scene/Scene.h"
#include "tests/framework/HXControlsFixture.h"

namespace {

using eng::Rect;
using mivel::test::Harness;

// The owner's callback is handed the button's node, and clicks keeps its tag as text, so taps on
// these three read "104", "102" and "110".
constexpr int kFacebook = 104, kEmail = 102, kPhotos = 110;

// Tests put one layer on the harness's scene, then drive it with taps, back presses and advances
// of the harness's time, and compare what the callback recorded in clicks. The layer pointer is
// null until addLayer or a test's own create sets it, so that must come before expectControls.
class HXSnapshotLayerTest : public mivel::test::HXControlsFixture {
protected:
    // The layer as a game scene sets it up: the close button and three share buttons, on the scene at 9000.
    HXSnapshotLayer* addLayer(const std::vector<int>& shareTags = {kFacebook, kEmail, kPhotos}) {
        // The lambda captures the fixture and reads layer only when a button is pressed, by which
        // time the assignment made here is done.
        layer = HXSnapshotLayer::create([this](eng::Node* node, TQTouchEvent* event) {
            // A share button passes this check whatever the layer's state, because its tag
            // differs; the close button passes only if the layer is already hidden.
            EXPECT_FALSE(node->getTag() == HXSnapshotLayer::kCloseButtonTag && layer->isVisible())
                << "the layer hides before the owner hears of the close";
            // A press through the back key arrives with a null event, which tells "3104:key" from
            // a tapped "3104".
            clicks.push_back(std::to_string(node->getTag()) + (event ? "" : ":key"));
        });
        layer->addButton("button/snapshot/close.png", HXSnapshotLayer::kCloseButtonTag);
        const char* images[] = {"button/snapshot/facebook.png", "button/snapshot/email.png",
                                "button/snapshot/photos.png"};
        // The picture goes by position, not by tag: a list holding only kPhotos gets the first
        // picture and the scale 0.8. The index wraps, so more than three tags would reuse
        // pictures.
        for (size_t i = 0; i < shareTags.size(); ++i)
            layer->addButton(images[i % 3], shareTags[i], i == 0 ? 0.8f : 0.7f, 0, 0, "_", "selected");
        harness->scene()->addChild(layer, 9000);
        return layer;
    }
    // Four bytes a pixel, all 200: 64 by 36 needs 9216 bytes. The cast comes first so that the
    // product is reckoned in size_t and not in int.
    static eng::Texture2D* picture(int width, int height) {
        return eng::Texture2D::createWithPixels(width, height,
                                                std::vector<uint8_t>(size_t(width) * height * 4, 200), true);
    }
    // Everything of the photo on screen, or nothing of it.
    void expectControls(bool shown) const {
        // The sprites are used without a null check, so call this after a show that succeeded.
        EXPECT_EQ(layer->getFrameSprite()->isVisible(), shown);
        EXPECT_EQ(layer->getSnapshotSprite()->isVisible(), shown);
        EXPECT_EQ(layer->getCloseButton()->isVisible(), shown);
        EXPECT_EQ(layer->getCloseButton()->isEnabled(), shown);
        for (TQButton* button : layer->getButtons()) {
            EXPECT_EQ(button->isVisible(), shown) << button->getTag();
            EXPECT_EQ(button->isEnabled(), shown) << button->getTag();
        }
        // The layer's enabled state goes with the controls, not with its visibility: during the
        // flash it is visible and yet not enabled.
        EXPECT_EQ(layer->isEnabled(), shown);
    }

    HXSnapshotLayer* layer = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(HXSnapshotLayerTest, ARealCaptureFlashesThenShowsAndItsCloseButtonHidesIt) {
    eng::LayerColor* sea = eng::LayerColor::create({20, 90, 200, 255});
    harness->scene()->addChild(sea);
    addLayer();
    EXPECT_FALSE(layer->isVisible());

    ASSERT_TRUE(layer->snapShow(harness->scene(), true, true));
    eng::Texture2D* photo = layer->getSnapshotSprite()->getTexture();
    // The captured scene is 1363 by 768, the same window size that the fit cases below reckon
    // with.
    EXPECT_EQ(photo->getPixelsWide(), 1363);
    EXPECT_EQ(photo->getPixelsHigh(), 768);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_TRUE(layer->getFlashSprite()->isVisible());
    expectControls(false);

    // The first 0.3 s ends the flash but not the wait for the controls; they must be there after
    // 0.6 s in all.
    harness->advance(0.3);
    EXPECT_FALSE(layer->getFlashSprite()->isVisible()) << "the flash fades in 0.25 s";
    expectControls(false);
    harness->advance(0.3);
    expectControls(true);

    EXPECT_TRUE(harness->tap(layer->getCloseButton()));
    EXPECT_EQ(clicks, std::vector<std::string>{"3104"});
    EXPECT_FALSE(layer->isVisible());
    expectControls(false);
}

TEST_F(HXSnapshotLayerTest, WithoutTheFlashTheControlsAreThereAtOnce) {
    addLayer();
    ASSERT_TRUE(layer->snapShow(harness->scene(), false, false));
    // No flash sprite is made at all, so this is null and not merely hidden.
    EXPECT_EQ(layer->getFlashSprite(), nullptr);
    expectControls(true);
}

TEST_F(HXSnapshotLayerTest, TheBackKeyActsAsTheCloseButtonOnlyWhileThePhotoIsShown) {
    addLayer();
    harness->pressBack();
    EXPECT_TRUE(clicks.empty()) << "hidden";

    ASSERT_TRUE(layer->show(picture(64, 36), false));
    harness->advance(0.9);
    harness->pressBack();
    EXPECT_EQ(clicks, std::vector<std::string>{"3104:key"});
    EXPECT_FALSE(layer->isVisible());
    // The wait exceeds the 800 ms in which the toolbar tests see a repeated back press refused, so
    // the missing click comes from the hidden layer and not from a press made too soon.
    harness->advance(0.9);
    harness->pressBack();
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(HXSnapshotLayerTest, ShareButtonsGoToTheOwnerAndLeaveThePhotoUp) {
    addLayer();
    ASSERT_TRUE(layer->show(picture(1363, 768), false));
    // getButtons leaves out the close button; were it in the list, a fourth click would be
    // recorded and the layer would be hidden.
    for (TQButton* button : layer->getButtons())
        EXPECT_TRUE(harness->tap(button));
    EXPECT_EQ(clicks, (std::vector<std::string>{"104", "102", "110"}));
    EXPECT_TRUE(layer->isVisible());
}

TEST_F(HXSnapshotLayerTest, TheFrameTakesThePicturesProportionsAndTheButtonsShareTheRowEvenly) {
    // The frame is 768 high in each case, so its width is 768 * width / height - 20: 1343 for the
    // first picture, 748 for the square, 1900 for the wide one and 236 for the tall one. Only 1900
    // exceeds the window's 1363, which gives the layer scale 1363 / 1900, about 0.717.
    struct Case {
        int width, height;
        float layerScale;  // 1: no fit needed
    } cases[] = {
        {1363, 768, 1},
        {1000, 1000, 1},
        {2000, 800, 1363.0f / 1900},  // the frame would be 1900 wide
        {300, 900, 1},
    };
    addLayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // The same layer shows each picture in turn without being hidden between, so the last case
        // also proves that the scale goes back to 1 after the wide one.
        ASSERT_TRUE(layer->show(picture(c.width, c.height), false));
        eng::Sprite* frameSprite = layer->getFrameSprite();
        EXPECT_FLOAT_EQ(frameSprite->getScaleY(), layer->getScaleToHeight());
        EXPECT_FLOAT_EQ(layer->getScaleToHeight(), 768.0f / 800);
        Rect frame = frameSprite->getBoundingBox();
        // Bounding boxes are in the layer's own coordinates, so the wide frame still measures 1900
        // here although the layer is scaled down.
        EXPECT_NEAR(frame.size.width, frame.size.height * c.width / c.height - 20, 1e-2);
        EXPECT_NEAR(layer->getScale(), c.layerScale, 1e-5);

        Rect photo = layer->getSnapshotSprite()->getBoundingBox();
        std::vector<float> gaps;
        // The walk starts at the photo's left edge and moves to each button's right edge; with the
        // stretch after the last button, three buttons give four gaps.
        float right = photo.getMinX();
        for (TQButton* button : layer->getButtons()) {
            Rect box = button->getBoundingBox();
            gaps.push_back(box.getMinX() - right);
            right = box.getMaxX();
            EXPECT_LT(box.getMidY(), photo.getMinY()) << "under the photo";
            EXPECT_GT(box.getMidY(), frame.getMinY()) << "inside the frame";
        }
        gaps.push_back(photo.getMaxX() - right);
        for (float gap : gaps)
            EXPECT_NEAR(gap, gaps[0], 1e-3);
        EXPECT_TRUE(frame.containsPoint(layer->getCloseButton()->getPosition()));
    }
}

TEST_F(HXSnapshotLayerTest, OneShareButtonSitsAtThePhotosRightEdge) {
    addLayer({kPhotos});
    ASSERT_TRUE(layer->show(picture(1363, 768), false));
    Rect photo = layer->getSnapshotSprite()->getBoundingBox();
    Rect box = layer->getButtons()[0]->getBoundingBox();
    // Even gaps would put a lone button in the middle; it is expected 20 units inside the right
    // edge instead.
    EXPECT_NEAR(box.getMaxX(), photo.getMaxX() - 20, 1e-3);
}

TEST_F(HXSnapshotLayerTest, APortraitWindowFitsTheFrameToTheWidth) {
    // Assigning a new harness directly would build it while the old one still stood, so the old
    // one is destroyed first.
    harness.reset();
    eng::HeadlessOptions portrait;
    portrait.frameSize = {768, 1363};
    portrait.designSize = {768, 1363};
    harness = std::make_unique<Harness>(portrait);
    addLayer();
    ASSERT_TRUE(layer->show(picture(768, 1500), false));
    eng::Sprite* frameSprite = layer->getFrameSprite();
    EXPECT_FLOAT_EQ(frameSprite->getScaleX(), layer->getScaleToWidth());
    Rect frame = frameSprite->getBoundingBox();
    // Width and height swap roles here: the width is fixed by the window and the height follows,
    // less 15 instead of 20. A frame 768 wide would be 1485 high, and the layer would shrink by
    // 1363 / 1485, about 0.918.
    EXPECT_NEAR(frame.size.height, frame.size.width * 1500 / 768 - 15, 1e-2);
    EXPECT_NEAR(layer->getScale(), 1363 / frame.size.height, 1e-5) << "taller than the window";
    Rect close = layer->getCloseButton()->getBoundingBox();
    EXPECT_NEAR(close.getMaxX(), frame.getMaxX() - 5, 1e-3);
    EXPECT_NEAR(close.getMaxY(), frame.getMaxY(), 1e-3);
}

TEST_F(HXSnapshotLayerTest, AShareButtonHiddenBeforeTheFirstEntryStaysHidden) {
    layer = HXSnapshotLayer::create(nullptr);
    layer->addButton("button/snapshot/close.png", HXSnapshotLayer::kCloseButtonTag);
    TQButton* facebook = layer->addButton("button/snapshot/facebook.png", kFacebook);
    TQButton* email = layer->addButton("button/snapshot/email.png", kEmail);
    // Showing a photo makes the controls visible, so the layer has to keep apart a button its
    // owner hid and one it hid itself. The hiding must precede addChild, which is the first entry.
    facebook->setVisible(false);
    harness->scene()->addChild(layer);

    ASSERT_TRUE(layer->show(picture(100, 100), false));
    EXPECT_FALSE(facebook->isVisible());
    EXPECT_TRUE(email->isVisible());
    // Without a callback the close button still closes.
    EXPECT_TRUE(harness->tap(layer->getCloseButton()));
    EXPECT_FALSE(layer->isVisible());
}

TEST_F(HXSnapshotLayerTest, HidingDuringTheFlashKeepsTheControlsAway) {
    addLayer();
    ASSERT_TRUE(layer->show(picture(1363, 768), true));
    harness->advance(0.1);
    // At 0.1 s the close button is neither visible nor enabled, yet the back key already acts for
    // it.
    harness->pressBack();
    EXPECT_EQ(clicks, std::vector<std::string>{"3104:key"});
    // One second goes well past the 0.6 s at which the controls would have appeared, so a step
    // left over from the flash would show up here.
    harness->advance(1);
    EXPECT_FALSE(layer->isVisible());
    expectControls(false);
    EXPECT_FALSE(layer->getFlashSprite()->isVisible());
}

TEST_F(HXSnapshotLayerTest, APictureThatCannotBeShownLeavesTheLayerHidden) {
    addLayer();
    EXPECT_FALSE(layer->show(nullptr, true));
    EXPECT_FALSE(layer->snapShow("game/none_such.png", false));
    EXPECT_FALSE(layer->snapShow(nullptr, false));
    // The area is half a unit wide, too little for a picture.
    EXPECT_FALSE(layer->snapShow(harness->scene(), {0, 0, 0.5f, 10}, true, false));
    EXPECT_FALSE(layer->isVisible());
    EXPECT_TRUE(harness->logged("no picture to show", "TQUtils"));

    // A photo before the failures is kept as it was.
    ASSERT_TRUE(layer->show(picture(40, 30), false));
    eng::Sprite* shown = layer->getSnapshotSprite();
    layer->hide(false);
    EXPECT_FALSE(layer->show(nullptr, false));
    // The same sprite pointer shows that a failed show gives up before it replaces anything.
    EXPECT_EQ(layer->getSnapshotSprite(), shown);
}

TEST_F(HXSnapshotLayerTest, WithoutAFramePictureNothingIsShown) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setResourceRoot(harness->writablePath());
    // Lookups remembered from the real resource root could still find the frame picture, so they
    // are dropped after each change of root.
    files.purgeCachedEntries();
    layer = HXSnapshotLayer::create(nullptr);
    // The root is put back before the first ASSERT, since a failing one leaves the test at once
    // and later tests would look in the wrong folder.
    files.setResourceRoot(MIVEL_BINARY_DIR "/assets/");
    files.purgeCachedEntries();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(harness->logged("no usable frame picture snapshotBg.png", "TQUtils"));
    // With no picture height to divide by, the scale stays at 1.
    EXPECT_FLOAT_EQ(layer->getScaleToHeight(), 1);
    harness->scene()->addChild(layer);
    EXPECT_FALSE(layer->show(picture(40, 30), false));
    EXPECT_FALSE(layer->isVisible());
}

}  // namespace
