// HXModalDialog: the mask, the show and close animations, taps outside the content and the back key.
#include "framework/HXModalDialog.h"

#include <algorithm>
#include <cmath>

#include "framework/HXToolbar.h"
#include "kit/TQLog.h"
#include "kit/TQUtils.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/render/LayerColor.h"
#include "platform/engine/scene/Director.h"

namespace {

// Moves a dialog through hidden, showing and closing states, driving the mask, the content and the
// dialog node with separate actions. show() restores the content's enabled state, fits the mask
// and starts both animations, which end in onDialogShown(). close() disables the content again,
// runs the close callback, then leaves timed actions to hide and perhaps remove the dialog. Taps
// outside and the back key meet in invokeOrClose(), which may press a button instead of calling
// close().
constexpr int kMaskZOrder = 1;
constexpr int kContentZOrder = 100;
constexpr int kBackKeyZOrder = -1;

eng::Rect windowRect() {
    eng::Size win = eng::Director::getInstance().getWinSize();
    return {0, 0, win.width, win.height};
}

}  // namespace

HXModalDialog* HXModalDialog::create(TQBase* content, bool removeOnClose) {
    return eng::createInit<HXModalDialog>(content, removeOnClose);
}

bool HXModalDialog::init(TQBase* content, bool removeOnClose) {
    if (!content) {
        TQ_LOG("no content to show");
        return false;
    }
    if (!TQLayer::init()) return false;
    m_removeOnClose = removeOnClose;
    // show() returns early on a visible dialog, so the dialog has to start hidden for the first
    // show to work.
    setVisible(false);

    setClickAble(true);
    noClickMoveEffect();
    setTouchSwallowsTouches(true);
    setCustomizeTouchRect(windowRect(), false);

    m_mask = eng::LayerColor::create({0, 0, 0, 0});
    addChild(m_mask, kMaskZOrder);

    m_content = content;
    m_content->saveCurrentScale();
    m_content->saveCurrentPosition();
    m_content->saveCurrentRotation();
    m_content->setClickAble(true);
    m_content->noClickMoveEffect();
    m_content->setTouchSwallowsTouches(true);
    // Buttons the content disabled itself stay disabled through every show.
    m_content->saveCurrentEnabled(true);
    // Overrides the state just saved for the content itself: content handed over disabled must
    // still be enabled by show(), because close() does nothing while it is disabled. Saving has to
    // come before the disabling below, or the disabled state would be what show() restores.
    m_content->setSavedEnabled(true);
    m_content->setEnabled(false, true);
    eng::Node* node = m_content->nodeInstance();
    // Detaching may drop the last reference to the node; this one keeps it alive until addChild()
    // takes its own. Detaching without cleanup leaves the node's running actions and schedules in
    // place.
    eng::RefPtr<eng::Node> keep(node);
    if (node->getParent()) node->removeFromParentAndCleanup(false);
    addChild(node, kContentZOrder);

    setKeyEscapeClose(true);
    return true;
}

// ---- showing
// ------------------------------------------------------------------------------------------------------

void HXModalDialog::show(int type) {
    if (isVisible()) return;
    m_showType = type;
    m_shown = false;
    m_content->nodeInstance()->setVisible(false);
    m_content->restoreSavedEnabled(true);
    setVisible(true);
    fitMaskToWindow();
    doShowMaskLayer();
    doShowAnimation(type);
}

// Converts two opposite window corners into the dialog's own space. With the dialog's origin at
// (100, 50), scale 0.5 and a 1280x720 window, they become (-200, -100) and (2360, 1340), giving a
// 2560x1440 mask. The min and abs calls cover a mirrored dialog, where the corners swap sides.
// Done at each show, since the dialog may have been moved or scaled since the last.
void HXModalDialog::fitMaskToWindow() {
    eng::Rect win = windowRect();
    eng::Vec2 a = convertToNodeSpace(win.origin);
    eng::Vec2 b = convertToNodeSpace({win.getMaxX(), win.getMaxY()});
    m_mask->setPosition(std::min(a.x, b.x), std::min(a.y, b.y));
    m_mask->setContentSize({std::abs(b.x - a.x), std::abs(b.y - a.y)});
}

void HXModalDialog::doShowMaskLayer() {
    // Ends a fade still running in the other direction, which would otherwise compete for the
    // opacity. The new fade starts from whatever opacity the mask has reached.
    m_mask->stopAllActions();
    m_mask->runAction(eng::FadeTo::create(m_maskDuration, m_maskOpacity));
}

void HXModalDialog::doHideMaskLayer() {
    m_mask->stopAllActions();
    m_mask->runAction(eng::FadeTo::create(m_maskDuration, 0));
}

// Both animations start at half the saved scale and finish exactly on it. For a saved scale of
// 0.8, bounce runs 0.4, 0.96, 0.64, 0.8 in 0.4 s. The shown notification is the last step of the
// content's own sequence, so a close that stops that node's actions midway also cancels it.
// Without animation it runs before show() returns.
void HXModalDialog::doShowAnimation(int type) {
    eng::Node* node = m_content->nodeInstance();
    float sx = m_content->getSavedScaleX(), sy = m_content->getSavedScaleY();
    node->stopAllActions();
    node->setScale(sx * 0.5f, sy * 0.5f);
    auto shown = eng::CallFunc::create([this] { onDialogShown(); });
    if (type == int(HXModalDialogAnimationType::Grow)) {
        m_content->runActionFadeInSavedOpacity(0.3f);
        node->runAction(eng::Sequence::create(
            eng::Show::create(), eng::EaseBackOut::create(eng::ScaleTo::create(0.5f, sx, sy)), shown));
    } else if (type == int(HXModalDialogAnimationType::Bounce)) {
        m_content->runActionFadeInSavedOpacity(0.3f);
        node->runAction(eng::Sequence::create(
            eng::Show::create(), eng::ScaleTo::create(0.2f, sx * 1.2f, sy * 1.2f),
            eng::ScaleTo::create(0.1f, sx * 0.8f, sy * 0.8f), eng::ScaleTo::create(0.1f, sx, sy), shown));
    } else {
        // No animation: the content appears as it was given.
        node->setScale(sx, sy);
        node->setOpacity(m_content->getSavedOpacity());
        node->setVisible(true);
        onDialogShown();
    }
}

void HXModalDialog::onDialogShown() {
    m_shown = true;
    if (m_onDialogShown) {
        // Called through a copy, so a callback that replaces or clears the member does not destroy
        // the function being executed.
        DialogCallback callback = m_onDialogShown;
        callback(this);
    }
}

// ---- closing
// ------------------------------------------------------------------------------------------------------

void HXModalDialog::close(int type) {
    // The content's enabled flag acts as the guard for one close per show. It is cleared before
    // the close callback runs, so a callback that calls close() again returns here.
    if (!m_content || !m_content->isEnabled()) return;
    // The close callback may drop the last outside reference to the dialog, while the steps after
    // it still use its members.
    eng::RefPtr<HXModalDialog> keep(this);
    m_content->setEnabled(false, true);
    // Has to come before doCloseHide(), whose delayed hide and removal run on this same node and
    // would be cancelled with the rest.
    stopAllActions();
    doHideMaskLayer();
    doEventClosed();
    doCloseHide();
    doCloseAnimation(type == -1 ? m_showType : type);
}

void HXModalDialog::doEventClosed() {
    if (m_onDialogClose) {
        DialogCallback callback = m_onDialogClose;
        callback(this);
    }
}

void HXModalDialog::doCloseHide() {
    // The delays outlast the content's longest close animation, 0.5 s for grow and 0.4 s for
    // bounce, so the dialog does not vanish partway through one.
    runAction(eng::Sequence::create(eng::DelayTime::create(0.6f), eng::Hide::create()));
    if (m_removeOnClose) {
        runAction(eng::Sequence::create(eng::DelayTime::create(0.7f), eng::RemoveSelf::create(true)));
    }
}

void HXModalDialog::doCloseAnimation(int type) {
    eng::Node* node = m_content->nodeInstance();
    float sx = m_content->getSavedScaleX(), sy = m_content->getSavedScaleY();
    node->stopAllActions();
    if (type == int(HXModalDialogAnimationType::Grow)) {
        m_content->runActionFadeOut(0.2f, 0.3f, false, 0, false);
        node->runAction(eng::Sequence::create(
            eng::Spawn::create(eng::FadeOut::create(0.5f),
                               eng::EaseBackIn::create(eng::ScaleTo::create(0.5f, 0.5f))),
            eng::Hide::create()));
    } else if (type == int(HXModalDialogAnimationType::Bounce)) {
        m_content->runActionFadeOut(0.2f, 0.2f, false, 0, false);
        node->runAction(eng::Sequence::create(eng::ScaleTo::create(0.2f, sx * 1.3f, sy * 1.3f),
                                              eng::ScaleTo::create(0.2f, sx * 0.1f, sy * 0.1f),
                                              eng::Hide::create()));
    } else {
        node->setVisible(false);
    }
}

// ---- touches and keys
// ---------------------------------------------------------------------------------------------

bool HXModalDialog::touchBegan(eng::Touch* touch, eng::Event* event) {
    // Refusing the touch lets it travel on to whatever lies below a hidden or disabled dialog.
    if (!isVisible() || !isEnabled()) return false;
    // Inside the content: the content's touch, or, when the content does not take it, nobody's.
    if (m_content->containsTouchLocation(touch)) return true;
    return TQLayer::touchBegan(touch, event);
}

void HXModalDialog::doEventClick(eng::Node* node, TQTouchEvent* event) {
    eng::RefPtr<HXModalDialog> keep(this);
    if (m_onClickOutside) {
        NodeEventCallback callback = m_onClickOutside;
        callback(node, event);
    }
    // Runs after the callback. If that callback has already closed the dialog, the disabled
    // content makes a further close() do nothing.
    if (m_clickOutsideClose) invokeOrClose();
}

// The second tag is looked up only when the first is absent, so a 3103 button without a click
// handler leads straight to close(-1) even if a 3104 button has one.
void HXModalDialog::invokeOrClose() {
    eng::Node* content = m_content->nodeInstance();
    eng::Node* button = TQUtils::findChildByTag(content, kBackButtonTag);
    if (!button) button = TQUtils::findChildByTag(content, kCloseButtonTag);
    TQBase* kit = TQBase::convertToTQBase(button);
    if (!kit || !kit->getOnClick()) {
        close(-1);
        return;
    }
    // A button that has a handler but is disabled or hidden blocks the request altogether: neither
    // the click nor a close happens. Content can use this to refuse the back key for a while.
    if (!kit->isEnabled() || !TQUtils::isVisibleInParent(button)) return;
    // The handler may remove the button or close the dialog, so both the node and a copy of the
    // handler are held for the call. The handler must accept a null event, as no real touch is
    // behind it.
    eng::RefPtr<eng::Node> keep(button);
    NodeEventCallback handler = kit->getOnClick();
    handler(button, nullptr);
}

// m_backKey doubles as the on/off state, so repeating a call with the same value changes nothing
// and a second back key is never added.
void HXModalDialog::setKeyEscapeClose(bool close) {
    if (close && !m_backKey) {
        m_backKey = HXToolbar::createBackKey([this] { invokeOrClose(); });
        addChild(m_backKey, kBackKeyZOrder);
    } else if (!close && m_backKey) {
        m_backKey->removeFromParent();
        m_backKey = nullptr;
    }
}
