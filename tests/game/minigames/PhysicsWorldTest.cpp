// The mini-games' physics world: fixed steps whatever the frame time, nodes and bodies following each other
// through a moved and scaled space, and contacts delivered once the world is unlocked.
#include "minigames/common/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"
#include "tests/support/Harness.h"

namespace {

// Drives a PhysicsWorld through update() and checks the steps taken, the nodes moved and the
// contacts reported. The world works in metres at 32 units each, and its nodes are placed through
// a space node that is moved to (100, 40) and scaled by 2, so a conversion that forgets either
// gives wrong numbers. Tests add boxes, bind some of them to nodes, then call update(); contact
// handlers run from within that call, once the step is over. The physics world is the last member
// and so is destroyed before the harness.
class PhysicsWorldTest : public ::testing::Test {
protected:
    PhysicsWorldTest() {
        space = eng::Node::create();
        space->setPosition(100, 40);
        space->setScale(2);
        harness.scene()->addChild(space);
        physics = std::make_unique<PhysicsWorld>(space, 32, b2Vec2(0, -10));
    }
    // Makes a square body of side 2 * halfSize, 1 m by default, with density 1. The physics world
    // owns it, so a test must not use the pointer after destroyBody.
    b2Body* addBody(b2BodyType type, b2Vec2 at, float halfSize = 0.5f) {
        b2BodyDef def;
        def.type = type;
        def.position = at;
        b2Body* body = physics->world().CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(halfSize, halfSize);
        body->CreateFixture(&box, 1);
        return body;
    }

    mivel::test::Harness harness;
    eng::Node* space = nullptr;
    std::unique_ptr<PhysicsWorld> physics;
};

TEST_F(PhysicsWorldTest, FramesOfAnyLengthTakeFixedStepsUpToTheCap) {
    struct Case {
        const char* name;
        float dt;
        int steps;
    };
    // The order matters, because time left over is carried to the next frame: 1/120 gives no step,
    // another 1/120 completes one, and 2.5/60 gives two and leaves the half that the next 1/120
    // fills. The stall of 0.5 s is worth 30 steps; what exceeds the cap is dropped, so the frame
    // of 0 after it takes none. Negative and NaN times add nothing.
    const Case frames[] = {
        {"one step", 1.0f / 60, 1},
        {"half a step", 1.0f / 120, 0},
        {"the other half", 1.0f / 120, 1},
        {"two and a half", 2.5f / 60, 2},
        {"the half left over", 1.0f / 120, 1},
        {"a stall, capped", 0.5f, PhysicsWorld::kMaxStepsPerFrame},
        {"the stall is not paid later", 0, 0},
        {"a negative frame", -1, 0},
        {"a frame of nothing", std::numeric_limits<float>::quiet_NaN(), 0},
    };
    b2Body* falling = addBody(b2_dynamicBody, {0, 10});
    for (const Case& c : frames) {
        SCOPED_TRACE(c.name);
        float before = falling->GetLinearVelocity().y;
        EXPECT_EQ(physics->update(c.dt), c.steps);
        // Gravity adds -10/60 to the speed in a step, so this proves that the returned count is
        // the number of steps really taken.
        EXPECT_NEAR(falling->GetLinearVelocity().y - before, -10.0f / 60 * float(c.steps), 1e-4);
    }
}

TEST_F(PhysicsWorldTest, IterationCountsAreKeptThreeWays) {
    physics->setIterations(8, 10, 1);
    EXPECT_EQ(physics->getVelocityIterations(), 8);
    EXPECT_EQ(physics->getPositionIterations(), 10);
    EXPECT_EQ(physics->getParticleIterations(), 1);
    physics->setIterations(0, -3, 5);
    EXPECT_EQ(physics->getVelocityIterations(), 1) << "the library needs at least one of each";
    EXPECT_EQ(physics->getPositionIterations(), 1);
}

TEST_F(PhysicsWorldTest, ANodeFollowsItsBodyThroughTheSpace) {
    b2Body* body = addBody(b2_dynamicBody, {2, 3});
    body->SetTransform(body->GetPosition(), std::numbers::pi_v<float> / 2);
    eng::Node* inSpace = eng::Node::create();
    space->addChild(inSpace);
    // A parent outside the space, so the node bound below can only be placed right by going
    // through world coordinates.
    eng::Node* elsewhere = eng::Node::create();
    elsewhere->setPosition(-50, 300);
    harness.scene()->addChild(elsewhere);
    eng::Node* onScene = eng::Node::create();
    elsewhere->addChild(onScene);

    physics->bind(body, inSpace, PhysicsWorld::Follow::NodeFollowsBody);
    // (2, 3) m times 32 is (64, 96). The node is a child of the space, so the space's own offset
    // and scale do not enter.
    EXPECT_FLOAT_EQ(inSpace->getPositionX(), 64) << "placed at once";
    EXPECT_FLOAT_EQ(inSpace->getPositionY(), 96);
    EXPECT_NEAR(inSpace->getRotation(), -90, 1e-3) << "the engine turns the other way";
    EXPECT_EQ(physics->getNode(body), inSpace);

    physics->update(1.0f / 60);
    EXPECT_LT(inSpace->getPositionY(), 96) << "it falls with its body";
    // Taken after the update, because the body has moved. Its x is still 64, which the space puts
    // at 100 + 2 * 64 = 228 on the scene, so under the parent at -50 the node's own x is 278.
    eng::Vec2 expectedWorld = space->convertToWorldSpace(physics->toSpace(body->GetPosition()));
    physics->bind(body, onScene, PhysicsWorld::Follow::NodeFollowsBody);
    eng::Vec2 world = elsewhere->convertToWorldSpace(onScene->getPosition());
    EXPECT_NEAR(world.x, expectedWorld.x, 1e-3);
    EXPECT_NEAR(world.y, expectedWorld.y, 1e-3);
    EXPECT_EQ(physics->getNode(body), onScene) << "a body has one node";
}

TEST_F(PhysicsWorldTest, ABodyFollowsItsNode) {
    // A kinematic body is not pulled by gravity, so only the node can move it.
    b2Body* body = addBody(b2_kinematicBody, {0, 0});
    eng::Node* handle = eng::Node::create();
    space->addChild(handle);
    physics->bind(body, handle, PhysicsWorld::Follow::BodyFollowsNode);
    handle->setPosition(96, 32);
    handle->setRotation(90);
    physics->update(1.0f / 60);
    // 96 / 32 = 3 and 32 / 32 = 1; the node's 90 degrees become minus a quarter turn.
    EXPECT_FLOAT_EQ(body->GetPosition().x, 3);
    EXPECT_FLOAT_EQ(body->GetPosition().y, 1);
    EXPECT_NEAR(body->GetAngle(), -std::numbers::pi_v<float> / 2, 1e-5);

    physics->unbind(body);
    // The node moves after the unbinding, and the body has to stay at 3.
    handle->setPosition(0, 0);
    physics->update(1.0f / 60);
    EXPECT_FLOAT_EQ(body->GetPosition().x, 3);
    EXPECT_EQ(physics->getNode(body), nullptr);
}

TEST_F(PhysicsWorldTest, ContactsArriveAfterTheStepAndAHandlerMayDestroyBodies) {
    // The ground's top is at y = 5 and the falling box's lower side at 5.2, so it lands after a
    // few steps. The other box is at x = 20, beyond the ground's edge at 5, and meets nothing.
    b2Body* ground = addBody(b2_staticBody, {0, 0}, 5);
    b2Body* falling = addBody(b2_dynamicBody, {0, 5.7f});
    b2Body* other = addBody(b2_dynamicBody, {20, 5.7f});
    eng::Node* fallingNode = eng::Node::create();
    space->addChild(fallingNode);
    physics->bind(falling, fallingNode, PhysicsWorld::Follow::NodeFollowsBody);
    std::vector<std::string> events;
    physics->setOnContactBegin([&](const PhysicsContact& c) {
        EXPECT_FALSE(physics->world().IsLocked()) << "delivered outside the step";
        // Which of the two comes as A is not fixed, so both sides are tried.
        EXPECT_TRUE(c.nodeA == fallingNode || c.nodeB == fallingNode);
        EXPECT_TRUE(c.fixtureA->GetBody() == ground || c.fixtureB->GetBody() == ground);
        events.push_back("begin");
        // Box2D does not allow a body to be destroyed during a step, so this works only because
        // the contact is delivered afterwards.
        physics->destroyBody(falling);
    });
    physics->setOnContactEnd([&](const PhysicsContact&) { events.push_back("end"); });
    for (int i = 0; i < 120 && events.empty(); ++i)
        physics->update(1.0f / 60);
    EXPECT_EQ(events, std::vector<std::string>{"begin"});
    EXPECT_EQ(physics->world().GetBodyCount(), 2);
    for (int i = 0; i < 10; ++i)
        physics->update(1.0f / 60);
    EXPECT_EQ(events, std::vector<std::string>{"begin"}) << "no end for a destroyed body";
    // The free box has kept falling, so the world still steps after the destruction.
    EXPECT_NE(other->GetPosition().y, 5.7f);
}

TEST_F(PhysicsWorldTest, AContactEndsWhenTheBodiesPart) {
    addBody(b2_staticBody, {0, 0}, 5);
    // The lower side is at 5.5 - 0.5 = 5, exactly the ground's top, so the first step already
    // reports the contact.
    b2Body* resting = addBody(b2_dynamicBody, {0, 5.5f});
    std::vector<std::string> events;
    physics->setOnContactBegin([&](const PhysicsContact&) { events.push_back("begin"); });
    physics->setOnContactEnd([&](const PhysicsContact& c) {
        EXPECT_FALSE(physics->world().IsLocked());
        EXPECT_TRUE(c.fixtureA->GetBody() == resting || c.fixtureB->GetBody() == resting);
        events.push_back("end");
    });
    physics->update(1.0f / 60);
    EXPECT_EQ(events, std::vector<std::string>{"begin"});
    // Moving the body does not report the end by itself; the next update finds the boxes apart and
    // delivers it.
    resting->SetTransform({0, 20}, 0);
    physics->update(1.0f / 60);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "end"}));
}

}  // namespace
