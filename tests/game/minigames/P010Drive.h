// The dolphin doctor's own steps, played as a child does through a DoctorDrive: the X-ray swept to the
// fracture, the bone puzzle, the bandage chosen and rolled on, the ointment over the scratches, and the
// whole treatment in turn. The game's tests and the voyage player share them.
#pragma once

#include "kit/TQLayer.h"
#include "minigames/P010/P010.h"
#include "platform/engine/render/RenderTexture.h"
#include "tests/game/minigames/DoctorDrive.h"

namespace mivel::test {

class P010Drive {
public:
    P010Drive(DoctorDrive& drive, P010& scene) : drive_(drive), scene_(scene) {}

    // Sweeps the X-ray window over the dolphin to the fracture, which opens the bone puzzle.
    void findFracture() {
        drive_.press(scene_.getTool(DoctorScene::kToolThird));
        drive_.bring(tip(DoctorScene::kToolThird),
                     rectCentre(find(P010::kSkeletonPicture)) + eng::Vec2(-150, 0));
        EXPECT_TRUE(scene_.getXray()->isVisible()) << "the window shows the skeleton";
        drive_.bring(tip(DoctorScene::kToolThird), worldOf(find(P010::kFracture)), 6);
        drive_.up();
        drive_.h.advance(1.8);  // the fracture blinks, then the puzzle grows in
    }

    void dropBone(int i, eng::Vec2 where) {
        drive_.press(find(P010::kBoneNodes[i]));
        drive_.glide(where, 10);
        drive_.up();
        drive_.h.step(10);
    }

    void placeBones() {
        for (int i = 0; i < P010::kBones; ++i)
            dropBone(i, rectCentre(find(P010::kBonePlaces[i])));
        drive_.h.advance(1.8);  // the bandages come a second later
    }

    void chooseBandage(int style) {
        ASSERT_TRUE(drive_.h.tap(find(P010::kBandages[style - 1])));
        drive_.h.advance(0.8);
    }

    // One stroke of the roller along the current strip to `length` points, in 10-point moves.
    void roll(float length, bool release = true) {
        TQSprite* roller = scene_.getRoller();
        drive_.down(rectCentre(roller));
        eng::Vec2 start = worldOf(roller);
        for (float x = 10; x <= length; x += 10)
            drive_.move(start + eng::Vec2(x, 0));
        if (release) drive_.up();
    }

    void bandageOn() {
        for (int j = 1; j <= P010::kStrips; ++j) {
            roll(P010::kStroke);
            EXPECT_FLOAT_EQ(scene_.getStripLayer(j)->getClipArea().size.width, P010::kStroke)
                << "strip " << j;
            drive_.h.advance(0.6);
        }
    }

    void ointScratches() {
        TQSprite* tube = scene_.getTool(DoctorScene::kToolOintment);
        drive_.press(tube);
        for (const auto& handle : P010::kCracks) {
            TQBase* salve = TQBase::convertToTQBase(find(handle)->getChildByTag(P010::kTagOintment));
            for (int i = 0; i < 64 && tube->isEnabled(); ++i)
                drive_.move(drive_.finger +
                            (rectCentre(salve) - rectCentre(tip(DoctorScene::kToolOintment))) +
                            eng::Vec2(float(i % 2), 0));
        }
        drive_.up();
        drive_.h.advance(1.2);
    }

    // Every tool in turn, from the story closed to the healthy beat on the monitor.
    void treat() {
        drive_.treat(&scene_, P010::kNodes, [&] {
            findFracture();
            placeBones();
            chooseBandage(3);
            bandageOn();
            drive_.h.advance(3.0);  // the clock runs
            ointScratches();
        });
    }

private:
    TQBase* tip(int tool) const {
        return TQBase::convertToTQBase(scene_.getTool(tool)->getChildByTag(DoctorNodes::kTagTip));
    }

    DoctorDrive& drive_;
    P010& scene_;
};

}  // namespace mivel::test
