// Harness: booting on virtual time with a fresh director, store and audio backend, finding nodes by name and
// driving touches and keys.
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <sstream>
#include <string>
#include <thread>

#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/audio/DeterministicAudioBackend.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/data/UserDefaults.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListener.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"

namespace mivel::test {
namespace {

// Prepares a clean engine for a test, then turns taps, drags, pinches and keys into host events
// with frames stepped between them, so that game code runs while a finger is down. Both
// constructors call prepare before launching. A tap on a node passes tapRefusal first, then puts
// the finger down, looks at who claimed the touch and either lifts or cancels it. The refusals are
// shared by all harnesses and live in a function-local static, because other source files add
// theirs during static initialisation, when a namespace-scope vector might not exist yet.
std::vector<Harness::TapRefusal>& tapRefusals() {
    static std::vector<Harness::TapRefusal> refusals;
    return refusals;
}

std::string describe(const eng::Node* node) {
    if (!node) return "a fixed-priority listener of no node";
    return node->getName().empty() ? "an unnamed node" : "'" + node->getName() + "'";
}

// The walk starts at the node itself, so a node counts as its own ancestor. A null on either side
// gives false.
bool isAncestor(const eng::Node* ancestor, const eng::Node* node) {
    for (const eng::Node* n = node; n; n = n->getParent()) {
        if (n == ancestor) return true;
    }
    return false;
}

}  // namespace

void Harness::addTapRefusal(TapRefusal refusal) {
    tapRefusals().push_back(std::move(refusal));
}

void Harness::prepare(const std::string& resourceRoot) {
    // The rest of the world was reset before the test began; what the test set up before this harness stays.
    eng::Director::getInstance().reset();
    eng::clearLogLines();
    eng::setLogToStderr(false);
    eng::FileUtils& files = eng::FileUtils::getInstance();
    // The writable path is set before restartStore, so the defaults are opened in this harness's
    // own folder.
    files.setWritablePath(writable_.path());
    files.setResourceRoot(resourceRoot.empty() ? MIVEL_BINARY_DIR "/assets/" : resourceRoot);
    restartStore();
    auto backend = std::make_unique<eng::DeterministicAudioBackend>();
    // The raw pointer is taken before the move, which leaves the unique_ptr empty. It stays usable
    // only while this backend is installed.
    audio_ = backend.get();
    eng::AudioEngine::setBackend(std::move(backend));
}

void Harness::restartStore() const {
    eng::UserDefaults::getInstance().open(writable_ / eng::UserDefaults::kFileName);
}

Harness::Harness(eng::HeadlessOptions options) : host_(options) {
    prepare({});
    launched_ = host_.launch(nullptr);
    eng::Director::getInstance().runWithScene(eng::Scene::create());
    step();
}

Harness::Harness(eng::Application* app, eng::HeadlessOptions options, const std::string& resourceRoot)
    : host_(options) {
    // Everything the application may touch while it starts, from resources to saved defaults and
    // audio, has to be in place before launch.
    prepare(resourceRoot);
    launched_ = host_.launch(app);
    step();
}

Harness::~Harness() {
    // This body runs before the members are destroyed, so the host and the writable folder still
    // exist while the director is reset. The new backend then replaces the one audio_ points to.
    eng::Director::getInstance().reset();
    eng::AudioEngine::setBackend(std::make_unique<eng::DeterministicAudioBackend>());
    eng::setLogToStderr(true);
}

eng::Scene* Harness::scene() const {
    return eng::Director::getInstance().getRunningScene();
}

void Harness::tap(eng::Vec2 location, int touchId) {
    host_.touchBegan(touchId, location);
    step();
    host_.touchEnded(touchId, location);
    step();
}

// Returns the first reason found, or an empty string when the tap may go ahead. Only what can be
// known without touching is checked here; whether something covers the node shows once a touch is
// down, so tap finds that out.
std::string Harness::tapRefusal(eng::Node* node) const {
    if (!node) return "there is no such node";
    std::string name = describe(node);
    if (!node->isRunning()) return name + " is not in the running scene";
    for (const eng::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible())
            return n == node ? name + " is hidden" : name + " is hidden: " + describe(n) + " around it is";
    }
    eng::Director& director = eng::Director::getInstance();
    // Only the centre has to be on the screen, as that is where the finger goes; a node partly
    // outside still passes.
    eng::Rect screen(director.getVisibleOrigin(), director.getVisibleSize());
    if (eng::Vec2 at = worldCentre(*node); !screen.containsPoint(at)) {
        std::ostringstream why;
        why << name << " is off the screen, its centre at (" << at.x << ", " << at.y << ")";
        return why.str();
    }
    for (const TapRefusal& refusal : tapRefusals()) {
        if (std::string why = refusal(*node); !why.empty()) return name + " " + why;
    }
    if (!director.getEventDispatcher().isEnabled()) return "touches are off while a scene transition runs";
    return {};
}

::testing::AssertionResult Harness::tap(eng::Node* node, int touchId) {
    if (std::string why = tapRefusal(node); !why.empty())
        return ::testing::AssertionFailure() << "tap refused: " << why;
    // The point is fixed once, so the finger stays where it landed even if the node moves during
    // the frame.
    eng::Vec2 at = worldCentre(*node);
    host_.touchBegan(touchId, at);
    step();
    // The claimers are read while the finger is still down, so a covered tap can be cancelled
    // instead of lifted. A scroll view around a button may claim the touch, being an ancestor; a
    // swallowing popup beside it is a refusal, and so is a swallowing listener with no owner.
    for (eng::EventListenerTouchOneByOne* holder :
         eng::Director::getInstance().getEventDispatcher().touchClaimers(touchId)) {
        eng::Node* owner = holder->getSceneGraphNode();
        if (!owner) owner = holder->getFixedPriorityOwner();
        // A listener of the node, of a node inside it or of one around it is the node's own way to answer.
        if (!holder->isSwallowTouches() || (owner && (isAncestor(owner, node) || isAncestor(node, owner))))
            continue;
        host_.touchCancelled(touchId, at);
        step();
        return ::testing::AssertionFailure()
               << "tap refused: " << describe(node) << " is covered at (" << at.x << ", " << at.y << ") by "
               << describe(owner) << ", which takes the touch";
    }
    host_.touchEnded(touchId, at);
    step();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Harness::tap(std::string_view name, eng::Node* parent, int touchId) {
    eng::Node* node = findNode(std::string(name), parent);
    if (!node)
        return ::testing::AssertionFailure() << "tap refused: no node named '" << name << "'"
                                             << (parent ? " under " + describe(parent) : std::string());
    return tap(node, touchId);
}

::testing::AssertionResult Harness::runUntil(const std::function<bool()>& done, double timeoutSeconds) {
    // Counted in whole frames, so summing the step cannot add one.
    const long frames = std::lround(std::ceil(timeoutSeconds / host_.frameStep() - 1e-9));
    // The condition is asked before the first step and again after the last, so with a step of
    // 0.02 s a timeout of 0.1 s allows 5 frames and 6 checks. A timeout of 0 asks once and steps
    // nothing.
    for (long frame = 0; !done(); ++frame) {
        if (frame >= frames)
            return ::testing::AssertionFailure()
                   << "still not done after " << timeoutSeconds << " s of game time";
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return ::testing::AssertionSuccess();
}

void Harness::drag(const std::vector<eng::Vec2>& path, double seconds, int touchId) {
    if (path.empty()) return;
    host_.touchBegan(touchId, path.front());
    step();
    // At least one move is sent, even for a duration of 0.
    int frames = std::max(1, int(std::lround(seconds / host_.frameStep())));
    // Walk the polyline at an even pace, one move per frame.
    std::vector<float> lengths{0};
    // Each entry is the distance from the start to that point. For (0,0), (30,0), (30,10) they are
    // 0, 30, 40, and 4 frames stop at 10, 20, 30 (the corner) and 40.
    for (size_t i = 1; i < path.size(); ++i)
        lengths.push_back(lengths.back() + path[i].distance(path[i - 1]));
    float total = lengths.back();
    for (int f = 1; f <= frames; ++f) {
        float along = total * float(f) / float(frames);
        size_t seg = 1;
        // The search stops at the last segment, so rounding that puts the distance past the total
        // cannot run off the list.
        while (seg + 1 < path.size() && lengths[seg] < along)
            ++seg;
        eng::Vec2 point = path.back();
        // A path of one point has no segment to read and stays at that point.
        if (path.size() > 1) {
            float segLength = lengths[seg] - lengths[seg - 1];
            // Two equal points make a segment of length 0, as in a long press; taking its end
            // avoids dividing by zero.
            float t = segLength > 0 ? (along - lengths[seg - 1]) / segLength : 1.0f;
            point = path[seg - 1].lerp(path[seg], std::clamp(t, 0.0f, 1.0f));
        }
        host_.touchMoved(touchId, point);
        step();
    }
    host_.touchEnded(touchId, path.back());
    step();
}

void Harness::pinch(eng::Vec2 centre, float startDistance, float endDistance, float turnDegrees,
                    double seconds) {
    // Gives both finger positions at t from 0 to 1, half the distance to either side of the
    // centre. From 100 to 200 with a turn of 90°, halfway is 75 from the centre at 45°.
    auto fingers = [&](float t) {
        float half = (startDistance + (endDistance - startDistance) * t) / 2;
        float angle = eng::degToRad(turnDegrees * t);
        eng::Vec2 offset(std::cos(angle) * half, -std::sin(angle) * half);  // clockwise, like node rotation
        return std::pair{centre - offset, centre + offset};
    };
    auto [a0, b0] = fingers(0);
    host_.touchBegan(0, a0);
    step();
    host_.touchBegan(1, b0);
    step();
    int frames = std::max(1, int(std::lround(seconds / host_.frameStep())));
    eng::Vec2 a = a0, b = b0;
    for (int f = 1; f <= frames; ++f) {
        std::tie(a, b) = fingers(float(f) / float(frames));
        // Both fingers move before the frame is stepped, so the game sees a matching pair. Ids 0
        // and 1 are fixed here and must not be in use by another touch.
        host_.touchMoved(0, a);
        host_.touchMoved(1, b);
        step();
    }
    host_.touchEnded(1, b);
    step();
    host_.touchEnded(0, a);
    step();
}

void Harness::pressKey(eng::KeyCode key) {
    host_.keyPressed(key);
    host_.keyReleased(key);
    step();
}

// A node is compared before its children, and one child's whole subtree before the next child, so
// among equal names the first in that order wins.
eng::Node* Harness::findNode(const std::string& name, eng::Node* root) const {
    if (!root) root = scene();
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (eng::Node* child : root->getChildren()) {
        if (eng::Node* found = findNode(name, child)) return found;
    }
    return nullptr;
}

eng::Vec2 Harness::worldCentre(const eng::Node& node) {
    eng::Size size = node.getContentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

}  // namespace mivel::test
