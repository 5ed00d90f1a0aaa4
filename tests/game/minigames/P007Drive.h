// The ship repair played as a child does: the current tool taken from its slot by the finger and its tip
// moved over each damaged place in turn, with the frames between. The game's tests and the voyage player
// share it.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "kit/TQSprite.h"
#include "minigames/P007/P007.h"
#include "minigames/P007/RepairLayouts.h"
#include "minigames/P007/Tool_01.h"
#include "minigames/P007/Tool_02.h"
#include "minigames/P007/Tool_03.h"
#include "minigames/P007/Tool_04.h"
#include "minigames/P007/Tool_05.h"
#include "minigames/P007/Tool_06.h"
#include "tests/support/Harness.h"

namespace mivel::test {

class P007Drive {
public:
    // The tip stands this far above the point where the tool is held (the scrubber and the glue are held 30
    // points lower).
    static constexpr float kTipAbove = 55;

    P007Drive(Harness& harness, P007& game) : h(harness), game_(game) {}

    // The current tool has slid in and pulsed.
    bool toolReady() const {
        return !game_.getToolSprites().empty() &&
               game_.getToolSprites().front()->getNumberOfRunningActions() == 0 &&
               game_.getToolSlots().front()->getNumberOfRunningActions() == 0;
    }
    ToolBase* current() const {
        return game_.getToolSlots().empty() ? nullptr : P007::toolOf(game_.getToolSlots().front());
    }
    eng::Vec2 slotCentre() const { return Harness::worldCentre(*game_.getToolSlots().front()); }
    static eng::Vec2 world(eng::Node* node) { return Harness::worldCentre(*node); }
    static float held(int type) {
        return type == RepairLayouts::Scrubber || type == RepairLayouts::Glue ? kTipAbove - 30 : kTipAbove;
    }
    // Where to hold the tool so that its tip is on the node.
    static eng::Vec2 onto(eng::Node* node, int type) { return world(node) - eng::Vec2(0, held(type)); }

    static void down(Harness& h, eng::Vec2 at) {
        h.host().touchBegan(0, at);
        h.step();
    }
    static void move(Harness& h, eng::Vec2 to) {
        h.host().touchMoved(0, to);
        h.step();
    }
    static void up(Harness& h, eng::Vec2 at) {
        h.host().touchEnded(0, at);
        h.step();
    }

    // Takes the current tool from its slot and moves it onto each target in turn, with `hold` seconds on
    // each; `lift` lifts the finger after each target and takes the tool up again for the next.
    void work(int type, const std::vector<eng::Node*>& list, double hold, bool lift) {
        // The tool takes mended targets off its list, and some leave the scene.
        std::vector<eng::RefPtr<eng::Node>> targets(list.begin(), list.end());
        down(h, slotCentre());
        eng::Vec2 last = slotCentre();
        for (size_t i = 0; i < targets.size(); ++i) {
            eng::Vec2 at = onto(targets[i].get(), type);
            move(h, at);
            last = at;
            h.advance(hold);
            if (lift && i + 1 < targets.size()) {
                up(h, at);
                down(h, slotCentre());
            }
        }
        up(h, last);
    }
    template <class T>
    static std::vector<eng::Node*> nodes(const std::vector<T*>& list) {
        return std::vector<eng::Node*>(list.begin(), list.end());
    }
    // Does the current tool's whole job.
    void repairWithCurrentTool() {
        ToolBase* tool = current();
        ASSERT_NE(tool, nullptr);
        if (auto* shower = dynamic_cast<Tool_06*>(tool)) {
            std::vector<eng::Node*> spots = nodes(shower->getSpots());
            down(h, slotCentre());
            for (eng::Node* spot : spots)
                move(h, onto(spot, RepairLayouts::Shower));
            h.advance(Tool_06::kWetSeconds + 0.1);
            move(h, onto(spots.back(), RepairLayouts::Shower));  // the hull is looked at as the shower moves
            up(h, onto(spots.back(), RepairLayouts::Shower));
        } else if (dynamic_cast<Tool_01*>(tool)) {
            work(RepairLayouts::Scrubber, {tool->getSpriteTool()}, 1.1, false);
        } else if (auto* torch = dynamic_cast<Tool_02*>(tool)) {
            work(RepairLayouts::Torch, torch->getCracks(), 2.6, false);
        } else if (auto* hammer = dynamic_cast<Tool_03*>(tool)) {
            work(RepairLayouts::Hammer, hammer->getHoles(), 1.8, true);
        } else if (auto* glue = dynamic_cast<Tool_04*>(tool)) {
            work(RepairLayouts::Glue, glue->getBreaks(), 1.2, true);
        } else if (auto* tape = dynamic_cast<Tool_05*>(tool)) {
            work(RepairLayouts::Tape, tape->getGaps(), 1.2, true);
        }
        h.advance(0.4);
    }

    Harness& h;

private:
    P007& game_;
};

}  // namespace mivel::test
