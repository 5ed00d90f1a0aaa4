// The whale doctor's own steps, played as a child does through a DoctorDrive: the maze opened with the
// forceps and its plug pulled out, the ointment over both cracks, and the whole treatment in turn. The
// game's tests and the voyage player share them.
#pragma once

#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "minigames/P009/P009.h"
#include "tests/game/minigames/DoctorDrive.h"

namespace mivel::test {

class P009Drive {
public:
    P009Drive(DoctorDrive& drive, P009& scene) : drive_(drive), scene_(scene) {}

    // Opens the maze with the forceps (the finger stays down on the waiting tool until `up`).
    void openMaze() {
        TQSprite* forceps = scene_.getTool(DoctorScene::kToolThird);
        drive_.press(forceps);
        drive_.bring(TQBase::convertToTQBase(forceps->getChildByTag(DoctorNodes::kTagTip)),
                     rectCentre(find(P009::kRedPlug)));
        drive_.up();
        drive_.h.advance(0.8);  // the dialog grows in
    }

    // Takes the plug with the forceps; answers the finger's offset from the plug's centre.
    eng::Vec2 grabPlug() {
        TQSprite* forceps = find(P009::kForceps);
        TQSprite* plug = find(P009::kPlug);
        drive_.press(forceps);
        drive_.bring(TQBase::convertToTQBase(forceps->getChildByTag(P009::kTagGrip)), rectCentre(plug), 4);
        EXPECT_TRUE(scene_.isGrabbing());
        drive_.h.step(10);
        return drive_.finger - worldOf(plug);
    }

    // Pulls the plug's centre along the corridor to the exit, recording the plug's body after every move.
    void pullOut(std::vector<b2Vec2>* trace = nullptr) {
        eng::Vec2 off = grabPlug();
        eng::Vec2 centre = worldOf(find(P009::kMaze));
        for (eng::Vec2 to : {centre + eng::Vec2(200, -120), centre + eng::Vec2(200, 215)}) {
            eng::Vec2 from = drive_.finger;
            int moves = int(std::ceil(from.distance(to + off) / 4));
            for (int i = 1; i <= moves && !scene_.isPlugOut(); ++i) {
                drive_.move(from.lerp(to + off, float(i) / float(moves)), 2);
                if (trace) trace->push_back(scene_.getPlugBody()->GetPosition());
            }
        }
        drive_.up();
    }

    void ointCracks() {
        TQSprite* tube = scene_.getTool(DoctorScene::kToolOintment);
        TQBase* tip = TQBase::convertToTQBase(tube->getChildByTag(DoctorNodes::kTagTip));
        drive_.press(tube);
        for (const auto& handle : P009::kCracks) {
            TQSprite* crack = find(handle);
            std::vector<eng::Node*> patches(crack->getChildren().begin(), crack->getChildren().end());
            for (eng::Node* patch : patches) {
                for (int i = 0; i < 26 && tube->isEnabled(); ++i)
                    drive_.move(drive_.finger +
                                (rectCentre(TQBase::convertToTQBase(patch)) - rectCentre(tip)) +
                                eng::Vec2(float(i % 2), 0));
            }
        }
        drive_.up();
        drive_.h.advance(1.2);
    }

    // Every tool in turn, from the story closed to the healthy beat on the monitor.
    void treat() {
        drive_.treat(&scene_, P009::kNodes, [&] {
            openMaze();
            pullOut();
            drive_.h.advance(2.0);
            ointCracks();
        });
    }

private:
    DoctorDrive& drive_;
    P009& scene_;
};

}  // namespace mivel::test
