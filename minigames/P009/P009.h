// The whale doctor: the doctor games' tray over a sick whale, with two tools of its own. The forceps open a
// close-up of a maze from which the plug is pulled out on real rigid bodies; the ointment covers the patches
// of two cracks in the whale's skin. The sea sounds under it all.
//
// The maze. The maze is a static body, the plug a body that is static while it rests and dynamic while the
// forceps hold it through a mouse joint whose two bodies collide, so it cannot be pulled through the walls.
// The world steps at a fixed 1/60 s whatever the frame time, so the same touches give the same plug path.
// Letting go, or a finger 100 points or more from the forceps, leaves the plug where it stopped. The world is
// made with the maze dialog and runs until the plug reaches the exit.
#pragma once

#include <memory>
#include <vector>

#include "minigames/common/DoctorScene.h"

class b2Body;
class b2MouseJoint;
class PhysicsWorld;

class P009 : public DoctorScene {
public:
    static const TQLayoutFile kLayout;
    static const DoctorNodes kNodes;
    static const TQNodeAnimation kIdle, kShake, kLaugh;
    static const std::array<TQLayoutNode<TQSprite>, 2> kCracks;
    static const TQLayoutNode<TQSprite> kRedMouth, kRedPlug, kPlugMark;
    static const _dialog::Layout kStory;
    static const TQLayoutFile kMazeDialog;
    static const TQLayoutNode<TQSprite> kForceps, kMaze, kPlug, kMazeTip, kExit;
    static const TQFile kBodies;
    static constexpr float kPtmRatio = 32;
    static constexpr float kSlipDistance = 100;
    static constexpr int kTagGrip = 100;
    static constexpr float kWaveInterval = 10.0f;
    static constexpr int kPatchStep = 10;
    static constexpr eng::Vec2 kForcepsOnPlug{40, 30};

    P009();
    ~P009() override;
    static eng::Scene* createScene(void* parameter);
    GameNumber getGameNumber() override { return GameNumber::P009; }
    void onEnterTransitionDidFinish() override;

    void initPhysic();
    void tick(float dt);
    void normalWaveVoice(float dt);
    void cureScratch(TQSprite* tool, TQSprite* crack);

    // ---- the maze ----
    void initMazeDialog();
    void showMazeDialog();
    void closeMazeDialog();
    bool onForcepsTouchAble(eng::Node* node, TQTouchEvent* event);
    bool onForcepsWillMoveTo(eng::Node* node, TQTouchEvent* event);
    void onForcepsTouchEnded(eng::Node* node, TQTouchEvent* event);
    void updateForcepsPos(float dt);
    void removeMouseJoint();

    // ---- state, for the tests ----
    PhysicsWorld* getPhysics() const { return m_physics.get(); }
    b2Body* getPlugBody() const { return m_plugBody; }
    b2MouseJoint* getMouseJoint() const { return m_joint; }
    HXModalDialog* getMazeDialog() const { return m_mazeDialog; }
    TQLayerJson* getMazeLayout() const { return m_mazeLayout; }
    bool isGrabbing() const { return m_grabbing; }
    bool isPlugOut() const { return m_plugOut; }

protected:
    void initGame() override;
    bool pointerFor(int tool, eng::Vec2 touch, eng::Vec2& where) override;
    void moveThirdTool(TQSprite* tool, TQTouchEvent* event, eng::Vec2 touch) override;
    void moveOintment(TQSprite* tool, TQTouchEvent* event, eng::Vec2 touch) override;
    void onFoodEaten() override;

private:
    void initMazeBodies();
    void grab(eng::Vec2 touch);
    void plugOut();
    void closeCrack(TQSprite* crack);
    void ointmentDone(TQSprite* tool, TQTouchEvent* event);

    std::unique_ptr<PhysicsWorld> m_physics;
    bool m_bodiesLoaded = false;
    float m_waveTimer = 0;
    HXModalDialog* m_mazeDialog = nullptr;
    TQLayerJson* m_mazeLayout = nullptr;
    TQSprite* m_forceps = nullptr;
    TQSprite* m_plug = nullptr;
    b2Body* m_mazeBody = nullptr;
    b2Body* m_plugBody = nullptr;
    b2MouseJoint* m_joint = nullptr;
    bool m_grabbing = false;
    bool m_plugOut = false;
};
