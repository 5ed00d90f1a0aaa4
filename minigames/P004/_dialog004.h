// The target dialog of the fishing-net game: for each of the four targets, the fish's picture and the number
// needed as two digits (a number below 10 shows 0 as its tens digit), with a close button.
#pragma once

#include <vector>

#include "minigames/P004/P004.h"
#include "minigames/common/NumberedHandles.h"
#include "minigames/common/_dialog.h"

class TQSprite;

class _dialog004 : public _dialog {
public:
    static const _dialog::Layout kLayout;  // "game/json/P004_dialog.json", with its close button
    static const MiniGame::NumberedNodes<TQSprite> kFishNodes;   // "fish001" ... "fish004"
    static const MiniGame::NumberedNodes<TQSprite> kTensNodes;   // "n001_001" ... "n004_001"
    static const MiniGame::NumberedNodes<TQSprite> kUnitsNodes;  // "n001_002" ... "n004_002"
    static const MiniGame::NumberedFiles kFishImages;            // "game/P004/tankuang/fish_001.png" ...
    static const MiniGame::NumberedFiles kDigitImages;           // "game/P004/tankuang/000.png" ...

    struct Row {
        TQSprite* fish;
        TQSprite* tens;
        TQSprite* units;
    };

    static _dialog004* create(const _dialog::Layout& layout);

    bool initSub() override;
    void setFishImageAndNumber(const std::vector<P004::_targetNumber>& targets);

    const std::vector<Row>& getRows() const { return m_rows; }

private:
    std::vector<Row> m_rows;
};
