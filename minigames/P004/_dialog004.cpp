// _dialog004: the rows of the target dialog and their pictures.
#include "minigames/P004/_dialog004.h"

#include "kit/TQSprite.h"
#include "minigames/common/_DL.h"

// Finds the picture nodes of the dialog's rows and later swaps their pictures for those of the
// given targets. initSub() collects the nodes into m_rows and setFishImageAndNumber() fills them,
// so the second has no effect before the first has run.
const _dialog::Layout _dialog004::kLayout{"game/json/P004_dialog.json", "_dialog004", 1};
const MiniGame::NumberedNodes<TQSprite> _dialog004::kFishNodes{kLayout.file(), "fish", 3, 1, 4};
const MiniGame::NumberedNodes<TQSprite> _dialog004::kTensNodes{kLayout.file(), "n", 3, 1, 4, "_001"};
const MiniGame::NumberedNodes<TQSprite> _dialog004::kUnitsNodes{kLayout.file(), "n", 3, 1, 4, "_002"};
const MiniGame::NumberedFiles _dialog004::kFishImages{"game/P004/tankuang/fish_", ".png", 3, 1, 6,
                                                      TQAssetKind::Image};
const MiniGame::NumberedFiles _dialog004::kDigitImages{"game/P004/tankuang/", ".png", 3, 0, 9,
                                                       TQAssetKind::Image};

_dialog004* _dialog004::create(const _dialog::Layout& layout) {
    return eng::createInit<_dialog004>(layout);
}

bool _dialog004::initSub() {
    for (int i = kFishNodes.first(); i <= kFishNodes.last(); ++i)
        m_rows.push_back(
            {kFishNodes.in(m_layout, i), kTensNodes.in(m_layout, i), kUnitsNodes.in(m_layout, i)});
    return true;
}

void _dialog004::setFishImageAndNumber(const std::vector<P004::_targetNumber>& targets) {
    // A row may lack one of its nodes; the null is kept in the row and skipped here, so the other
    // pictures are still set.
    auto show = [](TQSprite* sprite, const std::string& file) {
        if (sprite) sprite->loadSpriteTexture(file, false, true);
    };
    // The shorter list decides: extra targets are ignored, and rows without a target keep the
    // pictures they had.
    for (size_t i = 0; i < targets.size() && i < m_rows.size(); ++i) {
        // Two digits are asked for, so both indexes below exist: 25 gives 5 and 2, and 7 gives 7
        // and 0.
        std::vector<int> digits = _DL::split_number(targets[i].needed, 2);  // units first
        show(m_rows[i].fish, kFishImages.path(targets[i].kind));
        show(m_rows[i].units, kDigitImages.path(digits[0]));
        show(m_rows[i].tens, kDigitImages.path(digits[1]));
    }
}
