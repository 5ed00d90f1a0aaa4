// HXPopupMenu: folding the row and the column of buttons out of the main button and back.
#include "framework/HXPopupMenu.h"

#include <algorithm>
#include <limits>

#include "kit/TQButton.h"
#include "kit/TQLog.h"
#include "kit/TQUtils.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Director.h"

namespace {

// Ahead of every other touch listener, so that auto-close sees each touch first.
constexpr int kFirstTouchPriority = std::numeric_limits<int>::min();
constexpr float kRemoveDelay = 0.5f;
constexpr const char* kOpenedSuffix = "_";
constexpr const char* kOpenedExtra = "opened";

// Opening and closing share one action tag, so a new move replaces the one in progress and starts
// from where the button is now. Actions without that tag, such as the delayed removal in
// removeItem(), keep running.
void runMove(eng::Node* button, eng::FiniteTimeAction* action) {
    button->stopActionByTag(HXPopupMenu::kMoveActionTag);
    action->setTag(HXPopupMenu::kMoveActionTag);
    button->runAction(action);
}

}  // namespace

HXPopupMenu* HXPopupMenu::create(ClickCallback callback) {
    return eng::createInit<HXPopupMenu>(std::move(callback));
}

HXPopupMenu::HXPopupMenu() {
    m_invisibleBackKey = true;
}

bool HXPopupMenu::init(ClickCallback callback) {
    if (!HXToolbar::init(std::move(callback))) return false;
    setTouchPriority(kFirstTouchPriority);
    setClickAble(true);
    noClickMoveEffect();
    // The menu's touch area is the whole window, so it must leave touches for the buttons and the
    // scene beneath it.
    setTouchSwallowsTouches(false);
    eng::Size win = eng::Director::getInstance().getWinSize();
    setCustomizeTouchRect({0, 0, win.width, win.height}, false);
    return true;
}

// Used purely as an observer: every path returns false, so the touch is never claimed and goes on
// to its real target even when it folds the menu.
bool HXPopupMenu::touchBegan(eng::Touch* touch, eng::Event*) {
    if (!m_autoClose || !m_opened) return false;
    TQButton* main = getButtonByTag(m_mainTag);
    // A touch on a usable main button is left to its click, which toggles the menu. Folding here
    // as well would make that click open it again.
    if (main && main->isEnabled() && TQUtils::isVisibleInParent(main) && main->containsTouchLocation(touch)) {
        return false;
    }
    closeMenu(true, false);
    return false;
}

void HXPopupMenu::onEnter() {
    HXToolbar::onEnter();
    // The immediate form runs even when the menu is already closed, which is what first lays out
    // buttons that were added at (0, 0).
    closeMenu(false, true);
}

// ---- buttons
// ------------------------------------------------------------------------------------------------------

TQButton* HXPopupMenu::setMainButton(const std::string& image, float x, float y, int tag, float scale,
                                     const std::string& suffix, const std::string& extra, int zOrder,
                                     int touchPriority) {
    m_mainTag = tag;
    TQButton* button = addButton(image, x, y, tag, scale, suffix, extra, zOrder, touchPriority);
    // The scaled size of the main button sets the spacing of both lists. When the button cannot be
    // created, the earlier size stays, although the tag has already changed.
    if (button) m_mainSize = button->getContentSize() * scale;
    return button;
}

TQButton* HXPopupMenu::addListButton(std::vector<int>& tags, const std::string& image, int tag, float scale,
                                     const std::string& suffix, const std::string& extra, int touchPriority) {
    // The order of calls is the order along the row or column. The tag is recorded even if no
    // button results, and its slot then stays empty when the menu opens.
    tags.push_back(tag);
    return addButton(image, 0, 0, tag, scale, suffix, extra, 0, touchPriority);
}

TQButton* HXPopupMenu::addHorizontalButton(const std::string& image, int tag, float scale,
                                           const std::string& suffix, const std::string& extra,
                                           int touchPriority) {
    return addListButton(m_horizontalTags, image, tag, scale, suffix, extra, touchPriority);
}

TQButton* HXPopupMenu::addVerticalButton(const std::string& image, int tag, float scale,
                                         const std::string& suffix, const std::string& extra,
                                         int touchPriority) {
    return addListButton(m_verticalTags, image, tag, scale, suffix, extra, touchPriority);
}

TQButton* HXPopupMenu::addFixedHorizontalButton(const std::string& image, int tag, float scale,
                                                const std::string& suffix, const std::string& extra,
                                                int touchPriority) {
    // A fixed button is listed twice: its place in the full list decides where it goes when open,
    // its place in the fixed list where it rests when closed. With row tags 5, 6, 7 and only 7
    // fixed, button 7 sits three steps out when open and one step out when closed.
    m_fixedHorizontalTags.push_back(tag);
    return addHorizontalButton(image, tag, scale, suffix, extra, touchPriority);
}

TQButton* HXPopupMenu::addFixedVerticalButton(const std::string& image, int tag, float scale,
                                              const std::string& suffix, const std::string& extra,
                                              int touchPriority) {
    m_fixedVerticalTags.push_back(tag);
    return addVerticalButton(image, tag, scale, suffix, extra, touchPriority);
}

void HXPopupMenu::onMenuButtonClick(eng::Node* node, TQTouchEvent* event) {
    // A click handler may release the menu, and the base class is still working with it at that
    // point.
    eng::RefPtr<HXPopupMenu> keep(this);
    // Toggles before the base class handles the click, so the handler already sees the new open
    // state. It passes false because that base call is itself the notification; true would report
    // the click twice.
    if (node && node->getTag() == m_mainTag) toggleMenu(false);
    HXToolbar::onMenuButtonClick(node, event);
}

void HXPopupMenu::notifyMainButton() {
    // Calls the base version explicitly. Going through this class's override would toggle the menu
    // again.
    HXToolbar::onMenuButtonClick(getButtonByTag(m_mainTag), nullptr);
}

// ---- opening and closing
// ----------------------------------------------------------------------------------------

eng::Vec2 HXPopupMenu::rowStep(TQButton* main) const {
    float dx = float(m_buttonSpace) + m_mainSize.width;
    float middle = eng::Director::getInstance().getWinSize().width / 2;
    return {main->getPositionWorld().x > middle ? -dx : dx, 0};
}

eng::Vec2 HXPopupMenu::columnStep(TQButton* main) const {
    float dy = float(m_buttonSpace) + m_mainSize.height;
    float middle = eng::Director::getInstance().getWinSize().height / 2;
    return {0, main->getPositionWorld().y > middle ? -dy : dy};
}

void HXPopupMenu::openMenu(bool notify) {
    if (m_opened) return;
    TQButton* main = getButtonByTag(m_mainTag);
    if (!main) {
        TQ_LOG("no main button %d to open from", m_mainTag);
        return;
    }
    // Set only once a main button is found, so a failed open leaves the menu closed and a later
    // call can try again.
    m_opened = true;
    openList(main, m_horizontalTags, rowStep(main));
    openList(main, m_verticalTags, columnStep(main));
    refreshMainButton();
    if (notify) notifyMainButton();
}

void HXPopupMenu::openList(TQButton* main, const std::vector<int>& tags, eng::Vec2 step) {
    eng::Vec2 position = main->getPosition();
    for (int tag : tags) {
        // Advances before the lookup, so the first button lands one step from the main button and
        // a missing one leaves a gap instead of shifting those after it.
        position = position + step;
        TQButton* button = getButtonByTag(tag);
        if (!button) continue;
        runMove(button,
                eng::Sequence::create(eng::Show::create(),
                                      eng::EaseBackOut::create(eng::MoveTo::create(kMoveSeconds, position))));
    }
}

void HXPopupMenu::closeMenu(bool notify, bool immediate) {
    // An animated close of a closed menu does nothing and sends no notification. An immediate one
    // always goes through, since it also serves to lay the buttons out.
    if (!m_opened && !immediate) return;
    m_opened = false;
    closeRow(immediate);
    closeColumn(immediate);
    refreshMainButton();
    if (notify) notifyMainButton();
}

void HXPopupMenu::toggleMenu(bool notify) {
    if (m_opened) {
        closeMenu(notify, false);
    } else {
        openMenu(notify);
    }
}

void HXPopupMenu::closeRow(bool immediate) {
    if (TQButton* main = getButtonByTag(m_mainTag)) {
        closeList(main, m_horizontalTags, m_fixedHorizontalTags, rowStep(main), immediate);
    }
}

void HXPopupMenu::closeColumn(bool immediate) {
    if (TQButton* main = getButtonByTag(m_mainTag)) {
        closeList(main, m_verticalTags, m_fixedVerticalTags, columnStep(main), immediate);
    }
}

void HXPopupMenu::closeList(TQButton* main, const std::vector<int>& tags, const std::vector<int>& fixedTags,
                            eng::Vec2 step, bool immediate) {
    eng::Vec2 home = main->getPosition();
    for (size_t i = 0; i < tags.size(); ++i) {
        TQButton* button = getButtonByTag(tags[i]);
        if (!button) continue;
        // Place 0 means folded behind the main button and hidden; fixed buttons get 1, 2 and so
        // on. A tag that is not fixed has index -1, which gives 0. With a step of 90, the second
        // fixed button rests 180 from the main button.
        int place = getTagIndex(fixedTags, tags[i]) + 1;
        eng::Vec2 target = home + step * float(place);
        if (immediate) {
            // A fold-out still under way would carry the button out again.
            button->stopActionByTag(kMoveActionTag);
            button->setPosition(target);
            if (place == 0) button->setVisible(false);
            // Stacks the buttons beneath the main one, earlier above later: with the main button
            // at order 10 they get 9, 8, 7. Only an immediate close sets this, so layout has to
            // pass through one before the first animation.
            button->setLocalZOrder(main->getLocalZOrder() - 1 - int(i));
        } else if (place == 0) {
            // Hiding comes last in the sequence so the button stays visible while it slides home.
            // openList() begins with Show to undo it.
            runMove(button,
                    eng::Sequence::create(eng::MoveTo::create(kMoveSeconds, target), eng::Hide::create()));
        } else {
            runMove(button, eng::MoveTo::create(kMoveSeconds, target));
        }
    }
}

// The main button's picture follows m_opened, so callers must update that flag first.
void HXPopupMenu::refreshMainButton() {
    TQButton* main = getButtonByTag(m_mainTag);
    if (!main) return;
    if (m_opened) {
        main->loadSpriteTextureAddSuffix(kOpenedSuffix, kOpenedExtra, false);
    } else {
        main->loadSpriteTextureRemoveSuffix(kOpenedSuffix, false);
    }
}

// ---- lists
// --------------------------------------------------------------------------------------------------------

void HXPopupMenu::setMainButtonTag(int tag) {
    m_mainTag = tag;
    // The spacing has to be measured again before the two closes below, because both derive their
    // steps from m_mainSize.
    if (TQButton* main = getButtonByTag(tag)) m_mainSize = main->getContentSize() * main->getScaleX();
    closeRow(true);
    closeColumn(true);
}

void HXPopupMenu::setHorizontalButtonTags(const std::vector<int>& tags) {
    m_horizontalTags = tags;
    // Places the buttons of the new list at once, without animation or notification. Buttons that
    // were only in the old list are not moved.
    closeRow(true);
}

void HXPopupMenu::setVerticalButtonTags(const std::vector<int>& tags) {
    m_verticalTags = tags;
    closeColumn(true);
}

void HXPopupMenu::removeItem(int tag) {
    if (TQButton* button = getButtonByTag(tag)) {
        if (m_opened) {
            // Folds while the tag is still listed, so the button being removed slides home with
            // the others before its delayed removal. Erasing the tag first would leave it standing
            // in its open position.
            closeMenu(true, false);
            button->runAction(
                eng::Sequence::create(eng::DelayTime::create(kRemoveDelay), eng::RemoveSelf::create(true)));
        } else {
            button->removeFromParent();
        }
    }
    for (std::vector<int>* tags :
         {&m_horizontalTags, &m_verticalTags, &m_fixedHorizontalTags, &m_fixedVerticalTags}) {
        // Drops every occurrence, including duplicates, and works even when no button has the tag.
        // Later entries move up one index, so the next layout closes the gap.
        std::erase(*tags, tag);
    }
}

// Returns the first match, so a tag listed twice keeps its earlier position. The -1 for an absent
// tag is relied on by closeList(), which adds one to it.
int HXPopupMenu::getTagIndex(const std::vector<int>& tags, int tag) {
    auto it = std::find(tags.begin(), tags.end(), tag);
    return it == tags.end() ? -1 : int(it - tags.begin());
}
