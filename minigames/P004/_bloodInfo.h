// The counter of one target kind of the fishing-net game: a frame with a rolling two-digit count under an
// icon of the fish that fills with colour from the bottom as fish arrive.
//
// An addition rolls the units column up to the new count over 1.2 s; a units digit 9 rolling through the cell
// rolls the tens column too, and the first time the count passes from 9 to 10 the units slide right and the
// tens digit fades in beside them. The icon's colour rises with the count over the same 1.2 s. A full counter
// shows its count highlighted and its coloured fish pulsing. An addition that arrives while the previous one
// still rolls starts from the count already reached and ends in the same state.
#pragma once

#include <string>
#include <vector>

#include "minigames/common/NumberedHandles.h"
#include "platform/engine/scene/Scene.h"

class TQLayer;
class TQSprite;

class _bloodInfo : public eng::Layer {
public:
    static const TQFile kFrame;
    static const MiniGame::NumberedFiles kGreyFish;      // "game/P004/ui/fish001.png" ...
    static const MiniGame::NumberedFiles kColourFish;    // "game/P004/ui/fish001s.png" ...
    static const MiniGame::NumberedFiles kDigits;        // "game/P004/ui/000.png" ...
    static const MiniGame::NumberedFiles kBrightDigits;  // "game/P004/ui/000s.png" ...
    static constexpr float kRollSeconds = 1.2f;
    static constexpr float kDigitStep = 1.8f;  // digit heights between two digits of a column

    // The largest width and height of the grey icons of the targets, set by the scene before the counters are
    // made, so that the four counters line up.
    static float _maxX;
    static float _maxY;

    struct Digit {
        TQSprite* sprite;  // a child of its cell
        int count;
        bool passed;
    };

    static _bloodInfo* create(int kind, int needed);
    // A picture's size, zero (logged) when it cannot be loaded.
    static eng::Size imageSize(const std::string& file);

    virtual bool init(int kind, int needed);
    virtual void initNum(int needed);
    virtual void initFish(int kind);
    virtual std::string getNumberFile(int digit, bool highlighted);
    virtual void addFish(int n);
    virtual void prepareUnit(int n);
    virtual void prepareDigit(int n);
    virtual void addNumberAction();
    virtual void sortPosition();
    virtual void addColor(int n);
    virtual void colorCallBack();

    // The grey icon's centre in world space, where caught fish fly to.
    eng::Vec2 getAddFishWV2() const;

    int getCaught() const { return m_caught; }
    int getNeeded() const { return m_needed; }
    int getKind() const { return m_kind; }
    bool isFull() const { return m_full; }
    const std::vector<Digit>& getUnits() const { return m_units; }
    const std::vector<Digit>& getTens() const { return m_tens; }
    TQLayer* getUnitsCell() const { return m_unitsCell; }
    TQLayer* getTensCell() const { return m_tensCell; }
    TQSprite* getFrame() const { return m_frame; }
    TQSprite* getGreyFish() const { return m_greyFish; }
    TQSprite* getColourFish() const { return m_colourFish; }
    float getRevealedHeight() const { return m_revealedHeight; }

private:
    // Rebuilds a column in its cell with one digit per count, the first in the cell and the others below it.
    void rebuildColumn(std::vector<Digit>& column, TQLayer* cell, const std::vector<int>& counts,
                       int divisor);
    void clearColumn(std::vector<Digit>& column);
    void checkPassing(float dt);
    void numbersRolled();
    void growColour(float dt);

    int m_caught = 0;
    int m_needed = 0;
    int m_kind = 1;
    std::vector<Digit> m_units, m_tens;
    eng::Size m_cell;
    TQSprite* m_frame = nullptr;     // a child
    TQLayer* m_unitsCell = nullptr;  // children of the frame
    TQLayer* m_tensCell = nullptr;
    TQSprite* m_greyFish = nullptr;  // a child until the counter is full
    TQLayer* m_clip = nullptr;       // a child, holding the coloured fish
    TQSprite* m_colourFish = nullptr;
    eng::Vec2 m_iconPosition;
    eng::Size m_iconSize;
    float m_revealedHeight = 0;
    float m_revealFrom = 0;
    float m_revealTo = 0;
    float m_revealProgress = 0;  // seconds of the current reveal, 0 to 1.2
    int m_pending = 0;
    bool m_full = false;
};
