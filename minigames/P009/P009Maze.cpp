// The whale doctor's maze: the close-up dialog, its two bodies, and the forceps that pull the plug out.
#include "app/CommonSound.h"
#include "framework/HXModalDialog.h"
#include "kit/TQLayerJson.h"
#include "kit/TQLog.h"
#include "kit/TQSprite.h"
#include "minigames/P009/P009.h"
#include "minigames/common/PhysicsLoader.h"
#include "minigames/common/PhysicsWorld.h"
#include "platform/engine/actions/Actions.h"

// Has to stay above the nodes, which are built from it.
const TQLayoutFile P009::kMazeDialog{"game/json/P009MazeDialog.json", "P009"};
const TQLayoutNode<TQSprite> P009::kForceps{kMazeDialog, "forceps"};
const TQLayoutNode<TQSprite> P009::kMaze{kMazeDialog, "maze"};
const TQLayoutNode<TQSprite> P009::kPlug{kMazeDialog, "plug"};
const TQLayoutNode<TQSprite> P009::kMazeTip{kMazeDialog, "tip"};
const TQLayoutNode<TQSprite> P009::kExit{kMazeDialog, "Exit"};

namespace {

const TQSoundKey kGrab{"P009:sfx_07"};
const TQSoundKey kOut{"P009:sfx_08"};
const TQSoundKey kLetGo{"P009:sfx_10"};
const TQSoundKey kClick{"Common:click"};
// The key is shared by grab, which schedules the follow, and by onForcepsTouchEnded and plugOut,
// which end it.
const char* const kFollowKey = "updateForcepsPos";

// Turns layout points into metres, so x = 320 becomes 10. Rotation is fixed, so the plug can be
// pushed along the walls but never turns.
b2Body* makeBody(b2World& world, eng::Vec2 position, b2BodyType type) {
    b2BodyDef def;
    def.type = type;
    def.position.Set(position.x / P009::kPtmRatio, position.y / P009::kPtmRatio);
    def.allowSleep = true;
    def.awake = true;
    def.fixedRotation = true;
    def.enabled = true;
    def.gravityScale = 1.0f;
    return world.CreateBody(&def);
}

}  // namespace

void P009::initMazeDialog() {
    // Built once. Opening the dialog again finds the same bodies, with the plug where it was left.
    if (m_mazeDialog) return;
    m_mazeDialog = makeSubDialog(kMazeDialog, m_mazeLayout);
    m_forceps = kForceps.in(m_mazeLayout);
    if (m_forceps) {
        m_forceps->setMoveAble(true);
        m_forceps->setMoveEffect(false);
        m_forceps->setEnabled(true);
        // This resting place is where the forceps return after a touch and when the plug is out.
        m_forceps->saveCurrentPosition();
        m_forceps->setRelativeMove(true);
        m_forceps->setOnTouchAble([this](eng::Node* n, TQTouchEvent* e) { return onForcepsTouchAble(n, e); });
        m_forceps->setOnWillMoveTo(
            [this](eng::Node* n, TQTouchEvent* e) { return onForcepsWillMoveTo(n, e); });
        m_forceps->setOnTouchEnded([this](eng::Node* n, TQTouchEvent* e) { onForcepsTouchEnded(n, e); });
    }
    initMazeBodies();
}

void P009::initMazeBodies() {
    TQSprite* maze = kMaze.in(m_mazeLayout);
    m_plug = kPlug.in(m_mazeLayout);
    // Both pictures need the same parent because their positions are used unconverted in one
    // physics space.
    if (!maze || !m_plug || !m_bodiesLoaded || maze->getParent() != m_plug->getParent()) {
        TQ_LOG("the maze has no bodies (%s, nodes 'maze' and 'plug' side by side)", kBodies.path());
        // A null plug is the sign for no playable maze: showMazeDialog then skips the game and
        // onForcepsWillMoveTo refuses to move.
        m_plug = nullptr;
        return;
    }
    // The bodies live in the space of the maze's layout, at kPtmRatio points per metre.
    m_physics = std::make_unique<PhysicsWorld>(maze->getParent(), kPtmRatio);
    m_physics->setIterations(8, 10, 1);
    b2World& world = m_physics->world();
    world.SetAllowSleeping(true);
    world.SetContinuousPhysics(true);
    PhysicsLoader* loader = PhysicsLoader::getInstance();
    m_mazeBody = makeBody(world, maze->getPosition(), b2_staticBody);
    loader->addFixturesToBody(m_mazeBody, "maze", 1, 0xFFFF, 0);
    // The anchor becomes that of the shape, so that the picture lies over its outline when the
    // node is set to the body's position.
    maze->setAnchorPoint(loader->getAnchorPointForShape("maze"));
    m_physics->bind(m_mazeBody, maze, PhysicsWorld::Follow::NodeFollowsBody);
    m_plugBody = makeBody(world, m_plug->getPosition(), b2_dynamicBody);
    loader->addFixturesToBody(m_plugBody, "plug", 1, 0xFFFF, 0);
    m_plug->setAnchorPoint(loader->getAnchorPointForShape("plug"));
    m_physics->bind(m_plugBody, m_plug, PhysicsWorld::Follow::NodeFollowsBody);
}

void P009::showMazeDialog() {
    initMazeDialog();
    if (!m_mazeDialog || !m_plug) {
        // No maze to play: the forceps' work cannot be done, so it is counted as done.
        if (m_mazeDialog) closeSubDialog(m_mazeDialog);
        // Tools are numbered from one and the array from zero, hence the minus one here and in
        // plugOut.
        if (TQSprite* tool = m_tools[kToolThird - 1])
            sendHome(tool, 0.2f, true, [this, tool] { showCorrectOfTool(tool); });
        restoreOtherTools();
        return;
    }
    showSubDialog(m_mazeDialog);
    if (TQSprite* tip = kMazeTip.in(m_mazeLayout)) {
        // Stops a hint left from an earlier opening, so two sequences do not show and hide the
        // same picture. The new one waits a second, blinks three times in a second and hides.
        tip->stopAllActions();
        tip->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::Show::create(),
                                             eng::Blink::create(1.0f, 3), eng::Hide::create()));
    }
}

void P009::closeMazeDialog() {
    closeSubDialog(m_mazeDialog);
}

bool P009::onForcepsTouchAble(eng::Node* node, TQTouchEvent* event) {
    if (!m_forceps->isEnabled()) return false;
    node->stopAllActions();
    // The forceps glide to the finger in a tenth of a second instead of jumping there.
    node->runAction(eng::MoveTo::create(0.1f, touchInParent(node, event)));
    // A touch starts without a joint, so onForcepsWillMoveTo first has to find the plug under the
    // grip again.
    removeMouseJoint();
    Common::sound.play(kClick);
    return true;
}

// Runs for each wanted move of the forceps and returns whether the move may happen. Without a
// joint it tests whether the grip is on the plug and grabs it; with one it pulls the joint's
// target to the finger. In both cases it then looks for the exit.
bool P009::onForcepsWillMoveTo(eng::Node* node, TQTouchEvent* event) {
    if (!m_forceps->isEnabled() || !m_plug || m_plugOut) return false;
    eng::Vec2 touch = touchInParent(m_plug, event);
    if (!m_joint) {
        eng::Node* grip = node->getChildByTag(kTagGrip);
        // The child tagged kTagGrip marks the point that grabs; without it the position of the
        // forceps themselves serves.
        eng::Vec2 gripWorld = grip ? grip->getParent()->convertToWorldSpace(grip->getPosition())
                                   : node->getParent()->convertToWorldSpace(node->getPosition());
        if (m_plug->getContentRectInWorld().containsPoint(gripWorld)) grab(touch);
    } else {
        // Only the target moves at once. The spring draws the plug after it and the walls can hold
        // the plug back, which is how the finger gets ahead.
        m_joint->SetTarget(m_physics->toWorld(touch));
        // The forceps ride on the plug, so this is how far the finger has run ahead: 60 points
        // across and 80 up make 100, and the grip slips.
        if (node->getPosition().distance(touchInParent(node, event)) >= kSlipDistance) {
            // The grip slips: the touch ends on the next frame, which lets go of the plug.
            m_forceps->endThisTouch(event->touch);
            m_forceps->loadSpriteTextureRemoveSuffix("_", false);
            // Static at once, so the plug does not move on in the time before the touch ends and
            // the joint is destroyed.
            m_plugBody->SetType(b2_staticBody);
        }
    }
    if (TQSprite* exit = kExit.in(m_mazeLayout);
        exit && m_plug->getContentRectInWorld().intersectsRect(exit->getContentRectInWorld())) {
        plugOut();
        // plugOut has destroyed the joint and sent the forceps home, so this move must not be
        // carried out as well.
        return false;
    }
    // Held forceps are carried by the plug.
    return !m_grabbing;
}

void P009::grab(eng::Vec2 touch) {
    Common::sound.play(kGrab);
    m_forceps->loadSpriteTextureAddSuffix("_", "01", false);
    // Dynamic first: the joint's spring is set from the plug's mass, which a static body does not have.
    m_plugBody->SetType(b2_dynamicBody);
    m_grabbing = true;
    b2MouseJointDef def;
    def.bodyA = m_mazeBody;
    def.bodyB = m_plugBody;
    // Joined bodies do not collide by default; without this the plug would pass through the maze's
    // walls.
    def.collideConnected = true;
    def.target = m_physics->toWorld(touch);
    // The force grows with the mass, which limits the pull to an acceleration of 1000 metres per
    // second squared whatever the plug weighs.
    def.maxForce = m_plugBody->GetMass() * 1000;
    // Asks for a spring of 5 Hz with a damping ratio of 0.7; below 1, the plug swings slightly
    // past the target before it settles.
    b2LinearStiffness(def.stiffness, def.damping, 5.0f, 0.7f, def.bodyA, def.bodyB);
    m_joint = static_cast<b2MouseJoint*>(m_physics->world().CreateJoint(&def));
    schedule([this](float dt) { updateForcepsPos(dt); }, 0, kFollowKey);
}

void P009::updateForcepsPos(float) {
    m_forceps->setPosition(m_plug->getPosition() + kForcepsOnPlug);
}

// A null joint means that nothing is held, and the other methods test for that. A second call does
// nothing.
void P009::removeMouseJoint() {
    if (!m_joint) return;
    m_physics->world().DestroyJoint(m_joint);
    m_joint = nullptr;
}

void P009::onForcepsTouchEnded(eng::Node* node, TQTouchEvent*) {
    // plugOut disables the forceps, so the end of that last touch does not undo what it set up.
    if (!m_forceps->isEnabled()) return;
    node->stopAllActions();
    node->runAction(eng::MoveTo::create(0.2f, m_forceps->getSavedPosition()));
    if (TQSprite* tip = kMazeTip.in(m_mazeLayout)) {
        tip->stopAllActions();
        tip->setVisible(false);
    }
    // The letting-go sound is played only if the plug was held, not after a touch that missed it.
    if (m_joint) {
        removeMouseJoint();
        Common::sound.play(kLetGo);
    }
    // Static keeps the plug where it was released, so the next grab goes on from there.
    if (m_plugBody) m_plugBody->SetType(b2_staticBody);
    m_forceps->loadSpriteTextureRemoveSuffix("_", false);
    m_grabbing = false;
    unschedule(kFollowKey);
}

// Ends the maze in a fixed order: the follow and the physics tick stop first, so the body no
// longer places the plug's picture and the actions below can move it. The dialog closes only when
// the plug has drifted away and faded, after half a second.
void P009::plugOut() {
    m_plugOut = true;
    Common::sound.play(kOut);
    unschedule(kFollowKey);
    unschedule("tick");  // the physics stops for good
    removeMouseJoint();
    m_grabbing = false;
    // From here the touch handlers return early, so the plug cannot be grabbed again.
    m_forceps->setEnabled(false);
    m_forceps->stopAllActions();
    m_forceps->runAction(eng::MoveTo::create(0.2f, m_forceps->getSavedPosition()));
    m_plug->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveBy::create(0.5f, {50, 100}), eng::FadeOut::create(0.5f)),
        eng::CallFunc::create([this] { closeMazeDialog(); })));
    TQSprite* red = kRedPlug.in(m_sceneJson);
    if (red) red->runAction(eng::FadeOut::create(0.5f));
    TQSprite* tool = m_tools[kToolThird - 1];
    if (tool) {
        // The point is worked out now and copied into the callbacks, which run later; without a
        // red mark it is the origin.
        eng::Vec2 magic = red ? layoutPointOf(red) : eng::Vec2{};
        // The forceps keep their picked-up picture.
        sendHome(tool, 0.2f, false, [this, tool, magic] {
            showCorrectOfTool(tool);
            // The check mark comes when the forceps are home, and a second later the tool's effect
            // ends and the magic plays.
            tool->runAction(
                eng::Sequence::create(eng::DelayTime::create(1.0f), eng::CallFunc::create([this, magic] {
                                          finishToolEffect();
                                          playMagic(magic);
                                      })));
        });
    }
    // The other tools come back without waiting for that delayed magic.
    restoreOtherTools();
}
