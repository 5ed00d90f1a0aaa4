// Scroll3D: the ring's layout, its opening spin, its steps and the fading of far items.
#include "scenes/Scroll3D.h"

#include <cmath>
#include <cstdint>

#include "kit/TQLog.h"
#include "kit/TQSprite.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Director.h"

// Turns a set of sprites as a flat ring by working out each position from a base angle plus one
// shared offset. Items are added first, then showScroll3D spaces them and makes the marker, and
// hintshowScroll3D starts the opening timer. When an end item enters the marker, that timer hands
// over to a per-frame one, which idles until scrollToNextItem raises the moving flag. m_state
// holds both the turning direction and the resting place, so reaching an end also stops the
// turning.
const TQFile Scroll3D::kFrontMarker{"game/select/petnone_1.png", TQAssetKind::Image};

namespace {

constexpr const char* kOpeningKey = "Scroll3D.hintShow";
constexpr const char* kStepKey = "Scroll3D.scrollNextUpdate";
// One scale action per item at a time: a step rescales every item each frame.
constexpr int kScaleActionTag = 7401;
constexpr int kFadeActionTag = 7402;
constexpr float kDegrees = 3.14159265358979323846f / 180;

// Replacing a scale also drops the callback queued behind it, so an item that leaves the marker
// early is not made clickable afterwards.
void runTagged(eng::Node* node, eng::Action* action, int tag) {
    node->stopActionByTag(tag);
    action->setTag(tag);
    node->runAction(action);
}

}  // namespace

Scroll3D* Scroll3D::create() {
    auto* node = new Scroll3D();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool Scroll3D::init() {
    if (!eng::Node::init()) return false;
    eng::Director& director = eng::Director::getInstance();
    m_winSize = director.getWinSize();
    m_visibleOrigin = director.getVisibleOrigin();
    m_radius = kRadius;
    initcenterRect();
    return m_container != nullptr;
}

void Scroll3D::initcenterRect() {
    m_container = TQSprite::create();
    if (!m_container) return;
    m_container->setContentSize({100, 100});
    m_container->setPosition(m_winSize.width / 2, m_winSize.height / 2);
    m_container->noClickMoveEffect();
    addChild(m_container);
    m_centre = {m_container->getContentSize().width / 2, m_container->getContentSize().height / 2};
}

TQSprite* Scroll3D::getItem(int index) const {
    return index >= 0 && index < int(m_items.size()) ? m_items[size_t(index)].get() : nullptr;
}

int Scroll3D::indexOf(const TQSprite* item) {
    return int(reinterpret_cast<intptr_t>(item->getUserData()));
}

bool Scroll3D::addItem(TQSprite* sprite) {
    if (!sprite) return false;
    sprite->setVisible(false);
    m_container->addChild(sprite);
    // The index is the size before the append, and a null sprite has already returned, so indices
    // match positions in m_items without gaps.
    sprite->setUserData(reinterpret_cast<void*>(intptr_t(m_items.size())));
    m_items.emplace_back(sprite);
    return true;
}

void Scroll3D::place(TQSprite* item, float offset) {
    // The sine is not multiplied by the radius, so the ring is almost flat: around the centre (50,
    // 50), an item at 270 degrees is at x 50, y 49, and one at 180 degrees is at x -810.
    float angle = (item->getUserTag() + offset) * kDegrees;
    item->setPosition(m_centre.x + m_radius * std::cos(angle), m_centre.y + std::sin(angle));
}

bool Scroll3D::inFront(TQSprite* item) const {
    return m_frontMarker && m_frontMarker->getBoundingBox().containsPoint(item->getPosition());
}

void Scroll3D::showScroll3D() {
    if (m_items.empty()) return;
    // Six items give 30 degrees and base angles from 0 to 150, so the items have to be added
    // before this runs.
    m_step = float(180 / int(m_items.size()));
    for (size_t i = 0; i < m_items.size(); ++i) {
        TQSprite* item = m_items[i].get();
        item->setVisible(true);
        item->setUserTag(float(i) * m_step);
        place(item, 0);
        item->setLocalZOrder(int(i) + 10);
    }
    if (m_frontMarker) return;
    m_frontMarker = TQSprite::create(kFrontMarker.path());
    if (!m_frontMarker) {
        TQ_LOG("no front marker %s; no item can come in front", kFrontMarker.path());
        return;
    }
    m_frontMarker->setVisible(false);
    m_frontMarker->setPosition(m_centre.x, m_centre.y + m_frontMarker->getContentSize().height / 5);
    m_container->addChild(m_frontMarker);
}

void Scroll3D::hintshowScroll3D() {
    m_state = kScrollIncrease;
    schedule([this](float dt) { hintShow(dt); }, kOpeningTick, kOpeningKey);
}

void Scroll3D::hintShow(float) {
    // The previous tick set the end state, so the ring is not turned again. Clearing m_moving
    // drops a step asked for during the opening, which would otherwise count as running once
    // m_started is set.
    if (m_state == kScrollFirstInFront || m_state == kScrollLastInFront) {
        m_started = true;
        m_moving = false;
        unschedule(kOpeningKey);
        beginNextUpadate();
        return;
    }
    m_offset += kDegreesPerTick;
    for (const auto& held : m_items) {
        TQSprite* item = held.get();
        place(item, m_offset);
        if (!inFront(item)) {
            item->setEnabled(false, true);
            item->setClickAble(false);
            continue;
        }
        int index = indexOf(item);
        m_frontIndex = index;
        specialDispose(index);
        if (index == 0) {
            m_state = kScrollFirstInFront;
            item->setColor(eng::Color3B::white());
            item->setLocalZOrder(10);
            runTagged(item,
                      eng::Sequence::create(eng::ScaleTo::create(0.3f, kOpeningScale),
                                            eng::CallFunc::create([item] {
                                                item->setEnabled(true, true);
                                                item->setClickAble(true);
                                            })),
                      kScaleActionTag);
        }
        if (index + 1 == int(m_items.size())) m_state = kScrollLastInFront;
    }
}

bool Scroll3D::scrollToNextItem(int direction) {
    if (direction != kScrollIncrease && direction != kScrollDecrease) return false;
    // A larger offset brings lower indices to the front: with six items, item 1 crosses the centre
    // at offset 240 and item 0 at 270. So the last item blocks decreasing and the first blocks
    // increasing.
    if (direction == kScrollDecrease && m_state == kScrollLastInFront) return false;
    if (direction == kScrollIncrease && m_state == kScrollFirstInFront) return false;
    if (m_moving) return false;
    m_state = ScrollDirection3D(direction);
    m_moving = true;
    m_ready = false;
    return true;
}

void Scroll3D::beginNextUpadate() {
    schedule([this](float dt) { scrollNextUpdate(dt); }, 0, kStepKey);
}

void Scroll3D::stopNextUpadate() {
    unschedule(kStepKey);
}

void Scroll3D::scrollNextUpdate(float) {
    if (!m_moving || !m_started) return;
    m_progress += kDegreesPerTick;
    // A 30 degree step takes 15 frames of 2 degrees. The flag drops on the fifteenth, but the
    // offset below still moves in that frame, which completes the step.
    if (m_progress >= m_step) {
        m_progress = 0;
        m_moving = false;
    }
    if (m_state == kScrollIncrease) m_offset += kDegreesPerTick;
    if (m_state == kScrollDecrease) m_offset -= kDegreesPerTick;
    for (const auto& held : m_items) {
        TQSprite* item = held.get();
        place(item, m_offset);
        // Scaling from the saved size, not the current one, keeps the growth from adding up over
        // frames.
        float saved = item->getSavedScaleX();
        if (inFront(item)) {
            int index = indexOf(item);
            m_frontIndex = index;
            specialDispose(index);
            item->setColor(eng::Color3B::white());
            item->setLocalZOrder(10);
            runTagged(item,
                      eng::Sequence::create(eng::ScaleTo::create(0.1f, saved + kFrontGrowth),
                                            eng::CallFunc::create([this, item] {
                                                item->setEnabled(true, true);
                                                item->setClickAble(true);
                                                m_ready = true;
                                            })),
                      kScaleActionTag);
            // With an end state set, neither offset line above applies, so the ring halts where
            // the item entered the marker. The first frame of a step the other way takes the item
            // out again, so the end state is not set straight back.
            if (index == 0) m_state = kScrollFirstInFront;
            if (index + 1 == int(m_items.size())) m_state = kScrollLastInFront;
        } else {
            item->setColor(kSideColour);
            item->setLocalZOrder(1);
            runTagged(item, eng::ScaleTo::create(0.1f, saved), kScaleActionTag);
            item->setEnabled(false, true);
            item->setClickAble(false);
        }
    }
}

void Scroll3D::specialDispose(int frontIndex) {
    for (const auto& held : m_items) {
        TQSprite* item = held.get();
        int index = indexOf(item);
        // With six items, front 1 fades 4 and 5, and front 4 fades 0 and 1; only one side of the
        // front item is tested.
        bool far = frontIndex > 2 ? index < frontIndex - 2 : index > frontIndex + 2;
        runTagged(item,
                  far ? static_cast<eng::Action*>(eng::FadeOut::create(0.1f)) : eng::FadeIn::create(0.2f),
                  kFadeActionTag);
    }
}
