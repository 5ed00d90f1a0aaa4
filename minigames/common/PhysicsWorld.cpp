/*
 * Advances a physics world in fixed steps and keeps its bodies and the engine's nodes in line.
 * update() collects frame time, places the bodies that follow nodes, runs the steps that are due,
 * places the nodes that follow bodies, and last hands out contacts. Contacts are queued while the
 * library reports them, because its world is locked during a step, and reach the callbacks
 * afterwards. Positions are converted between points of the space node and metres by one ratio,
 * and angles change sign on the way.
 */
#include "minigames/common/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/scene/Node.h"

namespace {

// A frame of exactly one step must give one step, although 1/60 is not exact in binary.
constexpr double kStepTolerance = 1e-6;

// A quarter turn counter-clockwise, pi/2, becomes -90 degrees.
float degreesFromAngle(float radians) {
    return -radians * 180.0f / std::numbers::pi_v<float>;  // the engine turns clockwise
}

float angleFromDegrees(float degrees) {
    return -degrees * std::numbers::pi_v<float> / 180.0f;
}

eng::Node* nodeOf(b2Body* body) {
    return reinterpret_cast<eng::Node*>(body->GetUserData().pointer);
}

bool involves(const PhysicsContact& contact, const b2Body* body) {
    return (contact.fixtureA && contact.fixtureA->GetBody() == body) ||
           (contact.fixtureB && contact.fixtureB->GetBody() == body);
}

}  // namespace

// The ratio is a divisor in toWorld(), so zero, negative and non-finite values fall back to 32.
PhysicsWorld::PhysicsWorld(eng::Node* space, float ptmRatio, b2Vec2 gravity)
    : world_(gravity), space_(space), ratio_(ptmRatio > 0 && std::isfinite(ptmRatio) ? ptmRatio : 32) {
    world_.SetContactListener(this);
}

PhysicsWorld::~PhysicsWorld() {
    world_.SetContactListener(nullptr);  // the world's own teardown reports no contacts to a dying listener
}

void PhysicsWorld::setIterations(int velocity, int position, int particle) {
    velocityIterations_ = std::max(velocity, 1);
    positionIterations_ = std::max(position, 1);
    particleIterations_ = particle;
}

int PhysicsWorld::update(float dt) {
    // A NaN added once would stay in the accumulator for good, so such frames add nothing.
    if (std::isfinite(dt) && dt > 0) accumulator_ += dt;
    // Before the steps, so that these find the bodies where their nodes are now.
    for (const Binding& binding : bindings_) {
        if (binding.follow == Follow::BodyFollowsNode) moveBodyToNode(binding);
    }
    int steps = 0;
    // At a step of 1/60 s, a frame of 0.025 s runs one step and leaves about 0.0083 s for the next
    // frame.
    while (accumulator_ + kStepTolerance >= kStep && steps < kMaxStepsPerFrame) {
        world_.Step(kStep, velocityIterations_, positionIterations_);
        // The tolerance can start a step a hair early, which would leave a negative remainder.
        accumulator_ = std::max(accumulator_ - kStep, 0.0);
        ++steps;
    }
    // Still true only when the step limit was hit: the whole steps owed are dropped and the
    // fraction kept, so a long stall slows the simulation instead of piling up work.
    if (accumulator_ + kStepTolerance >= kStep) {
        accumulator_ = std::fmod(accumulator_, double(kStep));
        if (accumulator_ + kStepTolerance >= kStep) accumulator_ = 0;  // a whole step, give or take rounding
    }
    for (const Binding& binding : bindings_) {
        if (binding.follow == Follow::NodeFollowsBody) moveNodeToBody(binding);
    }
    // Last, so that handlers see nodes already moved to their bodies.
    deliverContacts();
    return steps;
}

void PhysicsWorld::bind(b2Body* body, eng::Node* node, Follow follow) {
    // Leaves a body with one binding at most; the new pair is then lined up at once rather than at
    // the next update.
    unbind(body);
    body->GetUserData().pointer = reinterpret_cast<uintptr_t>(node);
    bindings_.push_back({body, node, follow});
    if (follow == Follow::BodyFollowsNode) {
        moveBodyToNode(bindings_.back());
    } else {
        moveNodeToBody(bindings_.back());
    }
}

void PhysicsWorld::unbind(b2Body* body) {
    body->GetUserData().pointer = 0;
    std::erase_if(bindings_, [body](const Binding& b) { return b.body == body; });
}

eng::Node* PhysicsWorld::getNode(const b2Body* body) const {
    return nodeOf(const_cast<b2Body*>(body));  // the library has no const getter
}

void PhysicsWorld::destroyBody(b2Body* body) {
    unbind(body);
    world_.DestroyBody(body);  // reports the end of its contacts, which are dropped with the rest
    std::erase_if(queued_, [body](const PhysicsContact& c) { return involves(c, body); });
    for (PhysicsContact& contact : delivering_) {
        if (involves(contact, body)) contact.fixtureA = contact.fixtureB = nullptr;
    }
}

b2Vec2 PhysicsWorld::toWorld(const eng::Vec2& spacePoint) const {
    return b2Vec2(spacePoint.x / ratio_, spacePoint.y / ratio_);
}

eng::Vec2 PhysicsWorld::toSpace(const b2Vec2& worldPoint) const {
    return eng::Vec2(worldPoint.x * ratio_, worldPoint.y * ratio_);
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
    queue(contact, true);
}

void PhysicsWorld::EndContact(b2Contact* contact) {
    queue(contact, false);
}

void PhysicsWorld::queue(b2Contact* contact, bool begin) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    // The nodes are taken down now, so a handler gets those bound when the contact was reported;
    // an unbound body gives null.
    queued_.push_back({begin, a, b, nodeOf(a->GetBody()), nodeOf(b->GetBody())});
}

void PhysicsWorld::deliverContacts() {
    // Handlers may step nothing but may destroy bodies, which clears their entries here as it goes.
    delivering_.swap(queued_);
    for (size_t i = 0; i < delivering_.size(); ++i) {
        PhysicsContact contact = delivering_[i];
        if (!contact.fixtureA) continue;
        const ContactCallback& callback = contact.begin ? onBegin_ : onEnd_;
        if (callback) callback(contact);
    }
    delivering_.clear();
}

void PhysicsWorld::moveBodyToNode(const Binding& binding) {
    const eng::Node* node = binding.node.get();
    eng::Vec2 p = node->getPosition();
    // A position is relative to the parent, so a node deeper in the tree goes through world
    // coordinates into the space node. One directly under it, or without a parent, is used as it
    // stands.
    if (const eng::Node* parent = node->getParent(); parent && parent != space_.get())
        p = space_->convertToNodeSpace(parent->convertToWorldSpace(p));
    binding.body->SetTransform(toWorld(p), angleFromDegrees(node->getRotation()));
}

// The reverse way: a body at (10, 2) with a ratio of 32 puts its node at (320, 64) in the space
// node, converted to the parent's coordinates if that is another node.
void PhysicsWorld::moveNodeToBody(const Binding& binding) {
    eng::Node* node = binding.node.get();
    eng::Vec2 p = toSpace(binding.body->GetPosition());
    if (const eng::Node* parent = node->getParent(); parent && parent != space_.get())
        p = parent->convertToNodeSpace(space_->convertToWorldSpace(p));
    node->setPosition(p);
    node->setRotation(degreesFromAngle(binding.body->GetAngle()));
}
