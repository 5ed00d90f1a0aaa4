// The mini-games' physics world: a rigid-body world stepped at a fixed 1/60 s whatever the frame time, nodes
// and bodies that follow each other, and contacts reported to the game once the step is over.
//
// Stepping. update(dt) adds the frame's time to an accumulator and takes whole 1/60 s steps from it, at most
// kMaxStepsPerFrame of them, so a long frame (a stall, a return from the background) does not make the next
// frames pay for it: what is left over beyond one step is dropped. The game names three iteration counts,
// velocity, position and particle; the first two go to the library's step as they are.
//
// Particles are not offered. The library variant the game was written for adds liquid and soft-body particle
// systems (particle groups, their own iteration count and contact callbacks); the library used here has none
// of them, and no game needs them: the one physics game moves rigid bodies in a maze and never creates a
// particle system, so its particle iteration count is kept for reading back and otherwise ignored. The
// game's sparkles and bursts are the engine's particle emitters, which have nothing to do with physics.
//
// Following. A bound node either follows its body (position and rotation set from the body after every
// update) or leads it (the body is moved to the node before the steps, for bodies the player drags). The body
// carries the node as its user data, and the world keeps the node alive while it is bound. Lengths in the
// world are metres: a point (x, y) of the space node is the world point (x, y) / ptmRatio, and a node in
// another part of the tree is converted through world space.
//
// Contacts. The library reports contacts in the middle of a step, while the world is locked and no body may
// be changed. They are queued and handed to the callbacks, in the order they happened, when update returns
// control, on the main thread like everything else, so a handler may change, move or destroy bodies. Bodies
// must be destroyed through destroyBody: contacts still queued for them are dropped, and so is the end
// contact the destruction itself reports.
#pragma once

#include <functional>
#include <vector>

#include <box2d/box2d.h>

#include "platform/engine/base/Math.h"
#include "platform/engine/base/Ref.h"

namespace eng {
class Node;
}

struct PhysicsContact {
    bool begin = true;  // false for the end of a contact
    b2Fixture* fixtureA = nullptr;
    b2Fixture* fixtureB = nullptr;
    eng::Node* nodeA = nullptr;  // the bodies' nodes; null for a body without one
    eng::Node* nodeB = nullptr;
};

class PhysicsWorld : private b2ContactListener {
public:
    using ContactCallback = std::function<void(const PhysicsContact&)>;
    enum class Follow { NodeFollowsBody, BodyFollowsNode };

    static constexpr float kStep = 1.0f / 60;
    static constexpr int kMaxStepsPerFrame = 4;

    // `space` is the node whose coordinates the world uses (kept alive by the world).
    PhysicsWorld(eng::Node* space, float ptmRatio, b2Vec2 gravity = b2Vec2(0, 0));
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    b2World& world() { return world_; }
    float getPtmRatio() const { return ratio_; }

    void setIterations(int velocity, int position, int particle);
    int getVelocityIterations() const { return velocityIterations_; }
    int getPositionIterations() const { return positionIterations_; }
    int getParticleIterations() const { return particleIterations_; }

    // Steps for a frame of dt seconds; answers the number of fixed steps taken.
    int update(float dt);

    // Binds a node to a body (replacing an earlier binding of that body) and places the follower at once.
    void bind(b2Body* body, eng::Node* node, Follow follow);
    void unbind(b2Body* body);
    eng::Node* getNode(const b2Body* body) const;
    void destroyBody(b2Body* body);

    void setOnContactBegin(ContactCallback fn) { onBegin_ = std::move(fn); }
    void setOnContactEnd(ContactCallback fn) { onEnd_ = std::move(fn); }

    // Between the space node's points and world metres.
    b2Vec2 toWorld(const eng::Vec2& spacePoint) const;
    eng::Vec2 toSpace(const b2Vec2& worldPoint) const;

private:
    struct Binding {
        b2Body* body;
        eng::RefPtr<eng::Node> node;
        Follow follow;
    };

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void queue(b2Contact* contact, bool begin);
    void deliverContacts();
    void moveBodyToNode(const Binding& binding);
    void moveNodeToBody(const Binding& binding);

    b2World world_;
    eng::RefPtr<eng::Node> space_;
    float ratio_;
    int velocityIterations_ = 8, positionIterations_ = 3, particleIterations_ = 1;
    double accumulator_ = 0;
    std::vector<Binding> bindings_;
    std::vector<PhysicsContact> queued_, delivering_;
    ContactCallback onBegin_, onEnd_;
};
