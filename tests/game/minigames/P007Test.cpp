// The ship-repair game on the sample pack, entered through the loading scene and played with real touches on
// virtual time: the story, each tool's work on its damage, the turns of the tools, the end of each tool's
// work whatever the finger does after it, the win with its heart, the back key, an unknown ship and a
// recorded winning script.
// The scrubber's erasing is looked at on a real GL picture where the machine has one.
#include "minigames/P007/P007.h"

#include <gtest/gtest.h>

#include <vector>

#include "kit/TQButton.h"
#include "kit/TQSprite.h"
#include "minigames/P007/RepairLayouts.h"
#include "minigames/P007/Tool_01.h"
#include "minigames/P007/Tool_02.h"
#include "minigames/P007/Tool_03.h"
#include "minigames/P007/Tool_04.h"
#include "minigames/P007/Tool_05.h"
#include "minigames/P007/Tool_06.h"
#include "platform/engine/gl/GLBackend.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/Director.h"
#include "tests/game/minigames/MiniGameFixture.h"

namespace {

using mivel::test::countPlayed;
using mivel::test::Harness;
using mivel::test::requestedScene;

// The tip stands this far above the point where the tool is held (the scrubber and the glue are held 30
// points lower).
constexpr float kTipAbove = 55;

class P007Test : public mivel::test::MiniGameFixture {
protected:
    // Enters the game for the ship and waits, past the story, until the first tool has slid in.
    P007* play(int shipTag) {
        P007* game = enter<P007>(GameNumber::P007, [shipTag] { GameManager::setShipTag(shipTag); });
        if (!game) return nullptr;
        EXPECT_TRUE(game->isStoryOpen());
        harness->advance(0.6);
        closeDialog(P007::kStoryDialog);
        EXPECT_FALSE(game->isStoryOpen());
        waitForTool(game);
        return game;
    }
    // Until the current tool has slid in and pulsed.
    void waitForTool(P007* game) {
        EXPECT_TRUE(stepUntil(
            [&] {
                return !game->getToolSprites().empty() &&
                       game->getToolSprites().front()->getNumberOfRunningActions() == 0 &&
                       game->getToolSlots().front()->getNumberOfRunningActions() == 0;
            },
            3));
    }
    ToolBase* current(P007* game) const {
        return game->getToolSlots().empty() ? nullptr : P007::toolOf(game->getToolSlots().front());
    }
    eng::Vec2 slotCentre(P007* game) const { return Harness::worldCentre(*game->getToolSlots().front()); }
    static eng::Vec2 world(eng::Node* node) { return Harness::worldCentre(*node); }
    static float held(int type) {
        return type == RepairLayouts::Scrubber || type == RepairLayouts::Glue ? kTipAbove - 30 : kTipAbove;
    }
    // Where to hold the tool so that its tip is on the node.
    static eng::Vec2 onto(eng::Node* node, int type) { return world(node) - eng::Vec2(0, held(type)); }

    void down(eng::Vec2 at) {
        harness->host().touchBegan(0, at);
        harness->step();
    }
    void move(eng::Vec2 to) {
        harness->host().touchMoved(0, to);
        harness->step();
    }
    void up(eng::Vec2 at) {
        harness->host().touchEnded(0, at);
        harness->step();
    }

    // Takes the current tool from its slot and moves it onto each target in turn, with `hold` seconds on
    // each; `lift` lifts the finger after each target and takes the tool up again for the next.
    void work(P007* game, int type, const std::vector<eng::Node*>& list, double hold, bool lift) {
        // The tool takes mended targets off its list, and some leave the scene.
        std::vector<eng::RefPtr<eng::Node>> targets(list.begin(), list.end());
        down(slotCentre(game));
        eng::Vec2 last = slotCentre(game);
        for (size_t i = 0; i < targets.size(); ++i) {
            eng::Vec2 at = onto(targets[i].get(), type);
            move(at);
            last = at;
            harness->advance(hold);
            if (lift && i + 1 < targets.size()) {
                up(at);
                down(slotCentre(game));
            }
        }
        up(last);
    }
    template <class T>
    static std::vector<eng::Node*> nodes(const std::vector<T*>& list) {
        return std::vector<eng::Node*>(list.begin(), list.end());
    }
    // Does the current tool's whole job.
    void repairWithCurrentTool(P007* game) {
        ToolBase* tool = current(game);
        ASSERT_NE(tool, nullptr);
        if (auto* shower = dynamic_cast<Tool_06*>(tool)) {
            std::vector<eng::Node*> spots = nodes(shower->getSpots());
            down(slotCentre(game));
            for (eng::Node* spot : spots)
                move(onto(spot, RepairLayouts::Shower));
            harness->advance(Tool_06::kWetSeconds + 0.1);
            move(onto(spots.back(), RepairLayouts::Shower));  // the hull is looked at as the shower moves
            up(onto(spots.back(), RepairLayouts::Shower));
        } else if (dynamic_cast<Tool_01*>(tool)) {
            work(game, RepairLayouts::Scrubber, {tool->getSpriteTool()}, 1.1, false);
        } else if (auto* torch = dynamic_cast<Tool_02*>(tool)) {
            work(game, RepairLayouts::Torch, torch->getCracks(), 2.6, false);
        } else if (auto* hammer = dynamic_cast<Tool_03*>(tool)) {
            work(game, RepairLayouts::Hammer, hammer->getHoles(), 1.8, true);
        } else if (auto* glue = dynamic_cast<Tool_04*>(tool)) {
            work(game, RepairLayouts::Glue, glue->getBreaks(), 1.2, true);
        } else if (auto* tape = dynamic_cast<Tool_05*>(tool)) {
            work(game, RepairLayouts::Tape, tape->getGaps(), 1.2, true);
        }
        harness->advance(0.4);
    }
};

TEST_F(P007Test, EachShipIsRepairedWithItsToolsInTurnAndWinsAHeart) {
    for (int ship : {1, 2, 4}) {
        SCOPED_TRACE(ship);
        P007* game = play(ship);
        ASSERT_NE(game, nullptr);
        std::vector<int> tools = RepairLayouts::tools(ship);
        EXPECT_EQ(game->getToolTypes(), tools);
        ASSERT_EQ(game->getToolSlots().size(), tools.size());
        for (size_t done = 0; done < tools.size(); ++done) {
            SCOPED_TRACE(tools[done]);
            ASSERT_FALSE(current(game)->isDone());
            repairWithCurrentTool(game);
            EXPECT_EQ(game->getToolSlots().size(), tools.size() - done - 1)
                << "the finished tool is put away";
            EXPECT_EQ(countPlayed(*harness, {"over"}), int(done + 1)) << "each tool's end is praised once";
            if (done + 1 < tools.size()) waitForTool(game);
        }
        EXPECT_EQ(countPlayed(*harness, {"Common_win"}), 1);
        expectCompletion(2.0f);
        settle(*harness);
    }
}

TEST_F(P007Test, OnlyTheToolWhoseTurnItIsCanBeTaken) {
    P007* game = play(4);
    ASSERT_NE(game, nullptr);
    TQSprite* second = game->getToolSlots()[1];
    // Bring the second slot into reach, as a layout could have it: it still refuses.
    second->setPosition(second->getParent()->convertToNodeSpace({600, 650}));
    down({600, 650});
    up({600, 650});
    EXPECT_EQ(countPlayed(*harness, {"Common_click"}), 0);
    EXPECT_FALSE(game->getTipArrow()->isVisible());
    down(slotCentre(game));
    EXPECT_EQ(countPlayed(*harness, {"Common_click"}), 1);
    EXPECT_TRUE(game->getTipArrow()->isVisible()) << "the pointer shows where to work";
    up(slotCentre(game));
    EXPECT_FALSE(game->getTipArrow()->isVisible());
}

TEST_F(P007Test, AToolThatFinishesDuringADragIgnoresTheRestOfIt) {
    P007* game = play(1);
    ASSERT_NE(game, nullptr);
    auto* shower = dynamic_cast<Tool_06*>(current(game));
    ASSERT_NE(shower, nullptr);
    down(slotCentre(game));
    for (TQSprite* spot : shower->getSpots())
        move(onto(spot, RepairLayouts::Shower));
    harness->advance(Tool_06::kWetSeconds + 0.1);
    for (int i = 0; i < 20; ++i)
        move({300.0f + 20 * float(i), 300});
    up({700, 300});
    harness->advance(0.5);
    EXPECT_EQ(countPlayed(*harness, {"over"}), 1);
    EXPECT_EQ(game->getToolSlots().size(), 2u) << "put away once";
    waitForTool(game);
    EXPECT_NE(dynamic_cast<Tool_01*>(current(game)), nullptr) << "the scrubber's turn";
}

TEST_F(P007Test, AHalfWeldedCrackKeepsWhatItLost) {
    P007* game = play(4);
    ASSERT_NE(game, nullptr);
    repairWithCurrentTool(game);  // shower
    waitForTool(game);
    repairWithCurrentTool(game);  // scrubber
    waitForTool(game);
    auto* torch = dynamic_cast<Tool_02*>(current(game));
    ASSERT_NE(torch, nullptr);
    eng::Node* crack = torch->getCracks().front();
    down(slotCentre(game));
    move(onto(crack, RepairLayouts::Torch));
    harness->advance(1.0);
    up(onto(crack, RepairLayouts::Torch));
    int opacity = crack->getOpacity();
    EXPECT_LT(opacity, 255 - 2 * 50) << "about 60 steps of 2 a second";
    EXPECT_GT(opacity, 255 - 2 * 70);
    EXPECT_EQ(torch->getCracks().size(), 3u);
    harness->advance(2);
    EXPECT_EQ(crack->getOpacity(), opacity) << "no welding without the finger";
}

TEST_F(P007Test, TheHammerTakesNoTouchWhileItStrikes) {
    P007* game = play(4);
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < 3; ++i) {
        repairWithCurrentTool(game);  // shower, scrubber, torch
        waitForTool(game);
    }
    auto* hammer = dynamic_cast<Tool_03*>(current(game));
    ASSERT_NE(hammer, nullptr);
    std::vector<eng::Node*> holes = hammer->getHoles();
    down(slotCentre(game));
    move(onto(holes[0], RepairLayouts::Hammer));
    EXPECT_EQ(hammer->getHoles().size(), 2u);
    up(onto(holes[0], RepairLayouts::Hammer));
    int clicks = countPlayed(*harness, {"Common_click"});
    down(slotCentre(game));
    move(onto(holes[1], RepairLayouts::Hammer));
    EXPECT_EQ(hammer->getHoles().size(), 2u) << "the blows on the first hole are still going";
    EXPECT_EQ(countPlayed(*harness, {"Common_click"}), clicks);
    up(onto(holes[1], RepairLayouts::Hammer));
    harness->advance(1.8);
    EXPECT_EQ(holes[0]->getParent(), nullptr) << "the first hole is closed";
    work(game, RepairLayouts::Hammer, {holes[1]}, 1.8, false);
    EXPECT_EQ(hammer->getHoles().size(), 1u) << "the next drag hammers again";
    EXPECT_EQ(countPlayed(*harness, {"P007_sfx_06"}), 6);
}

TEST_F(P007Test, TheBackKeyEndsTheStoryAndThenLeaves) {
    P007* game = enter<P007>(GameNumber::P007, [] { GameManager::setShipTag(2); });
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->isStoryOpen());
    EXPECT_FALSE(game->getBackButton()->isEnabled());
    harness->advance(0.5);
    harness->pressBack();
    EXPECT_FALSE(game->isStoryOpen());
    EXPECT_TRUE(game->getBackButton()->isEnabled());
    harness->advance(6);
    EXPECT_EQ(requestedScene(), GameNumber::None);
    EXPECT_EQ(countPlayed(*harness, {"close"}), 1) << "the story closed once";
    EXPECT_EQ(game->getToolSlots().size(), 3u);
    harness->pressBack();
    EXPECT_EQ(requestedScene(), GameNumber::SelectShip);
}

TEST_F(P007Test, AShipTagOutsideTheShipsRepairsShipOne) {
    P007* game = play(12);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(harness->logged("ship tag 12 is not a ship"));
    EXPECT_EQ(game->getSceneJson()->getJsonFileName(), RepairLayouts::layout(1).path());
    EXPECT_EQ(game->getToolTypes(), RepairLayouts::tools(1));
}

TEST_F(P007Test, TheRecordedWinningScriptRepairsShipOne) {
    // Also wins in the player: mivel --scene p007 --headless --frames 2000 --replay <this file>.
    P007* game = replayFromLaunch<P007>(GameNumber::P007, "p007_win.jsonl");
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->getToolSlots().empty()) << "every tool has done its work";
    EXPECT_TRUE(stepUntil([&] { return requestedScene() == GameNumber::OceanScene; }, 10));
    EXPECT_TRUE(GameManager::getInstance()->m_heartPending);
}

// A GL picture for the scrubber's stain, so erasing shows in the pixels read back.
class P007ScrubberTest : public P007Test {
protected:
    bool useGl() {
        std::string error;
        auto backend = eng::GLBackend::createHeadless(&error);
        if (!backend) return false;
        eng::Director::getInstance().setRenderer(std::make_unique<eng::Renderer>(std::move(backend)));
        return true;
    }
};

TEST_F(P007ScrubberTest, AStainScrubbedInPartStaysUntilTheRestIsGone) {
    harness = std::make_unique<Harness>();
    GameManager::setShipTag(1);
    if (!useGl()) GTEST_SKIP() << "no GL context on this machine";
    eng::Director::getInstance().replaceScene(P007::createScene(nullptr));
    harness->step(2);
    P007* game = mivel::test::runningLayer<P007>();
    ASSERT_NE(game, nullptr);
    harness->advance(5.2);  // the story closes by itself
    waitForTool(game);
    repairWithCurrentTool(game);  // shower
    waitForTool(game);
    auto* scrubber = dynamic_cast<Tool_01*>(current(game));
    ASSERT_NE(scrubber, nullptr);
    eng::RenderTexture* stain = scrubber->getStain();
    ASSERT_NE(stain, nullptr);
    EXPECT_FALSE(scrubber->eraseTest()) << "the stain is there";
    eng::Size size = stain->getTexture()->getContentSize();
    eng::Vec2 corner = world(stain) - eng::Vec2(size.width / 2, size.height / 2);
    // Sweeps rows of the stain in steps smaller than the eraser, from `from` to `to` (shares of its height).
    auto sweep = [&](float from, float to) {
        down(slotCentre(game));
        for (float y = from * size.height; y <= to * size.height; y += 20) {
            for (float x = 0; x <= size.width; x += 20)
                move(corner + eng::Vec2(x, y));
        }
        up(corner);
    };
    sweep(0, 0.5f);
    EXPECT_TRUE(stain->isVisible());
    EXPECT_FALSE(scrubber->isDone()) << "half a stain is not gone";
    EXPECT_EQ(countPlayed(*harness, {"over"}), 1);
    sweep(0.4f, 1.1f);
    harness->advance(1.2);
    EXPECT_TRUE(scrubber->isDone());
    EXPECT_FALSE(stain->isVisible());
    EXPECT_EQ(countPlayed(*harness, {"over"}), 2) << "the scrubber's end once, after three touches";
}

}  // namespace
