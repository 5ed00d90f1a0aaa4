// TQScrollLayer: arranging the items, bounds, the touch handling, the release, pausing and the backgrounds.
#include "kit/TQScrollLayer.h"

#include <algorithm>

#include "platform/engine/actions/Actions.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/scene/Director.h"

namespace {

// Turns the layer's children into a list sorted along one axis and scrolls it by moving the layer
// itself. A touch stops the running scroll and records the finger, a move may swap the proposed
// position for an elastic one, and a release goes to updateScrollPosition, which turns a page or
// runs one tagged action towards a target. Bounds are derived from firstPagePosition_, content_
// and scrollRect_, which initWithSubNodes sets together from the layer's placement at that moment.
// Pausing and resuming switch the dragging flags around this flow.
constexpr float kResumeDelay = 0.1f;
constexpr const char* kResumeKey = "TQScrollLayer.resume";
constexpr float kPageTurnDistance = 100;
constexpr float kSettleSeconds = 0.2f;
constexpr float kGlideSeconds = 0.3f;
constexpr float kOvershootSeconds = 0.1f;
// Hard bounds leave the other coordinate free in practice.
constexpr float kFreeSpan = 10000;

}  // namespace

TQScrollLayer::TQScrollLayer() {
    setMoveAble(true);
    setClickAble(false);
    setRelativeMove(false);
    setMoveEffect(false);
    setTouchSwallowsTouches(true);
    // isHScrollbox is pure virtual and cannot be called from this constructor, so dragging starts
    // out horizontal. A vertical list needs both flags switched later, as allowOwnAxis does.
    setHorizontalMove(true);
    setVerticalMove(false);
}

// ---- building
// ---------------------------------------------------------------------------------------------------

void TQScrollLayer::initWithSubNodes(bool clip) {
    builtFromSubNodes_ = true;
    // Both rectangles are taken in the parent's space, so they stay put while the layer scrolls
    // beneath them.
    scrollRect_ = touchRect_ = getBoundingBox();
    if (clip) setClipArea(scrollRect_, true);
    setCustomizeTouchRect(touchRect_, true);
    selectedIndex_ = -1;
    prevSelectedIndex_ = -2;
    items_.clear();

    bool horizontal = isHScrollbox();
    // A copy is sorted, which leaves the node's own child order untouched.
    std::vector<eng::Node*> sorted(getChildren().begin(), getChildren().end());
    if (horizontal) {
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](eng::Node* a, eng::Node* b) { return a->getPositionX() < b->getPositionX(); });
    } else {
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](eng::Node* a, eng::Node* b) { return a->getPositionY() < b->getPositionY(); });
        // The reversal also flips ties that the stable sort had kept, so children at equal height
        // end up in reverse child order.
        std::reverse(sorted.begin(), sorted.end());  // top first
    }
    std::vector<tq::scroll::ChildBox> boxes;
    boxes.reserve(sorted.size());
    // One box per child in sorted order, because extent.child below indexes back into sorted.
    // Children that are no kit object are passed too, flagged false.
    for (eng::Node* child : sorted)
        boxes.push_back({child->getBoundingBox(), convertToTQBase(child) != nullptr});
    tq::scroll::Arrangement arrangement = tq::scroll::arrange(boxes, horizontal, getContentSize());

    for (const tq::scroll::ItemExtent& extent : arrangement.items) {
        eng::Node* child = sorted[extent.child];
        // The result is dereferenced at once, so arrange must name only children whose box was
        // flagged true.
        TQBase* kit = convertToTQBase(child);
        kit->setTouchSwallowsTouches(false);
        // The item must see a touch before the list does.
        if (getTouchPriority() != 0) kit->setTouchPriority(getTouchPriority() - 1);
        // The tag is the item's index in items_, so the third item gets tag 2. getItemIndex reads
        // it back, and code that retags a child breaks the lookup.
        child->setTag(int(items_.size()));
        items_.emplace_back(TQScrollItem::create(kit, extent.width, extent.height));
    }

    float window = windowLength();
    float length =
        tq::scroll::contentLength(arrangement, horizontal, horizontal ? getScaleX() : getScaleY(), window);
    content_ =
        horizontal ? eng::Size(length, scrollRect_.size.height) : eng::Size(scrollRect_.size.width, length);
    // The position at this moment becomes the origin for scrollBounds and getPageFromPosition.
    // Building the list while the layer is scrolled away would shift both.
    firstPagePosition_ = getPosition();
    pageCount_ = tq::scroll::pageCount(length, window);
    currentPage_ = previousPage_ = 0;
    // With the flag cleared, the next onEnter shows a page again through loadFirstPageOnce.
    firstPageLoaded_ = false;
}

// ---- items
// ------------------------------------------------------------------------------------------------------

TQScrollItem* TQScrollLayer::getItem(int index) const {
    // An index outside the list gives null, including the -1 that getItemIndex returns for a null
    // node.
    return index >= 0 && index < getItemCount() ? items_[size_t(index)].get() : nullptr;
}

TQScrollItem* TQScrollLayer::getItem(eng::Node* node) const {
    // A tag alone proves nothing: an unrelated node tagged 2 would find item 2, so the item's own
    // node is compared as well.
    TQScrollItem* item = getItem(getItemIndex(node));
    return item && item->getContentNode() == node ? item : nullptr;
}

// ---- geometry
// ---------------------------------------------------------------------------------------------------

eng::Vec2 TQScrollLayer::withAlong(eng::Vec2 p, float value) const {
    (isHScrollbox() ? p.x : p.y) = value;
    return p;
}

float TQScrollLayer::windowLength() const {
    return isHScrollbox() ? scrollRect_.size.width : scrollRect_.size.height;
}

tq::scroll::Bounds TQScrollLayer::scrollBounds() const {
    bool horizontal = isHScrollbox();
    return tq::scroll::bounds(horizontal, along(firstPagePosition_),
                              horizontal ? content_.width : content_.height, windowLength(), firstSpace_,
                              lastSpace_);
}

eng::Vec2 TQScrollLayer::toParentSpace(eng::Vec2 world) const {
    // Without a parent, world coordinates serve as the parent's space.
    return getParent() ? getParent()->convertToNodeSpace(world) : world;
}

void TQScrollLayer::setScrollRect(const eng::Rect& rect) {
    scrollRect_ = touchRect_ = rect;
    // Read before setClipArea and restored after it, so moving the window leaves clipping on or
    // off as it was.
    bool clipping = isClipAreaEnabled();
    setClipArea(rect, true);
    setClipEnabled(clipping);
    setCustomizeTouchRect(rect, true);
    // A release of no distance: page mode shows the current page, otherwise the layer settles
    // inside the new bounds. With page animation off nothing moves.
    updateScrollPosition(0, 0);
}

void TQScrollLayer::resetScrollRectWithBoundingBox() {
    // The current position becomes the new origin for pages and bounds. The touch rectangle, clip
    // area and content length keep their values.
    firstPagePosition_ = getPosition();
    scrollRect_ = getBoundingBox();
}

// Only the bounds follow the new length; pageCount_ keeps the value computed when the list was
// built.
void TQScrollLayer::setScrollContentLength(float length) {
    (isHScrollbox() ? content_.width : content_.height) = length;
}

void TQScrollLayer::setScrollFirstLastSpace(float first, float last) {
    firstSpace_ = first;
    lastSpace_ = last;
    updateScrollPosition(0, 0);
}

void TQScrollLayer::setLimitScroll(bool on, float maxSpace, float minSpace) {
    limitScroll_ = on;
    if (!on) {
        setMoveAbleRect({});
        return;
    }
    // The rectangle is a snapshot of the bounds, so a later change of content length, end spaces
    // or window calls for setLimitScroll again.
    tq::scroll::Bounds b = scrollBounds();
    // With bounds -300 to 0, minSpace 20 and maxSpace 10, lo is -320 and length is 330, which lets
    // the layer move between -320 and 10.
    float lo = b.min - minSpace, length = b.max + maxSpace - lo;
    setMoveAbleRect(isHScrollbox() ? eng::Rect(lo, -kFreeSpan, length, 2 * kFreeSpan)
                                   : eng::Rect(-kFreeSpan, lo, 2 * kFreeSpan, length));
}

// ---- touches
// ----------------------------------------------------------------------------------------------------

bool TQScrollLayer::containsTouchLocation(eng::Touch* touch) {
    eng::Vec2 world = touch->getLocation();
    if (hasCustomizeTouchRect()) {
        // The rectangle lies in the parent's space and stays there while the layer scrolls.
        return getCustomizeTouchRect().containsPoint(isCustomizeTouchRectInNodeSpace() ? toParentSpace(world)
                                                                                       : world);
    }
    // Without a custom rectangle the test runs in the layer's own space, so the touch area moves
    // along with the layer.
    return getContentRectInNode().containsPoint(convertToNodeSpace(world));
}

bool TQScrollLayer::doEventTouchAble(eng::Node* node, TQTouchEvent* event) {
    // A stopped sequence never reaches its final callback, so catching a gliding list sends no
    // stop notification.
    stopActionByTag(kScrollActionTag);
    // This is the starting point for the first delta in doEventWillMoveTo; without it that delta
    // would be measured from where the previous drag ended.
    if (event->touch) lastTouch_ = toParentSpace(event->touch->getLocation());
    return TQLayer::doEventTouchAble(node, event);
}

bool TQScrollLayer::doEventWillMoveTo(eng::Node* node, TQTouchEvent* event) {
    if (!limitScroll_ && event->touch) {
        // Measured in the parent's space because the layer's own space travels with the finger,
        // which would distort the delta.
        eng::Vec2 touch = toParentSpace(event->touch->getLocation());
        float delta = along(touch) - along(lastTouch_);
        lastTouch_ = touch;
        // An empty result leaves the proposed position as it is; otherwise only the scrolling
        // coordinate is replaced.
        if (auto pulled = tq::scroll::elasticStep(along(getPosition()), delta, scrollBounds())) {
            event->position = withAlong(event->position, *pulled);
        }
    }
    // The base handler comes last so that it receives the adjusted position.
    return TQLayer::doEventWillMoveTo(node, event);
}

void TQScrollLayer::doEventMoveEnded(eng::Node* node, TQTouchEvent* event) {
    TQLayer::doEventMoveEnded(node, event);
    // Tested after the base handler, so a list paused or disabled during that call does not start
    // to scroll.
    if (isEnabled() && !scrollPaused_) updateScrollPosition(along(event->worldOffset), event->elapsedMs);
}

// ---- after a release
// --------------------------------------------------------------------------------------------

void TQScrollLayer::runScroll(eng::FiniteTimeAction* lead, float seconds, float target) {
    std::vector<eng::FiniteTimeAction*> steps;
    if (lead) steps.push_back(lead);
    // The other coordinate is fixed at its value at this moment, so the move runs along the axis
    // only.
    steps.push_back(eng::EaseSineOut::create(eng::MoveTo::create(seconds, withAlong(getPosition(), target))));
    steps.push_back(eng::CallFunc::create([this] { onScrollActionEndCallback(); }));
    eng::Sequence* scroll = eng::Sequence::create(steps);
    scroll->setTag(kScrollActionTag);
    // The old scroll has to be stopped before the new one runs: both carry the same tag, so a
    // later stop could hit the new action.
    stopActionByTag(kScrollActionTag);
    runAction(scroll);
}

void TQScrollLayer::updateScrollPosition(float distance, int64_t ms) {
    // With page animation off a release is ignored altogether, without even a stop notification.
    if (!pageScrollAni_) return;
    eng::RefPtr<eng::Node> keep(this);  // the stop notification may remove the layer
    bool horizontal = isHScrollbox();
    if (pageMode_) {
        // Horizontal lists read forwards to the left, vertical ones upwards.
        float forward = horizontal ? -distance : distance;
        // A horizontal swipe of -150 gives forward 150 and turns to the next page. The comparison
        // is strict, so exactly 100 either way snaps back to the current page.
        if (forward > kPageTurnDistance) {
            showNextPage();
        } else if (forward < -kPageTurnDistance) {
            showPrevPage();
        } else {
            showCurrPage(true);
        }
        return;
    }
    eng::Size win = eng::Director::getInstance().getWinSize();
    using Kind = tq::scroll::ReleasePlan::Kind;
    tq::scroll::ReleasePlan plan = tq::scroll::planRelease(along(getPosition()), distance, ms, scrollBounds(),
                                                           horizontal ? win.width : win.height);
    switch (plan.kind) {
        case Kind::Stay:
            // No action runs in this case, so the notification that normally ends runScroll is
            // sent directly.
            doEventScrollStoped(this);
            break;
        case Kind::Settle:
            runScroll(nullptr, kSettleSeconds, plan.target);
            break;
        case Kind::Glide:
            runScroll(nullptr, kGlideSeconds, plan.target);
            break;
        case Kind::Overshoot: {
            // The layer first moves to plan.via and then on to plan.target. Under hard bounds a
            // zero delay takes the place of the first step, so the layer heads straight for the
            // target.
            eng::FiniteTimeAction* out = limitScroll_
                                             ? static_cast<eng::FiniteTimeAction*>(eng::DelayTime::create(0))
                                             : eng::EaseSineIn::create(eng::MoveTo::create(
                                                   kOvershootSeconds, withAlong(getPosition(), plan.via)));
            runScroll(out, kGlideSeconds, plan.target);
            break;
        }
    }
    // The page is taken from the planned target, not the present position, so loading starts for
    // the items where the layer will come to rest.
    if (lazyLoad_)
        lazyLoadPage(tq::scroll::pageIndex(getPageFromPosition(plan.target), pageCount_, false), true);
}

void TQScrollLayer::doEventScrollStoped(eng::Node*) {
    if (onScrollStoped_) onScrollStoped_(this);
}

void TQScrollLayer::onScrollActionEndCallback() {
    doEventScrollStoped(this);
}

void TQScrollLayer::setIsPageScrollAni(bool on) {
    pageScrollAni_ = on;
    setMoveAble(on);
}

// ---- pausing
// ----------------------------------------------------------------------------------------------------

void TQScrollLayer::allowOwnAxis() {
    // Exactly one direction is switched on; enabling both after a pause would let the layer drift
    // across its axis.
    setHorizontalMove(isHScrollbox());
    setVerticalMove(!isHScrollbox());
}

void TQScrollLayer::pauseScroll() {
    // A resume still pending would otherwise unpause the list under an item grabbed again.
    unschedule(kResumeKey);
    scrollPaused_ = true;
    setHorizontalMove(false);
    setVerticalMove(false);
    setEnabled(false, false);
}

void TQScrollLayer::resumeScroll() {
    scheduleOnce(
        [this](float) {
            // Until the timer fires scrollPaused_ stays true, which is what makes doEventMoveEnded
            // skip a release in the meantime.
            scrollPaused_ = false;
            allowOwnAxis();
            setEnabled(true, false);
        },
        kResumeDelay, kResumeKey);
}

// ---- lifecycle and backgrounds
// ----------------------------------------------------------------------------------

void TQScrollLayer::onEnter() {
    TQLayer::onEnter();
    // Entering again keeps the scroll position, because a first page already shown is not shown a
    // second time.
    loadFirstPageOnce(true, false);
}

void TQScrollLayer::lockLayerJsonBackground() {
    if (hasProtectedNode()) scheduleUpdate();
}

void TQScrollLayer::update(float) {
    if (!hasProtectedNode()) return;
    const eng::AffineTransform& placement = getNodeToParentTransform();
    // The flag forces the first pass, when backgroundTransform_ does not yet hold a recorded
    // placement.
    if (backgroundPlaced_ && placement == backgroundTransform_) return;
    backgroundPlaced_ = true;
    backgroundTransform_ = placement;
    // The window's centre is fixed in the parent's space, and the inverse placement finds the
    // local point lying under it. With the layer's origin at x -200, unscaled and unrotated, a
    // centre at 160 becomes 360.
    eng::Vec2 centre = getParentToNodeTransform().apply({scrollRect_.getMidX(), scrollRect_.getMidY()});
    for (eng::Node* child : getProtectedNode()->getChildren()) {
        if (child->getTag() == kBackgroundTag) child->setPosition(centre);
    }
}
