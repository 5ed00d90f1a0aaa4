// Reading version-1 layouts: placement, options, node kinds, sprite sheets, the root, and files that are
// refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/TQButton.h"
#include "kit/TQLayerJson1x.h"
#include "kit/TQLayerJson2x.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "platform/engine/data/Json.h"
#include "platform/engine/render/Label.h"
#include "tests/kit/TQLayerJsonFixture.h"

namespace {

using mivel::test::LayoutFixture;

class TQLayerJsonRead : public LayoutFixture {};

TEST_F(TQLayerJsonRead, ChildrenMoveFromTheParentsAnchorToEngineCoordinates) {
    TQLayerJson1x* layout = load("tree.json");
    ASSERT_NE(layout, nullptr);
    struct Row {
        const char* name;
        eng::Vec2 position;
    };
    // An editor position counts from the parent's anchor point, so the engine position is anchor x
    // parent size + editor position. For "underDup" that is 0.5 x 40 + 5 = 25 and 0.5 x 20 - 5 =
    // 5. A parent of size zero adds nothing, whatever its anchor.
    const Row rows[] = {
        {"box", {300, 200}},         // the root's anchor is (0, 0)
        {"centre", {100, 50}},       // (0, 0) in a 200 x 100 panel anchored at its centre
        {"corner", {0, 100}},        // (-100, 50) there
        {"dup", {10, 10}},           //
        {"underDup", {25, 5}},       // (5, -5) from the centre of a 40 x 20 picture
        {"missingPicture", {7, 8}},  // an empty sprite has no size to offset by
        {"heroHat", {1, 2}},         // a skeleton's content size is zero
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        eng::Node* node = layout->getSubNode(row.name);
        ASSERT_NE(node, nullptr);
        EXPECT_FLOAT_EQ(node->getPositionX(), row.position.x);
        EXPECT_FLOAT_EQ(node->getPositionY(), row.position.y);
        TQBase* kit = TQBase::convertToTQBase(node);
        ASSERT_NE(kit, nullptr);
        EXPECT_EQ(kit->getSavedPosition(), node->getPosition()) << "the converted position is the saved one";
    }
    // This node cannot be reached by its name, since three nodes are called "dup" and the lookup
    // gives the first; its tag under that first one tells it apart. (20, 10) is the centre of the
    // 40 x 20 picture.
    EXPECT_EQ(layout->getSubNode("dup")->getChildByTag(2)->getPosition(), eng::Vec2(20, 10));
}

TEST_F(TQLayerJsonRead, RegistryListsNodesInDocumentPreOrderAndDropsUnknownClasses) {
    TQLayerJson1x* layout = load("tree.json");
    ASSERT_NE(layout, nullptr);
    // A parent comes before its children, and a subtree is finished before the next sibling.
    // Repeated names keep their own entries, here at 3, 4 and 6, so index and name lookups can
    // give different nodes.
    const std::vector<std::string> expected = {"box",      "centre", "corner",  "dup",       "dup",
                                               "underDup", "dup",    "clipped", "noOptions", "missingPicture",
                                               "title",    "noFont", "hero",    "heroHat"};
    std::vector<std::string> keys;
    for (int i = 0; i < layout->getSubNodeCount(); ++i)
        keys.push_back(*layout->getSubKeyByIndex(i));
    EXPECT_EQ(keys, expected) << "unknown, misspelt and missing class names are dropped with their subtrees";
    for (int i = 0; i < layout->getSubNodeCount(); ++i) {
        EXPECT_EQ(layout->getSubNodeByIndex(i)->getName(), keys[size_t(i)]) << "the engine name is the key";
    }
    EXPECT_EQ(layout->getSubNode("dup")->getTag(), 1) << "the first of a name in pre-order";
    EXPECT_EQ(layout->getSubNodeIndexByKey("dup"), 3);
    EXPECT_EQ(layout->getSubNodeIndexByKey("Dup"), -1) << "keys match exactly";
    EXPECT_EQ(layout->getName(), "") << "the root is the layout itself, neither named nor registered";
    // Nine of the fourteen registered nodes are direct children; "centre", "corner" and "heroHat"
    // are among those that sit deeper.
    EXPECT_EQ(layout->getChildrenCount(), 9u);
    EXPECT_TRUE(eng::logContains("CheckBox", "TQUtils"));
}

TEST_F(TQLayerJsonRead, OptionsApplyWithTheirDefaultsLiteralBooleansAndCaseInsensitiveKeys) {
    TQLayerJson1x* layout = load("options.json");
    ASSERT_NE(layout, nullptr);
    struct Row {
        const char* name;
        int z;
        eng::Vec2 position;
        float scaleX, scaleY;
        eng::Vec2 anchor;
        float rotation;
        int tag;
        bool visible;
        eng::Color3B colour;
        int opacity;
        bool flipX, flipY;
        eng::Size size;
    };
    const eng::Color3B white = eng::Color3B::white();
    // "plain" shows the defaults: the picture's own size, the anchor in the middle, white and
    // fully opaque. "sizeIgnored" and "wrongTypes" must come out exactly the same, so what they
    // hold has no effect. A boolean that is present but not literally true counts as false, which
    // is why "visibleNumber" is hidden although the default is visible.
    const Row rows[] = {
        {"plain", 0, {0, 0}, 1, 1, {0.5f, 0.5f}, 0, 0, true, white, 255, false, false, {40, 20}},
        {"styled", 7, {30, 40}, 2, 0.5f, {0, 1}, 30, 12, false, {10, 20, 30}, 128, false, false, {80, 60}},
        {"flipNumber", 0, {0, 0}, 1, 1, {0.5f, 0.5f}, 0, 0, true, white, 255, false, false, {40, 20}},
        {"flipUpper", 0, {0, 0}, 1, 1, {0.5f, 0.5f}, 0, 0, true, white, 255, true, true, {40, 20}},
        {"visibleNumber", 0, {0, 0}, 1, 1, {0.5f, 0.5f}, 0, 0, false, white, 255, false, false, {40, 20}},
        {"sizeIgnored", 0, {0, 0}, 1, 1, {0.5f, 0.5f}, 0, 0, true, white, 255, false, false, {40, 20}},
        {"truncated", 3, {0, 0}, 1, 1, {0.5f, 0.5f}, 0, -2, true, {0, 255, 255}, 255, false, false, {40, 20}},
        {"firstMatch", 0, {0, 0}, 1, 1, {0.5f, 0.5f}, 45, 4, true, white, 255, false, false, {40, 20}},
        {"wrongTypes", 0, {0, 0}, 1, 1, {0.5f, 0.5f}, 0, 0, true, white, 255, false, false, {40, 20}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TQSprite* sprite = layout->getSubSprite(row.name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getLocalZOrder(), row.z);
        EXPECT_EQ(sprite->getPosition(), row.position);
        EXPECT_FLOAT_EQ(sprite->getScaleX(), row.scaleX);
        EXPECT_FLOAT_EQ(sprite->getScaleY(), row.scaleY);
        EXPECT_EQ(sprite->getAnchorPoint(), row.anchor);
        EXPECT_FLOAT_EQ(sprite->getRotation(), row.rotation);
        EXPECT_EQ(sprite->getTag(), row.tag);
        EXPECT_EQ(sprite->isVisible(), row.visible);
        EXPECT_EQ(sprite->getColor(), row.colour);
        EXPECT_EQ(sprite->getOpacity(), row.opacity);
        EXPECT_EQ(sprite->isFlippedX(), row.flipX);
        EXPECT_EQ(sprite->isFlippedY(), row.flipY);
        EXPECT_EQ(sprite->getContentSize(), row.size);
        // Expected of all rows, whatever options they set, so that a change of colour or opacity
        // on a node also reaches its children.
        EXPECT_TRUE(sprite->isCascadeColorEnabled() && sprite->isCascadeOpacityEnabled());
        // The editor's values are the saved ones, for the restore helpers.
        EXPECT_EQ(sprite->getSavedZOrder(), row.z);
        EXPECT_FLOAT_EQ(sprite->getSavedScaleX(), row.scaleX);
        EXPECT_FLOAT_EQ(sprite->getSavedScaleY(), row.scaleY);
        EXPECT_FLOAT_EQ(sprite->getSavedRotation(), row.rotation);
        EXPECT_EQ(sprite->getSavedVisible(), row.visible);
        EXPECT_EQ(sprite->getSavedOpacity(), row.opacity);
    }
}

TEST_F(TQLayerJsonRead, ButtonsTakeTheirPicturesTitleAndPressEffect) {
    TQLayerJson1x* layout = load("options.json");
    ASSERT_NE(layout, nullptr);
    TQButton* button = layout->getSubButton("button");
    ASSERT_NE(button, nullptr);
    // The typed lookups go by what the node is, not by its class name in the file. A button
    // answers as sprite, image view and button, always with the same pointer, while the plain
    // picture checked at the end answers only as a sprite.
    EXPECT_EQ(layout->getSubSprite("button"), button) << "a button is a sprite";
    EXPECT_EQ(layout->getSubImageView("button"), button) << "and an image view";
    EXPECT_EQ(button->getNormalFileName(), "pic/w40h20.png");
    // A pressed picture of its own is kept as the suffix "|" together with the full path in the
    // extra.
    EXPECT_EQ(button->getSelectedSuffix(), "|");
    EXPECT_EQ(button->getSelectedExtra(), "pic/w10h10.png");
    EXPECT_FALSE(button->getClickEffect()) << "a pressed picture replaces the gray press effect";
    EXPECT_EQ(button->getDisabledExtra(), "") << "an empty path is no picture";
    ASSERT_NE(button->getTitleControl(), nullptr);
    EXPECT_EQ(button->getTitleControl()->getString(), "Go");
    EXPECT_FLOAT_EQ(button->getTitleControl()->getTTFConfig().fontSize, 18);
    EXPECT_EQ(button->getTitleControl()->getTextColor(), (eng::Color4B{1, 2, 3, 255}));
    // 100 x 50 is the size of neither picture, so the button has taken its size from the layout;
    // "buttonPlain" below keeps the 40 x 20 of its picture.
    EXPECT_EQ(button->getContentSize(), eng::Size(100, 50));
    EXPECT_EQ(button->getColor(), (eng::Color3B{9, 9, 9}));
    EXPECT_TRUE(button->isFlippedX());

    TQButton* plain = layout->getSubButton("buttonPlain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getTitleControl(), nullptr) << "a title needs both text and font";
    // The counterpart to the first button: no pressed picture, so the press effect stays on.
    EXPECT_TRUE(plain->getClickEffect());
    EXPECT_EQ(plain->getDisabledExtra(), "pic/w10h10.png");
    EXPECT_EQ(plain->getContentSize(), eng::Size(40, 20));
    EXPECT_EQ(layout->getSubButton("plain"), nullptr) << "an ImageView is a plain sprite";
    EXPECT_EQ(layout->getSubImageView("plain"), nullptr);
}

TEST_F(TQLayerJsonRead, PanelsAlwaysTakeTheirSizeAndClipWhenAsked) {
    TQLayerJson1x* layout = load("tree.json");
    ASSERT_NE(layout, nullptr);
    TQLayer* clipped = layout->getSubLayer("clipped");
    ASSERT_NE(clipped, nullptr);
    EXPECT_EQ(clipped->getContentSize(), eng::Size(30, 40));
    EXPECT_TRUE(clipped->isClipAreaEnabled());
    // The clip rectangle is in the panel's own space, starting at (0, 0) and as large as the
    // panel. It therefore moves along with the panel and needs no update when the position
    // changes.
    EXPECT_EQ(clipped->getClipArea(), eng::Rect(0, 0, 30, 40));
    EXPECT_FALSE(clipped->isClipAreaInParentSpace());
    EXPECT_FALSE(layout->getSubLayer("box")->isClipAreaEnabled());
    // A missing options object must not drop the node. It is registered like the others, with size
    // zero because a panel has no picture to take a size from.
    TQLayer* bare = layout->getSubLayer("noOptions");
    ASSERT_NE(bare, nullptr) << "a node without options takes every default";
    EXPECT_EQ(bare->getContentSize(), eng::Size(0, 0));
    EXPECT_EQ(bare->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    EXPECT_EQ(layout->getContentSize(), eng::Size(1363, 768));
}

// The node stays in the tree and the registry, so code that looks it up by name still finds it.
// The log line names both the picture and the node, which is what leads back to the layout.
TEST_F(TQLayerJsonRead, MissingPictureLeavesAnEmptyRegisteredSprite) {
    TQLayerJson1x* layout = load("tree.json");
    ASSERT_NE(layout, nullptr);
    TQSprite* sprite = layout->getSubSprite("missingPicture");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), eng::Size(0, 0));
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_TRUE(eng::logContains("no picture pic/none_such.png for missingPicture", "TQUtils"));
}

TEST_F(TQLayerJsonRead, LabelsTakeTextFontColourAlignmentAndArea) {
    TQLayerJson1x* layout = load("tree.json");
    ASSERT_NE(layout, nullptr);
    // Labels are engine nodes and not kit nodes, so they have to be fetched with getSubNodeAs;
    // getSubBase answers null for them, as checked below.
    auto* title = layout->getSubNodeAs<eng::Label>("title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Hello");
    EXPECT_EQ(title->getFontKind(), eng::Label::FontKind::TTF);
    EXPECT_EQ(title->getTTFConfig().fontFilePath, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    EXPECT_FLOAT_EQ(title->getTTFConfig().fontSize, 30) << "the size is truncated";
    EXPECT_EQ(title->getDimensions(), eng::Size(120, 40)) << "the area is truncated";
    EXPECT_EQ(title->getHorizontalAlignment(), eng::TextHAlignment::Right);
    EXPECT_EQ(title->getVerticalAlignment(), eng::TextVAlignment::Top);
    // The text colour keeps full alpha, and the layout's opacity is applied to the node instead.
    // Mixing the two would fade the text twice.
    EXPECT_EQ(title->getTextColor(), (eng::Color4B{10, 20, 30, 255}));
    EXPECT_EQ(title->getOpacity(), 200);
    EXPECT_TRUE(title->isCascadeColorEnabled() && title->isCascadeOpacityEnabled());
    EXPECT_EQ(layout->getSubBase("title"), nullptr) << "labels are not kit nodes";

    // Without a font file the label uses the system font, here at size 20, so its size is read
    // from another getter. Centred alignment and an area of (0, 0) are what it gets when the
    // layout does not say otherwise.
    auto* plain = layout->getSubNodeAs<eng::Label>("noFont");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getString(), "Hi");
    EXPECT_FLOAT_EQ(plain->getSystemFontSize(), 20);
    EXPECT_EQ(plain->getHorizontalAlignment(), eng::TextHAlignment::Center);
    EXPECT_EQ(plain->getVerticalAlignment(), eng::TextVAlignment::Center);
    EXPECT_EQ(plain->getDimensions(), eng::Size(0, 0));
}

TEST_F(TQLayerJsonRead, SkeletonsComeFromTheirCustomPropertyOrAreDroppedWithTheirSubtree) {
    TQLayerJson1x* layout = load("tree.json");
    ASSERT_NE(layout, nullptr);
    auto* hero = layout->getSubNodeAs<TQSkeletonAnimation>("hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getSkeletonDataFile(), "box.json");
    EXPECT_EQ(hero->getAnimationName(0), "aniIdle");
    EXPECT_TRUE(hero->isAnimationLoop(0));
    ASSERT_TRUE(hero->hasCustomizeTouchRect());
    // The rectangle is relative to the node's origin: x is -0.5 x 50 = -25 and y is -0 x 80 = 0. A
    // skeleton's content size is zero, so without this rectangle there would be no area to touch.
    EXPECT_EQ(hero->getCustomizeTouchRect(), eng::Rect(-25, 0, 50, 80))
        << "the size around the anchor (0.5, 0)";
    // "underNoAtlas" is gone because its parent is: a dropped node takes its whole subtree with
    // it, however valid the children are.
    for (const char* dropped : {"noAtlas", "underNoAtlas", "badProperty", "noProperty", "missingSkeleton"}) {
        EXPECT_EQ(layout->getSubNode(dropped), nullptr) << dropped;
    }
    EXPECT_TRUE(eng::logContains("skeleton noAtlas names no skeleton and atlas files", "TQUtils"));
    EXPECT_TRUE(eng::logContains("skeleton badProperty names no skeleton and atlas files", "TQUtils"));
}

TEST_F(TQLayerJsonRead, RootOfAnotherKindIsReadAsAPanel) {
    // The layout object itself plays the root, so a root of class image cannot become a sprite.
    // Its size, position and tag are still applied to the layout.
    TQLayerJson1x* layout = load("root_image.json");
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->getContentSize(), eng::Size(320, 200));
    EXPECT_EQ(layout->getPosition(), eng::Vec2(5, 6));
    EXPECT_EQ(layout->getTag(), 9);
    EXPECT_EQ(layout->getSubNodeCount(), 1);
    // (160, 100) is half of 320 x 200. The root's own position stays at (5, 6), as it has no
    // parent in the file to be offset by.
    EXPECT_EQ(layout->getSubNode("child")->getPosition(), eng::Vec2(160, 100))
        << "offset by the root's anchor";
}

TEST_F(TQLayerJsonRead, RootOfUnknownClassLeavesTheLayoutEmpty) {
    TQLayerJson1x* layout = load("root_unknown.json");
    // An unknown root class is not a refusal: create returns a layout, only without nodes. A
    // caller that needs content cannot rely on the null check alone and has to look at the node
    // count.
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->getChildrenCount(), 0u);
    EXPECT_EQ(layout->getSubNodeCount(), 0);
    EXPECT_TRUE(eng::logContains("a root of class \"Widget\" leaves the layout empty", "TQUtils"));
}

TEST_F(TQLayerJsonRead, FilesThatAreNotVersion1LayoutsAreRefusedWithALogLine) {
    struct Row {
        const char* file;
        const char* logged;
    };
    const Row rows[] = {
        {"no_such.json", "no layout file no_such.json"},
        {"malformed.json", "malformed.json is not JSON"},
        {"no_tree.json", "no_tree.json has no \"widgetTree\" object"},
        {"tree_not_object.json", "tree_not_object.json has no \"widgetTree\" object"},
        {"not_an_object.json", "not_an_object.json has no \"widgetTree\" object"},
        {"v2.json", "v2.json has no \"widgetTree\" object"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        // The log is cleared for each file, so a line left by an earlier row cannot satisfy the
        // check.
        eng::clearLogLines();
        EXPECT_EQ(TQLayerJson1x::create(row.file), nullptr);
        EXPECT_TRUE(eng::logContains(row.logged, "TQUtils"));
    }
    // The general entry point refuses these four as well. "v2.json" is not among them because a
    // document without a widget tree goes to the version-2 reader, as the next test shows;
    // "no_tree.json" is left out too.
    for (const char* file :
         {"no_such.json", "malformed.json", "not_an_object.json", "tree_not_object.json"}) {
        EXPECT_EQ(TQLayerJson::create(file), nullptr) << file;
    }
}

TEST_F(TQLayerJsonRead, CreateChoosesTheReaderByTheWidgetTree) {
    TQLayerJson* layout = TQLayerJson::create("tree.json");
    ASSERT_NE(layout, nullptr);
    // Takes a reference right after creation, since this layout is not added to the fixture's held
    // list as those from load() are.
    eng::RefPtr<TQLayerJson> held(layout);
    EXPECT_NE(dynamic_cast<TQLayerJson1x*>(layout), nullptr);
    EXPECT_EQ(layout->getJsonFileName(), "tree.json");
    // Counted from zero in the pre-order list of the registry test: "hero" follows twelve nodes,
    // from "box" to "noFont".
    EXPECT_EQ(layout->getSubNodeIndexByKey("hero"), 12);

    TQLayerJson* other = TQLayerJson::create("v2.json");
    ASSERT_NE(other, nullptr);
    eng::RefPtr<TQLayerJson> heldOther(other);
    EXPECT_NE(dynamic_cast<TQLayerJson2x*>(other), nullptr) << "a document without one is version 2";
    EXPECT_NE(other->getSubNode("sprite"), nullptr);
}

TEST_F(TQLayerJsonRead, SpriteSheetsTurnPicturesIntoFrameNamesOnlyWhenBothListsMatch) {
    TQLayerJson1x* sheet = load("sheet.json");
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isSpriteFrameMode());
    TQSprite* framed = sheet->getSubSprite("framed");
    ASSERT_NE(framed, nullptr);
    EXPECT_TRUE(framed->isFrameMode());
    // 24 x 16 is the size of the frame, not of the 32 x 32 page it is cut from.
    EXPECT_EQ(framed->getContentSize(), eng::Size(24, 16));
    TQSprite* file = sheet->getSubSprite("notAFrame");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->getContentSize(), eng::Size(0, 0)) << "in sheet mode a path is a frame name";

    TQLayerJson1x* unequal = load("sheet_unequal.json");
    ASSERT_NE(unequal, nullptr);
    // With lists of unequal length the whole layout stays out of sheet mode. The same kind of path
    // is then read as a file again, and the sprite gets that picture's 10 x 10.
    EXPECT_FALSE(unequal->isSpriteFrameMode());
    EXPECT_EQ(unequal->getSubSprite("file")->getContentSize(), eng::Size(10, 10));
}

TEST_F(TQLayerJsonRead, ReadingAgainReplacesTreeRegistryAndAnimations) {
    TQLayerJson1x* layout = load("anim.json");
    ASSERT_NE(layout, nullptr);
    // Makes the later checks meaningful: animations must exist before the second read for their
    // absence afterwards to prove anything.
    ASSERT_GT(layout->getAnimationCount(), 0u);
    // Holds the node so that it outlives the tree it belongs to and can still be asked for its
    // parent.
    eng::RefPtr<eng::Node> mover(layout->getSubNode("mover"));
    auto document = TQLayerJson::readJsonFromFile("options.json");
    ASSERT_NE(document, nullptr);
    // The same object is initialised a second time. Nothing of the first document may remain: an
    // old node left among the children or in the registry would raise the counts below above
    // eleven, and an old animation would refer to nodes that are gone.
    ASSERT_TRUE(layout->initFromJson(document->root(), "options.json"));
    EXPECT_EQ(layout->getJsonFileName(), "options.json");
    EXPECT_EQ(layout->getSubNode("mover"), nullptr);
    EXPECT_EQ(mover->getParent(), nullptr);
    EXPECT_EQ(layout->getAnimationCount(), 0u);
    // Nine sprites and two buttons, all direct children of the root, which is why both counts
    // agree.
    EXPECT_EQ(layout->getSubNodeCount(), 11);
    EXPECT_EQ(layout->getChildrenCount(), 11u);
}

// Records every node the reader reports as built, with whether it had joined its parent by then.
class RecordingLayout : public TQLayerJson1x {
public:
    // Overrides the reader's hook and writes down what is true at the moment of the call. An entry
    // such as "box 2" means that two children were already attached and that the node had no
    // parent yet; otherwise it would read "box placed 2".
    void readJsonNodeCompleted(const std::string& name, eng::Node* node) override {
        completed.push_back(name + (node->getParent() ? " placed" : "") + " " +
                            std::to_string(node->getChildrenCount()));
    }
    // Grows over several reads, as nothing here empties it; a test that reads twice has to clear
    // it in between.
    std::vector<std::string> completed;
};

TEST_F(TQLayerJsonRead, EachNodeIsReportedOnceItsSubtreeIsBuiltBeforeItJoinsItsParent) {
    auto document = TQLayerJson::readJsonFromFile("root_image.json");
    ASSERT_NE(document, nullptr);
    eng::RefPtr<RecordingLayout> layout(new RecordingLayout());
    // A new object starts with one reference and the pointer adds its own. Giving up the first
    // leaves the pointer as sole owner, so the layout is freed at the end of the test.
    layout->release();
    ASSERT_TRUE(layout->initFromJson(document->root(), "root_image.json"));
    EXPECT_EQ(layout->completed, std::vector<std::string>{"child 0"}) << "the root is not reported";

    layout->completed.clear();
    document = TQLayerJson::readJsonFromFile("tree.json");
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(layout->initFromJson(document->root(), "tree.json"));
    ASSERT_GE(layout->completed.size(), 3u);
    // The hook sees children first, whereas the registry lists "box" before "centre" and "corner".
    // An override can therefore work on a finished subtree but must not expect a parent.
    EXPECT_EQ(std::vector<std::string>(layout->completed.begin(), layout->completed.begin() + 3),
              (std::vector<std::string>{"centre 0", "corner 0", "box 2"}))
        << "children before their parent, none yet placed";
    // As many reports as registered nodes: dropped nodes are not reported, and neither is the
    // root.
    EXPECT_EQ(layout->completed.size(), size_t(layout->getSubNodeCount()));
}

TEST(TQLayerJsonDocuments, HelpersAnswerNullAndDefaultsForWhatIsNotThere) {
    auto document = eng::JsonDocument::parse(R"({"widgetTree": {}, "Flag": true, "list": [1, 2]})");
    ASSERT_NE(document, nullptr);
    const eng::JsonValue& root = document->root();
    EXPECT_TRUE(TQLayerJson::isJson1x(root));
    // An array is not a version-1 document; the check has to cope with a root that is no object.
    EXPECT_FALSE(TQLayerJson::isJson1x(*root.find("list")));
    const eng::JsonValue* list = root.find("list");
    EXPECT_EQ(TQLayerJson::Json_getItemAt(list, 1)->asInt(), 2);
    // The list has two elements, so 1 is its last valid index. Indices outside the list and a null
    // list all give null, which lets callers loop or look up without checking bounds first.
    EXPECT_EQ(TQLayerJson::Json_getItemAt(list, 2), nullptr);
    EXPECT_EQ(TQLayerJson::Json_getItemAt(list, -1), nullptr);
    EXPECT_EQ(TQLayerJson::Json_getItemAt(nullptr, 0), nullptr);
    // Written "Flag" in the document and asked for as "flag": keys match regardless of case,
    // unlike the node names in the registry.
    EXPECT_TRUE(TQLayerJson::Json_getBool(&root, "flag", false));
    // The default applies when there is nothing to read, as with a null object. A value that is
    // present but not true gives false even against a default of true, so the default is not a
    // fallback for wrong types.
    EXPECT_TRUE(TQLayerJson::Json_getBool(nullptr, "flag", true));
    EXPECT_FALSE(TQLayerJson::Json_getBool(&root, "list", true)) << "a present value other than true";
}

}  // namespace
