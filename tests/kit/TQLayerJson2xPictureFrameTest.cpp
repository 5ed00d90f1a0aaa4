// Picture key frames of a version-2 timeline on the three picture-showing kit nodes: the frame swaps the
// picture and leaves the rest of the node as the layout built it (anchor, colour, opacity, flips, the size of
// image views and buttons, a button's blending).
#include <gtest/gtest.h>

#include "kit/TQButton.h"
#include "kit/TQLayerJson2x.h"
#include "kit/TQSpriteImageView.h"
#include "platform/engine/render/Scale9Sprite.h"
#include "platform/engine/render/TextureCache.h"
#include "tests/kit/TQLayerJson2xFixture.h"

namespace {

using mivel::test::Layout2Fixture;

class TQLayerJson2xPictureFrame : public Layout2Fixture {};

// The picture a frame at 0 gives every node while the layout loads.
bool shows40x20(const eng::Texture2D* texture) {
    return texture && texture->getContentSize() == eng::Size(40, 20);
}

TEST_F(TQLayerJson2xPictureFrame, AFrameAtZeroChangesOnlyThePicture) {
    TQLayerJson2x* layout = load("picture_frames.json");
    ASSERT_NE(layout, nullptr);
    for (const char* name : {"sprite", "view", "button"}) {
        TQSprite* node = layout->getSubSprite(name);
        ASSERT_NE(node, nullptr) << name;
        EXPECT_EQ(node->getAnchorPoint(), eng::Vec2(0, 1)) << name;
        EXPECT_EQ(node->getColor(), (eng::Color3B{10, 20, 30})) << name;
        EXPECT_EQ(node->getOpacity(), 100) << name;
    }
    TQSprite* sprite = layout->getSubSprite("sprite");
    EXPECT_TRUE(shows40x20(sprite->getTexture()));
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isFlippedY());

    TQSpriteImageView* view = layout->getSubImageView("view");
    EXPECT_TRUE(shows40x20(view->getInnerSprite()->getTexture()));
    EXPECT_TRUE(view->isFlippedX());
    EXPECT_EQ(view->getContentSize(), eng::Size(30, 30)) << "the layout's size, not the picture's";
    EXPECT_EQ(view->getInnerSprite()->getScaleX(), 30.f / 40);
    EXPECT_EQ(view->getInnerSprite()->getScaleY(), 30.f / 20);

    TQButton* button = layout->getSubButton("button");
    EXPECT_TRUE(shows40x20(button->getInnerSprite()->getTexture()));
    EXPECT_EQ(button->getContentSize(), eng::Size(30, 30));
    EXPECT_EQ(button->getInnerSprite()->getBlendFunc(), (eng::BlendFunc{1, 1}))
        << "the blending read with the button outlives its picture";
}

}  // namespace
