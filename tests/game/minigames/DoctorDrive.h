// Playing a doctor game the way a child does: fingers down, moved and lifted through the harness, with frames
// between, and the steps both doctor games share (food, the syringe and its plunger, the five stitches, the
// monitor). Positions come from the running scene, so the drive follows the layout wherever it puts things.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "app/CommonSound.h"
#include "app/GameApp.h"
#include "app/GameManager.h"
#include "app/Loading.h"
#include "framework/HXModalDialog.h"
#include "framework/HXToolbar.h"
#include "kit/TQLayerJson.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "kit/TQUtils.h"
#include "minigames/common/DoctorScene.h"
#include "minigames/common/PhysicsLoader.h"
#include "platform/host/TouchScript.h"
#include "tests/game/app/SceneProbe.h"
#include "tests/support/HandleTaps.h"
#include "tests/support/Harness.h"
#include "tests/support/ScriptReplay.h"

namespace mivel::test {

inline eng::Vec2 worldOf(const eng::Node* node) {
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

inline eng::Vec2 rectCentre(TQBase* node) {
    eng::Rect r = node->getContentRectInWorld();
    return {r.getMidX(), r.getMidY()};
}

class DoctorDrive {
public:
    explicit DoctorDrive(Harness& harness) : h(harness) {}

    static void resetState() {
        TQUtils::resetForTests();
        HXToolbar::resetForTests();
        Common::sound.resetForTests();
        GameManager::getInstance()->resetForTests();
        PhysicsLoader::getInstance()->reset();
    }

    // Waits for the scene the game was launched into to be running, its loading scene gone.
    template <class Scene>
    Scene* waitFor() {
        Scene* scene = nullptr;
        for (int i = 0; i < 600 && (!scene || Loading::isChangeInProgress()); ++i) {
            h.step();
            scene = runningLayer<Scene>();
        }
        return scene;
    }

    // Waits out the story dialog (it closes by itself).
    void skipStory(float closeTime) { h.advance(closeTime + 1.0); }

    void down(eng::Vec2 p) {
        finger = p;
        h.host().touchBegan(0, p);
        h.step();
    }
    void move(eng::Vec2 p, int frames = 1) {
        finger = p;
        h.host().touchMoved(0, p);
        h.step(frames);
    }
    void up() {
        h.host().touchEnded(0, finger);
        h.step();
    }
    // Moves the finger in steps of at most `stride` points to `to`.
    void glide(eng::Vec2 to, float stride = 6, int framesPerMove = 1) {
        eng::Vec2 from = finger;
        int moves = std::max(1, int(std::ceil(from.distance(to) / stride)));
        for (int i = 1; i <= moves; ++i)
            move(from.lerp(to, float(i) / float(moves)), framesPerMove);
    }
    // Puts the finger down on a node's centre and waits for what it picks to settle there.
    void press(TQBase* node) {
        down(rectCentre(node));
        h.step(8);
    }
    // With a finger down on what it carries: moves so that `point` (a node the finger carries, e.g. a tip)
    // comes onto `target`'s centre.
    void bring(TQBase* point, eng::Vec2 target, float stride = 6) {
        glide(finger + (target - rectCentre(point)), stride);
    }

    // ---- the shared treatment steps ----
    void feed(DoctorScene* scene, TQSprite* mouth) {
        press(scene->getTool(DoctorScene::kToolFood));
        glide(worldOf(mouth));
        up();
        h.advance(1.6);
    }

    void inject(DoctorScene* scene, TQSprite* injectionPos) {
        TQSprite* syringe = scene->getTool(DoctorScene::kToolSyringe);
        press(syringe);
        bring(TQBase::convertToTQBase(syringe->getChildByTag(DoctorNodes::kTagTip)),
              rectCentre(injectionPos));
        up();
        h.advance(1.0);
    }

    // Pushes the plunger with up to `moves` moves above it, stopping once it is done; answers the moves made.
    int pushPlunger(DoctorScene* scene, int moves) {
        TQSprite* plunger = scene->getPlunger();
        down(rectCentre(plunger));
        int used = 0;
        for (; used < moves && plunger->isEnabled(); ++used)
            move(worldOf(plunger) + eng::Vec2(0, 30 + float(used % 2)));
        up();
        return used;
    }

    // One stitch: the needle's eye over the current arrow's checkpoints in `order`.
    void stitch(DoctorScene* scene, std::initializer_list<int> order = {1, 2, 3}) {
        TQLayerJson* layout = findLayout(DoctorScene::kSutureDialog);
        TQSprite* needle = DoctorScene::kNeedle.in(layout);
        TQSprite* eye = DoctorScene::kNeedleJudge.in(layout);
        TQSprite* arrow = DoctorScene::kArrows[scene->getStitch() - 1].in(layout);
        ASSERT_TRUE(needle && eye && arrow);
        press(needle);
        for (int tag : order) {
            // From beside the arrow, so the way there crosses none of its other checkpoints.
            eng::Vec2 target = rectCentre(TQBase::convertToTQBase(arrow->getChildByTag(tag)));
            eng::Vec2 eyeAt = rectCentre(eye);
            bring(eye, {target.x - 80, eyeAt.y}, 8);
            bring(eye, {target.x - 80, target.y}, 8);
            bring(eye, target, 8);
            h.step(2);
        }
        up();
        h.advance(1.1);
    }

    void stitchAll(DoctorScene* scene, TQSprite* wound) {
        press(scene->getTool(DoctorScene::kToolNeedle));
        glide(rectCentre(wound));
        up();
        h.advance(0.8);  // the dialog grows in
        for (int i = 0; i < DoctorScene::kStitches; ++i)
            stitch(scene);
        h.advance(1.6);
    }

    void putOnMonitor(DoctorScene* scene, TQSprite* ecgPos) {
        press(scene->getTool(DoctorScene::kToolMonitor));
        glide(rectCentre(ecgPos));
        up();
    }

    // Every tool in turn: the food, the syringe and its plunger, the game's own two tools (`ownTools`), the
    // stitches and the monitor.
    void treat(DoctorScene* scene, const DoctorNodes& nodes, const std::function<void()>& ownTools) {
        feed(scene, find(nodes.mouth));
        inject(scene, find(nodes.injectionPos));
        pushPlunger(scene, 100);
        h.advance(1.0);
        ownTools();
        stitchAll(scene, find(nodes.wound));
        putOnMonitor(scene, find(nodes.ecgPos));
    }

    Harness& h;
    eng::Vec2 finger;
};

// Plays a kept touch script from the launch of the game straight into `number`, frame by frame as the
// player's
// --replay does; answers whether, within `afterwards` seconds more, the game is won (the heart earned and the
// ocean asked for).
inline bool replayWins(GameNumber number, const std::string& script, double afterwards) {
    eng::TouchScript touches = eng::TouchScript::load(script);
    EXPECT_FALSE(touches.inputs().empty()) << script;
    GameApp app;
    app.setFirstScene(number);
    // Frames count from the launch, as in the player; the director counts on from earlier tests.
    eng::Director& director = eng::Director::getInstance();
    uint64_t launch = director.getTotalFrames();
    Harness harness(&app);
    uint64_t last = touches.inputs().empty() ? 0 : touches.inputs().back().frame;
    while (director.getTotalFrames() - launch <= last) {
        touches.feed(harness.host(), director.getTotalFrames() - launch);
        harness.step();
    }
    bool won = false;
    for (int i = 0; i < int(afterwards * 60) && !won; ++i) {
        harness.step();
        won = GameManager::getInstance()->m_heartPending && requestedScene() == GameNumber::OceanScene;
    }
    settle(harness);
    return won;
}

inline std::string keptScript(const std::string& name) {
    return MIVEL_SOURCE_DIR "/tests/game/minigames/scripts/" + name;
}

// A doctor game launched straight into its scene, as `mivel --scene` does, with its story dialog open. The
// touches of every test are recorded from the launch.
template <class Scene, GameNumber kNumber>
class DoctorGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        DoctorDrive::resetState();
        recorder = std::make_unique<ScriptRecorder>(
            std::string(gameNumberName(kNumber)) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl");
        app = std::make_unique<GameApp>();
        app->setFirstScene(kNumber);
        harness = std::make_unique<Harness>(app.get());
        drive = std::make_unique<DoctorDrive>(*harness);
        scene = drive->waitFor<Scene>();
        ASSERT_NE(scene, nullptr);
        for (int i = 0; i < 300 && !scene->isStoryOpen(); ++i)
            harness->step();
        ASSERT_TRUE(scene->isStoryOpen());
    }
    void TearDown() override {
        drive.reset();
        recorder.reset();
        if (harness) settle(*harness);
        harness.reset();
        app.reset();
        DoctorDrive::resetState();
    }
    TQSprite* node(const TQLayoutNode<TQSprite>& handle) const { return find(handle); }
    TQBase* tipOf(int tool) const {
        return TQBase::convertToTQBase(scene->getTool(tool)->getChildByTag(DoctorNodes::kTagTip));
    }

    std::unique_ptr<GameApp> app;
    std::unique_ptr<ScriptRecorder> recorder;
    std::unique_ptr<Harness> harness;
    std::unique_ptr<DoctorDrive> drive;
    Scene* scene = nullptr;
};

}  // namespace mivel::test
