// The pet carousel: items on a ring seen from the side. Each item sits at its base angle plus the ring's
// offset, spread horizontally by the cosine of that angle; the one whose position falls inside the hidden
// front marker is the front item, larger, lit and the only one that takes touches, and items far from it
// fade.
//
// The opening spin turns the ring 2 degrees per 0.02 s tick until the first or the last item is in front;
// after it, each step turns the ring by one step angle (180 / item count, integer division) at 2 degrees a
// frame. A step asked for while another runs is refused: turning back in the middle of a step would leave the
// ring between two items, with none of them in front to be chosen.
#pragma once

#include <vector>

#include "kit/TQHandles.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/scene/Node.h"

class TQSprite;

// What the carousel is doing: stepping with increasing or decreasing angle, or resting with the first or the
// last item in front.
enum ScrollDirection3D {
    kScrollIncrease = 0,
    kScrollDecrease = 1,
    kScrollFirstInFront = 2,
    kScrollLastInFront = 3
};

class Scroll3D : public eng::Node {
public:
    static const TQFile kFrontMarker;
    static constexpr float kRadius = 860;
    static constexpr float kStartOffset = 146;
    static constexpr float kDegreesPerTick = 2;
    static constexpr float kOpeningTick = 0.02f;
    static constexpr float kOpeningScale = 1.5f;
    static constexpr float kFrontGrowth = 0.3f;
    static constexpr eng::Color3B kSideColour{241, 241, 241};

    static Scroll3D* create();
    bool init() override;

    // Hides the sprite and puts it on the ring; its index becomes its user data.
    bool addItem(TQSprite* sprite);
    void showScroll3D();
    void hintshowScroll3D();
    bool scrollToNextItem(int direction);
    void beginNextUpadate();
    void stopNextUpadate();
    void specialDispose(int frontIndex);
    void hintShow(float dt);
    void scrollNextUpdate(float dt);

    ScrollDirection3D getState() const { return m_state; }
    int getFrontIndex() const { return m_frontIndex; }
    bool isStarted() const { return m_started; }
    bool isMoving() const { return m_moving; }
    bool isStepReady() const { return m_ready; }
    float getOffset() const { return m_offset; }
    float getStep() const { return m_step; }
    int getItemCount() const { return int(m_items.size()); }
    TQSprite* getItem(int index) const;

private:
    void initcenterRect();
    // Places the item at its base angle plus `offset`.
    void place(TQSprite* item, float offset);
    bool inFront(TQSprite* item) const;
    static int indexOf(const TQSprite* item);

    ScrollDirection3D m_state = kScrollIncrease;
    eng::Size m_winSize;
    eng::Vec2 m_visibleOrigin;
    std::vector<eng::RefPtr<TQSprite>> m_items;
    eng::Vec2 m_centre{50, 50};
    float m_radius = kRadius;
    float m_progress = 0;
    float m_step = 0;
    bool m_moving = false;
    bool m_ready = false;
    int m_frontIndex = 0;
    TQSprite* m_container = nullptr;    // a child
    TQSprite* m_frontMarker = nullptr;  // in the container
    bool m_started = false;
    float m_offset = kStartOffset;
};
