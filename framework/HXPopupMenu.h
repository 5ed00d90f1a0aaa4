// A toolbar whose main button folds out a row and a column of buttons.
//
// The row grows away from the nearer side edge of the window and the column away from the nearer top or
// bottom edge, each step being the main button's scaled size plus the button space, so the menu always opens
// into the window. Closed, the buttons sit hidden under the main button, except fixed ones, which stay in
// view at their place in the fixed list. The main button shows its "_opened" picture while the menu is open.
//
// Opening or closing "with notice" tells the click callback that the main button was pressed (the music
// switch and the user callback), without toggling the menu again. With auto-close on, any touch anywhere
// closes an open menu and goes on to whatever is under it; a touch on the main button is left to the main
// button, which toggles the menu itself. The back key presses the menu's back button even while the menu is
// folded away.
#pragma once

#include <vector>

#include "framework/HXToolbar.h"
#include "platform/engine/base/Math.h"

class HXPopupMenu : public HXToolbar {
public:
    static constexpr int kDefaultMainButtonTag = 3101;
    // The tag of the fold-out move on each button.
    static constexpr int kMoveActionTag = 9681;
    static constexpr float kMoveSeconds = 0.2f;

    static HXPopupMenu* create(ClickCallback callback);
    HXPopupMenu();

    void onMenuButtonClick(eng::Node* node, TQTouchEvent* event) override;
    bool init(ClickCallback callback) override;
    void onEnter() override;
    bool touchBegan(eng::Touch* touch, eng::Event* event) override;

    TQButton* setMainButton(const std::string& image, float x, float y, int tag, float scale = 1,
                            const std::string& suffix = "", const std::string& extra = "", int zOrder = 0,
                            int touchPriority = 0);
    TQButton* addHorizontalButton(const std::string& image, int tag, float scale = 1,
                                  const std::string& suffix = "", const std::string& extra = "",
                                  int touchPriority = 0);
    TQButton* addVerticalButton(const std::string& image, int tag, float scale = 1,
                                const std::string& suffix = "", const std::string& extra = "",
                                int touchPriority = 0);
    TQButton* addFixedHorizontalButton(const std::string& image, int tag, float scale = 1,
                                       const std::string& suffix = "", const std::string& extra = "",
                                       int touchPriority = 0);
    TQButton* addFixedVerticalButton(const std::string& image, int tag, float scale = 1,
                                     const std::string& suffix = "", const std::string& extra = "",
                                     int touchPriority = 0);

    void openMenu(bool notify);
    void closeMenu(bool notify, bool immediate);
    void toggleMenu(bool notify);
    bool isOpened() const { return m_opened; }

    int getMainButtonTag() const { return m_mainTag; }
    void setMainButtonTag(int tag);
    void setHorizontalButtonTags(const std::vector<int>& tags);
    void setVerticalButtonTags(const std::vector<int>& tags);
    const std::vector<int>& getHorizontalButtonTags() const { return m_horizontalTags; }
    const std::vector<int>& getVerticalButtonTags() const { return m_verticalTags; }
    // Removes the button (after the menu has folded, when it is open) and forgets its tag.
    void removeItem(int tag);
    int getHorizontalButtonCount() const { return int(m_horizontalTags.size()); }
    int getVerticalButtonCount() const { return int(m_verticalTags.size()); }
    int getButtonSpace() const { return m_buttonSpace; }
    void setButtonSpace(int space) { m_buttonSpace = space; }
    void setAutoCloseMenu(bool autoClose) { m_autoClose = autoClose; }
    bool isAutoCloseMenu() const { return m_autoClose; }
    // The position of `tag` in `tags`, -1 when absent.
    static int getTagIndex(const std::vector<int>& tags, int tag);

private:
    // The steps of the row and the column, pointing into the window from the main button.
    eng::Vec2 rowStep(TQButton* main) const;
    eng::Vec2 columnStep(TQButton* main) const;
    void openList(TQButton* main, const std::vector<int>& tags, eng::Vec2 step);
    void closeList(TQButton* main, const std::vector<int>& tags, const std::vector<int>& fixedTags,
                   eng::Vec2 step, bool immediate);
    void closeRow(bool immediate);
    void closeColumn(bool immediate);
    void refreshMainButton();
    // The click callback hears of the main button, without the menu toggling again.
    void notifyMainButton();
    TQButton* addListButton(std::vector<int>& tags, const std::string& image, int tag, float scale,
                            const std::string& suffix, const std::string& extra, int touchPriority);

    int m_mainTag = kDefaultMainButtonTag;
    eng::Size m_mainSize;
    std::vector<int> m_horizontalTags, m_verticalTags;
    std::vector<int> m_fixedHorizontalTags, m_fixedVerticalTags;
    bool m_opened = false;
    int m_buttonSpace = 10;
    bool m_autoClose = false;
};
