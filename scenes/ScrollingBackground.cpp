// ScrollingBackground: the ring of pages, the per-frame mover and the page changes.
#include "scenes/ScrollingBackground.h"

#include <cmath>

#include "platform/engine/scene/Director.h"

namespace {
// Scrolls a looping list of pages from one timer that runs every frame and returns at once unless
// scrolling is on. A frame either moves the current page or, once that page is past its limit,
// passes the current and follow roles along the ring; the follow page is then placed from the
// current one, so the two stay joined. The scroll modes share beginScroll and m_distance, which
// counts up for a page change and down for a fixed distance. Scrolling needs at least two pages.
constexpr const char* kMoveKey = "ScrollingBackground.moveAction";
}

ScrollingBackground* ScrollingBackground::create(ScrollDirection direction) {
    auto* node = new ScrollingBackground();
    if (!node->init(direction)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool ScrollingBackground::init(ScrollDirection direction) {
    if (!eng::Node::init()) return false;
    m_direction = direction;
    eng::Director& director = eng::Director::getInstance();
    m_screen = director.getWinSize();
    m_visibleOrigin = director.getVisibleOrigin();
    schedule([this](float dt) { moveAction(dt); }, 0, kMoveKey);
    return true;
}

ScrollingBackground::Ring::iterator ScrollingBackground::next(Ring::iterator at) {
    ++at;
    return at == m_sprites.end() ? m_sprites.begin() : at;
}

ScrollingBackground::Ring::iterator ScrollingBackground::prev(Ring::iterator at) {
    if (at == m_sprites.begin()) at = m_sprites.end();
    return --at;
}

eng::Vec2 ScrollingBackground::home(const eng::Node* sprite) const {
    eng::Vec2 anchor = sprite->getAnchorPoint();
    return {anchor.x * m_screen.width, anchor.y * m_screen.height};
}

bool ScrollingBackground::addBackgroundSprite(eng::Node* sprite) {
    if (!sprite) return false;
    // When the current page is last in the list, its follower is the first page; appending now
    // would put the new page between two that are already joined.
    if (m_sprites.size() >= 2 && std::next(m_current) == m_sprites.end()) return false;
    sprite->setVisible(false);
    addChild(sprite);
    m_sprites.emplace_back(sprite);
    if (m_sprites.size() == 1) {
        m_current = m_sprites.begin();
        setFullScreen(sprite);
    }
    return true;
}

bool ScrollingBackground::beginScroll(float speed) {
    if (m_sprites.size() < 2) return false;
    m_follow = next(m_current);
    m_scrolling = true;
    m_speed = speed;
    return true;
}

bool ScrollingBackground::scrollToNextBgSprite(float speed) {
    if (!beginScroll(speed)) return false;
    m_toNext = true;
    m_distance = 0;
    return true;
}

bool ScrollingBackground::setBgSpriteScrollBy(float speed, float distance) {
    if (!beginScroll(speed)) return false;
    m_scrollBy = true;
    // The fraction and the sign are dropped, so -300.7 becomes 300; the sign of the speed decides
    // which way the pages go.
    m_distance = float(int(std::fabs(distance)));
    return true;
}

void ScrollingBackground::moveAction(float dt) {
    if (!m_scrolling || m_current == m_sprites.end()) return;
    eng::Node* current = m_current->get();
    // The limit is tested before moving, so the frame that changes pages adds no step and uses up
    // none of the distance.
    if (bChangeBg(current->getPosition(), current->getAnchorPoint())) {
        changeCurBgSprite();
    } else {
        float step = m_speed * dt;
        eng::Vec2 p = current->getPosition();
        switch (m_direction) {
            case kScrollLeft:
                p.x -= step;
                break;
            case kScrollRight:
                p.x += step;
                break;
            case kScrollDown:
                p.y -= step;
                break;
            case kScrollUp:
                p.y += step;
                break;
        }
        current->setPosition(p);
        if (m_scrollBy) {
            m_distance -= std::fabs(step);
            if (m_distance < 0) m_scrolling = m_scrollBy = false;
        } else if (m_toNext) {
            m_distance += std::fabs(step);
        }
    }
    if (m_sprites.size() > 1) setFollowNodePosition();
    if (m_movingCallback) m_movingCallback(getCurrent(), getFollow());
}

bool ScrollingBackground::bChangeBg(const eng::Vec2& p, const eng::Vec2& a) const {
    float w = m_screen.width, h = m_screen.height;
    // Scrolling left with width 1000 and anchor 0.5, a page rests at x 500 and has left the screen
    // below -500. With a negative speed it moves right, and the change comes as soon as it passes
    // 500, because a gap then opens on its left.
    if (m_speed > 0) {
        switch (m_direction) {
            case kScrollLeft:
                return p.x < (a.x - 1) * w;
            case kScrollRight:
                return p.x > (a.x + 1) * w;
            case kScrollDown:
                return p.y < (a.y - 1) * h;
            case kScrollUp:
                return p.y > (a.y + 1) * h;
        }
    }
    switch (m_direction) {
        case kScrollLeft:
            return p.x > a.x * w;
        case kScrollRight:
            return p.x < a.x * w;
        case kScrollDown:
            return p.y > a.y * h;
        case kScrollUp:
            return p.y < a.y * h;
    }
    return false;
}

void ScrollingBackground::changeCurBgSprite() {
    eng::Node* hidden = nullptr;
    if (m_speed > 0) {
        hidden = m_current->get();
        hidden->setVisible(false);
        // The new current page keeps the position it had as follower, so overshoot carries over: a
        // page at -510 hands over to one at 490.
        m_current = next(m_current);
        m_follow = next(m_current);
    } else {
        hidden = m_follow->get();
        // With two pages, the follow page is also the one before the current, so it must be hidden
        // before preSetCurPos shows it again. That call reads m_current, so it has to come before
        // the roles change.
        hidden->setVisible(false);
        preSetCurPos();
        m_follow = m_current;
        m_current = prev(m_current);
    }
    // Going backward from rest, the first change can come after one small step; the minimum of 100
    // keeps that from ending the scroll. Going forward, a change comes only once the page has left
    // the screen.
    if (m_toNext && m_distance > m_minimumStep) {
        m_distance = 0;
        m_scrolling = false;
        m_toNext = false;
        setFullScreen(m_speed > 0 ? getCurrent() : getFollow());
    }
    if (m_changeCallback) m_changeCallback(getCurrent(), getFollow(), hidden);
}

// The page before the current one goes where it joins the current page on the trailing side.
void ScrollingBackground::preSetCurPos() {
    eng::Node* current = m_current->get();
    eng::Node* before = prev(m_current)->get();
    eng::Vec2 c = current->getPosition(), ca = current->getAnchorPoint(), ba = before->getAnchorPoint();
    float w = m_screen.width, h = m_screen.height;
    eng::Vec2 p;
    switch (m_direction) {
        case kScrollLeft:
            // With the current page at 510, width 1000 and both anchors 0.5, the page before it
            // lands at 510 - 500 - 500 = -490.
            p = {c.x - ca.x * w - (1 - ba.x) * w, ba.y * h};
            break;
        case kScrollRight:
            p = {c.x + (1 - ca.x) * w + ba.x * w, ba.y * h};
            break;
        case kScrollDown:
            p = {ba.x * w, c.y - ca.y * h - (1 - ba.y) * h};
            break;
        case kScrollUp:
            p = {ba.x * w, c.y + (1 - ca.y) * h + ba.y * h};
            break;
    }
    before->setPosition(p);
    before->setVisible(true);
}

void ScrollingBackground::setFollowNodePosition() {
    eng::Node* current = m_current->get();
    eng::Node* follow = m_follow->get();
    // Joining a page to itself would push it one screen further on each call.
    if (current == follow) return;
    eng::Vec2 c = current->getPosition(), ca = current->getAnchorPoint(), fa = follow->getAnchorPoint();
    float w = m_screen.width, h = m_screen.height;
    eng::Vec2 p;
    switch (m_direction) {
        case kScrollLeft:
            p = {c.x + (1 - ca.x) * w + fa.x * w, fa.y * h};
            break;
        case kScrollRight:
            p = {c.x - ca.x * w - (1 - fa.x) * w, fa.y * h};
            break;
        case kScrollDown:
            p = {fa.x * w, c.y + (1 - ca.y) * h + fa.y * h};
            break;
        case kScrollUp:
            p = {fa.x * w, c.y - ca.y * h - (1 - fa.y) * h};
            break;
    }
    follow->setPosition(p);
    follow->setVisible(true);
}

void ScrollingBackground::setFullScreen(eng::Node* sprite) {
    if (!sprite) return;
    sprite->setPosition(home(sprite));
    sprite->setVisible(true);
}

void ScrollingBackground::removeBgSprite(eng::Node* sprite) {
    if (m_sprites.size() < 3 || !sprite || sprite == getCurrent() || sprite == getFollow()) return;
    for (auto it = m_sprites.begin(); it != m_sprites.end(); ++it) {
        if (it->get() != sprite) continue;
        // The extra reference keeps the node alive between leaving the list and leaving its
        // parent. The erase does not disturb m_current or m_follow, because std::list invalidates
        // only iterators to the erased element.
        eng::RefPtr<eng::Node> keep = *it;
        m_sprites.erase(it);
        removeChild(sprite, true);
        return;
    }
}
