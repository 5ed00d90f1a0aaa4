// An endless scroller of screen-sized pages in a ring: the current page moves by its speed along the
// direction each frame with its neighbour glued behind it, and when it has left the screen the next page
// takes over. It can scroll on for ever, to the next page (stopping there, snapped to the screen), or by a
// distance.
//
// A negative speed moves the pages against the direction: the page before the current one is brought in on
// the trailing side, so after a backward change the current page is the one before the page shown.
#pragma once

#include <functional>
#include <list>

#include "platform/engine/base/Ref.h"
#include "platform/engine/scene/Node.h"

// Which way the content moves for a positive speed.
enum ScrollDirection { kScrollLeft = 0, kScrollRight = 1, kScrollDown = 2, kScrollUp = 3 };

class ScrollingBackground : public eng::Node {
public:
    using ChangeCallback = std::function<void(eng::Node* current, eng::Node* follow, eng::Node* hidden)>;
    using MovingCallback = std::function<void(eng::Node* current, eng::Node* follow)>;
    static constexpr float kMinimumStep = 100;

    static ScrollingBackground* create(ScrollDirection direction);
    bool init(ScrollDirection direction);

    bool addBackgroundSprite(eng::Node* sprite);
    bool beginScroll(float speed);
    bool scrollToNextBgSprite(float speed);
    bool setBgSpriteScrollBy(float speed, float distance);
    void removeBgSprite(eng::Node* sprite);
    void moveAction(float dt);

    bool isScrolling() const { return m_scrolling; }
    void setScrolling(bool scrolling) { m_scrolling = scrolling; }
    float getSpeed() const { return m_speed; }
    eng::Node* getCurrent() const { return m_current == m_sprites.end() ? nullptr : m_current->get(); }
    eng::Node* getFollow() const { return m_follow == m_sprites.end() ? nullptr : m_follow->get(); }
    int getPageCount() const { return int(m_sprites.size()); }
    // Snaps a page to where it fills the screen, and shows it.
    void setFullScreen(eng::Node* sprite);

    ChangeCallback m_changeCallback;
    MovingCallback m_movingCallback;

private:
    using Ring = std::list<eng::RefPtr<eng::Node>>;

    bool bChangeBg(const eng::Vec2& position, const eng::Vec2& anchor) const;
    void changeCurBgSprite();
    void preSetCurPos();
    void setFollowNodePosition();
    Ring::iterator next(Ring::iterator at);
    Ring::iterator prev(Ring::iterator at);
    eng::Vec2 home(const eng::Node* sprite) const;

    ScrollDirection m_direction = kScrollLeft;
    float m_speed = 0;
    Ring m_sprites;
    Ring::iterator m_current = m_sprites.end();
    Ring::iterator m_follow = m_sprites.end();
    eng::Size m_screen;
    eng::Vec2 m_visibleOrigin;
    bool m_scrolling = false;
    bool m_toNext = false;
    bool m_scrollBy = false;
    float m_distance = 0;
    float m_minimumStep = kMinimumStep;
};
