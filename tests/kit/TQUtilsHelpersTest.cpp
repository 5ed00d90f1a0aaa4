// The kit's small helpers: text padding and replacing, suffixes and paths, file lists, writable folders,
// angle branches, random edges, click throttling and node helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "kit/TQUtils.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/scene/Node.h"
#include "tests/kit/KitFixture.h"

namespace {

using mivel::test::KitFixture;

// The last argument is a least width: 7 at width 3 becomes 007, while 123 at width 2 keeps its
// three digits.
TEST(TQUtilsText, StringAddIntPadsToAtLeastTheDigits) {
    EXPECT_EQ(TQUtils::stringAddInt("P", 7, 3), "P007");
    EXPECT_EQ(TQUtils::stringAddInt("x", 12, 1), "x12");
    EXPECT_EQ(TQUtils::stringAddInt("star", 5, 2), "star05");
    EXPECT_EQ(TQUtils::stringAddInt("trigger_", 123, 2), "trigger_123");
}

TEST(TQUtilsText, ReplaceAllEndsInEveryCase) {
    // The first row shows the restart: "aab" becomes "ab", which holds the pattern again and
    // becomes "b". In the third row a restart would find an "a" forever, so a replacement that
    // contains the pattern gets a single pass, and three letters become six.
    struct Case {
        const char *text, *from, *to, *expected;
        bool changed;
    } cases[] = {
        {"aab", "ab", "b", "b", true},       // restarting from the start catches the new occurrence
        {"abc", "", "x", "abc", false},      // an empty pattern changes nothing
        {"aaa", "a", "aa", "aaaaaa", true},  // the replacement holds the pattern: one pass
        {"xyz", "q", "r", "xyz", false},    {"a.b.c", ".", "/", "a/b/c", true},
    };
    for (const Case& c : cases) {
        std::string s = c.text;
        EXPECT_EQ(TQUtils::replaceAll(s, c.from, c.to), c.changed) << c.text;
        EXPECT_EQ(s, c.expected) << c.text;
    }
    // Unlike replaceAll, this one stops after the first match and returns the new text instead of
    // changing its argument.
    EXPECT_EQ(TQUtils::replace("a-b-c", "-", "+"), "a+b-c");
}

TEST(TQUtilsText, PrefixAndSuffixTests) {
    EXPECT_TRUE(TQUtils::startWith("iPhone5", "iPhone"));
    EXPECT_FALSE(TQUtils::startWith("myiPhone", "iPhone"));
    // The first ".png" sits in the middle, so a test that looks at the first match alone would
    // answer false here.
    EXPECT_TRUE(TQUtils::endWith("a.png.png", ".png"));
    // The text is shorter than the suffix, a case that must be settled before any start position
    // is computed from the two lengths.
    EXPECT_FALSE(TQUtils::endWith("png", ".png"));
}

TEST(TQUtilsFiles, SuffixesAndPaths) {
    struct Case {
        const char *name, *suffix, *removed, *added;
    } cases[] = {
        {"img/btn_s.png", "_s", "img/btn.png", "img/btn_s.png"},
        {"img_s/btn.png", "_s", "img_s/btn.png", "img_s/btn_s.png"},  // the suffix lies in a folder name
        {"btn.png", "_s", "btn.png", "btn_s.png"},
        {"btn", "_s", "btn", "btn"},  // no "." at all
        {"hand_001.png", "_", "hand.png", "hand_.png"},
        {"btn_s", "_s", "btn_s", "btn_s"},
    };
    // Removing cuts from the suffix up to the ".", which is why "hand_001.png" loses its digits
    // too. Adding removes first and then inserts before the ".", so a name that has the suffix
    // does not get it twice.
    for (const Case& c : cases) {
        EXPECT_EQ(TQUtils::removeFileSuffix(c.name, c.suffix), c.removed) << c.name;
        EXPECT_EQ(TQUtils::addFileSuffix(c.name, c.suffix, ""), c.added) << c.name;
    }
    // The number follows the suffix without padding and takes the place of the old 001.
    EXPECT_EQ(TQUtils::addFileSuffix("hand_001.png", "_", 2), "hand_2.png");
    // The slash stays at the end and a bare name gives an empty path, so a file name can be
    // appended in both cases.
    EXPECT_EQ(TQUtils::getFilePath("a/b/c"), "a/b/");
    EXPECT_EQ(TQUtils::getFilePath("c"), "");
    EXPECT_EQ(TQUtils::getEffectKeyByFileName("a/b/c.mp3"), "c");
    EXPECT_EQ(TQUtils::getEffectKeyByFileName("c"), "c");
    EXPECT_EQ(TQUtils::getEffectKeyByFileName("sounds/pop.mp3"), "pop");
}

TEST(TQUtilsFiles, FileListsAreNumberedAndCutAt99Bytes) {
    // The arguments are prefix, count, first number and least digits: three names from 9 on, so
    // 09, 10 and 11.
    char** list = TQUtils::createFileList("fish_", 3, 9, 2);
    EXPECT_STREQ(list[0], "fish_09.png");
    EXPECT_STREQ(list[2], "fish_11.png");
    // The caller owns the list and has to hand back the count it was made with.
    TQUtils::deleteFileList(list, 3);
    std::string longPrefix(150, 'a');
    char** cut = TQUtils::createFileList(longPrefix.c_str(), 1, 1, 1);
    // 150 letters and the ending do not fit, so the name is cut without an error and its ".png" is
    // lost.
    EXPECT_EQ(std::strlen(cut[0]), 99u);
    TQUtils::deleteFileList(cut, 1);
}

TEST_F(KitFixture, WritableFoldersAreMadeLevelByLevelAndStayInside) {
    std::string path = TQUtils::getWritableFolderPath("photos/2026");
    EXPECT_EQ(path, harness->writablePath() + "photos/2026/");
    EXPECT_TRUE(std::filesystem::is_directory(path));
    // Both ".." levels are dropped and the rest is still made, so the result is "etc/" below the
    // writable folder rather than an error.
    EXPECT_EQ(TQUtils::getWritableFolderPath("../../etc"), harness->writablePath() + "etc/");
    EXPECT_TRUE(harness->logged("refusing the folder level '..'", "TQUtils"));
    EXPECT_EQ(TQUtils::getSystemYMDHMS().size(), 14u);
}

TEST(TQUtilsMath, AnglesFollowTheirBranchTable) {
    constexpr float kPi = 3.1415927f;
    // The angle is that of the direction from b to a, counter-clockwise from the x axis and from 0
    // up to 2π. A plain atan2 would fail two rows: it gives −π/2 for (0, −1) where 3π/2 is wanted,
    // and 0 for equal points where π is wanted.
    struct Case {
        eng::Vec2 a, b;
        float radians;
    } cases[] = {
        {{0, -1}, {0, 0}, 3 * kPi / 2},
        {{-1, 0}, {0, 0}, kPi},
        {{0, 0}, {0, 0}, kPi},
        {{1, -1}, {0, 0}, 7 * kPi / 4},
        {{-1, 1}, {0, 0}, 3 * kPi / 4},
        {{1, 1}, {0, 0}, kPi / 4},
        {{1, 0}, {0, 0}, 0},
        {{0, 1}, {0, 0}, kPi / 2},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(TQUtils::twoPointRadianNormal(c.a, c.b), c.radians, 1e-5) << c.a.x << "," << c.a.y;
    }
    // The result is the shorter way round, without a sign: 10 and 350 differ by 340, and 360 − 340
    // is 20 in either order.
    EXPECT_FLOAT_EQ(TQUtils::subDegree(10, 350), 20);
    EXPECT_FLOAT_EQ(TQUtils::subDegree(350, 10), 20);
    EXPECT_FLOAT_EQ(TQUtils::subDegree(30, 50), 20);
    EXPECT_FLOAT_EQ(TQUtils::twoPointDegreeNormal({-1, 0}, {0, 0}), 180);
}

TEST(TQUtilsMath, RandomIntEdges) {
    // No number is at least 0 and below 0, so an empty range has the fixed answer 0.
    EXPECT_EQ(TQUtils::randomInt(0), 0);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(TQUtils::randomInt(1), 0);
    for (int i = 0; i < 100; ++i) {
        // The upper bound is excluded. The draws check the range, not how evenly the numbers fall.
        long r = TQUtils::randomInt(6);
        EXPECT_TRUE(r >= 0 && r < 6);
    }
}

TEST_F(KitFixture, CanClickThrottlesEachNameOnItsOwn) {
    EXPECT_TRUE(TQUtils::canClick("back", 100));
    eng::Clock::advanceMilliseconds(50);
    EXPECT_FALSE(TQUtils::canClick("back", 100));
    EXPECT_TRUE(TQUtils::canClick("camera", 2000));
    eng::Clock::advanceMilliseconds(50);
    EXPECT_FALSE(TQUtils::canClick("back", 100)) << "100 ms after the accepted click is still too soon";
    eng::Clock::advanceMilliseconds(1);
    // The accepted click was at 0 ms and this one comes at 101. The refusals at 50 and 100 must
    // not have restarted the wait, or this click would be refused too.
    EXPECT_TRUE(TQUtils::canClick("back", 100));
    // "camera" was accepted at 50 ms, so 51 of its 2000 ms have passed.
    EXPECT_FALSE(TQUtils::canClick("camera", 2000));
}

TEST_F(KitFixture, NodeHelpers) {
    eng::Node* root = eng::Node::create();
    eng::Node* a = eng::Node::create();
    eng::Node* b = eng::Node::create();
    eng::Node* deep = eng::Node::create();
    deep->setTag(7);
    a->addChild(deep);
    eng::Node* direct = eng::Node::create();
    direct->setTag(7);
    root->addChild(a);
    root->addChild(b);
    b->addChild(direct);
    // Both nodes with tag 7 lie two levels down; deep wins because its parent a was added before
    // b.
    EXPECT_EQ(TQUtils::findChildByTag(root, 7), deep) << "children are searched in order, depth first";
    a->setTag(7);
    EXPECT_EQ(TQUtils::findChildByTag(root, 7), a) << "the node's own children come first";
    EXPECT_EQ(TQUtils::findChildByTag(root, 99), nullptr);

    root->setScale(2, 3);
    a->setScale(0.5f);
    a->setRotation(30);
    root->setRotationSkewX(10);
    // Scales multiply along the parents: 2 × 0.5 × 1 is 1 across and 3 × 0.5 × 1 is 1.5 up.
    EXPECT_EQ(TQUtils::getNodeToWorldScale(deep), eng::Vec2(1, 1.5f));
    // Rotations add up instead: a gives 30 on both axes and root 10 on x alone, so x comes to 40
    // and y stays at 30. The single value is the x one.
    EXPECT_FLOAT_EQ(TQUtils::getNodeToWorldRotation(deep), 40);
    EXPECT_EQ(TQUtils::getNodeToWorldRotationXY(deep), eng::Vec2(40, 30));

    root->setVisible(false);
    // deep's own flag is still set; the hidden root two levels up decides.
    EXPECT_FALSE(TQUtils::isVisibleInParent(deep));
    root->setVisible(true);
    EXPECT_TRUE(TQUtils::isVisibleInParent(deep));

    eng::Node* n = eng::Node::create();
    n->setContentSize({100, 50});
    n->setScale(2);
    n->setPosition(200, 100);
    n->setAnchorPoint({0.5f, 0.5f});
    eng::Vec2 before = n->convertToWorldSpace({0, 0});
    TQUtils::setNodeAnchorPoint(n, {0, 0});
    // The lower left corner lies at 200 − 0.5 × 100 × 2 = 100 and 100 − 0.5 × 50 × 2 = 50. With
    // the anchor moved to that corner, the position has to become just this point.
    EXPECT_EQ(n->getPosition(), eng::Vec2(100, 50));
    EXPECT_EQ(n->convertToWorldSpace({0, 0}), before) << "the picture does not move";
}

}  // namespace
