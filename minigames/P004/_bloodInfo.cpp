// _bloodInfo: building the counter, rolling the digits and filling the icon with colour.
#include "minigames/P004/_bloodInfo.h"

#include <algorithm>

#include "kit/TQLayer.h"
#include "kit/TQLog.h"
#include "kit/TQSprite.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/render/TextureCache.h"

namespace {

// Rolls digit pictures through clipped cells and raises a clip rectangle over an icon, so that a
// count is seen growing towards its target. init() builds the number part first, because the icon
// is placed above the frame's height. An accepted addFish() rebuilds both digit columns from the
// count so far, starts the roll and the colour rise, and only then raises m_caught. Two per-frame
// schedules do the rest: checkPassing() moves the tens when a units 9 reaches the cell, and
// growColour() lifts the clip. numbersRolled() and colorCallBack() end the two halves
// independently.
constexpr const char* kCheckKey = "_bloodInfo.checkPassing";
constexpr const char* kColourKey = "_bloodInfo.growColour";
constexpr float kDigitGap = 2.5f;
constexpr float kIconGap = 5;

// The clip area hides the digits waiting above or below the cell. Opacity cascades so that hiding
// or fading the cell also hides or fades the digit sprites inside it.
TQLayer* clippedCell(eng::Size size) {
    TQLayer* cell = TQLayer::create();
    cell->setContentSize(size);
    cell->setClipArea({0, 0, size.width, size.height});
    cell->setClipEnabled(true);
    cell->setCascadeOpacityEnabled(true);
    return cell;
}

eng::Size pictureSize(const TQSprite* sprite) {
    return sprite ? sprite->getContentSize() : eng::Size{};
}

}  // namespace

const TQFile _bloodInfo::kFrame{"game/P004/ui/frame.png", TQAssetKind::Image};
const MiniGame::NumberedFiles _bloodInfo::kGreyFish{"game/P004/ui/fish", ".png", 3, 1, 6, TQAssetKind::Image};
const MiniGame::NumberedFiles _bloodInfo::kColourFish{"game/P004/ui/fish", "s.png", 3, 1, 6,
                                                      TQAssetKind::Image};
const MiniGame::NumberedFiles _bloodInfo::kDigits{"game/P004/ui/", ".png", 3, 0, 9, TQAssetKind::Image};
const MiniGame::NumberedFiles _bloodInfo::kBrightDigits{"game/P004/ui/",   "s.png", 3, 0, 9,
                                                        TQAssetKind::Image};

float _bloodInfo::_maxX = 0;
float _bloodInfo::_maxY = 0;

_bloodInfo* _bloodInfo::create(int kind, int needed) {
    return eng::createInit<_bloodInfo>(kind, needed);
}

bool _bloodInfo::init(int kind, int needed) {
    if (!eng::Layer::init()) return false;
    m_kind = kind;
    m_needed = needed;
    // initFish() reads the frame's height, so the frame has to exist by then. When the frame
    // picture is missing, the icon is still built at height zero, but init() reports failure.
    initNum(needed);
    initFish(kind);
    return m_frame != nullptr;
}

eng::Size _bloodInfo::imageSize(const std::string& file) {
    eng::Texture2D* texture = eng::TextureCache::getInstance().addImage(file);
    if (!texture) TQ_LOG("no picture %s", file.c_str());
    return texture ? texture->getContentSize() : eng::Size{};
}

std::string _bloodInfo::getNumberFile(int digit, bool highlighted) {
    return highlighted ? kBrightDigits.path(digit) : kDigits.path(digit);
}

// ---- building
// -----------------------------------------------------------------------------------------------------

void _bloodInfo::initNum(int) {
    m_frame = TQSprite::create(kFrame.path());
    if (!m_frame) {
        TQ_LOG("no counter frame %s", kFrame.path());
        return;
    }
    m_frame->setAnchorPoint({0.5f, 0});
    m_frame->setPosition(_maxX / 2, 0);
    addChild(m_frame);
    // The plain 0 sets the cell size for both columns, so the digit pictures are expected to share
    // its size.
    m_cell = imageSize(getNumberFile(0, false));
    eng::Size frame = m_frame->getContentSize();
    m_unitsCell = clippedCell(m_cell);
    // A lone units digit sits centred in the frame. checkPassing() later slides this cell right to
    // make room for the tens.
    m_unitsCell->setPosition(frame.width / 2 - m_cell.width / 2, (frame.height - m_cell.height) / 2);
    m_frame->addChild(m_unitsCell);
    m_tensCell = clippedCell(m_cell);
    // The right edge of the tens cell lies kDigitGap left of the frame's centre, and the units
    // cell ends kDigitGap right of it, which leaves 5 between the two digits.
    m_tensCell->setPosition(frame.width / 2 - kDigitGap - m_cell.width, (frame.height - m_cell.height) / 2);
    m_tensCell->setOpacity(0);
    m_frame->addChild(m_tensCell);
    rebuildColumn(m_units, m_unitsCell, {0}, 1);
    rebuildColumn(m_tens, m_tensCell, {0}, 10);
}

void _bloodInfo::initFish(int kind) {
    float frameHeight = pictureSize(m_frame).height;
    // The icon is centred by the shared _maxX and _maxY and not by its own size, so icons of
    // different sizes line up between counters. Both values have to be set before create().
    m_iconPosition = {_maxX / 2, frameHeight + kIconGap + _maxY / 2};
    m_greyFish = TQSprite::create(kGreyFish.path(kind));
    if (m_greyFish) {
        m_greyFish->setPosition(m_iconPosition);
        addChild(m_greyFish);
    } else {
        TQ_LOG("no grey fish %s", kGreyFish.path(kind).c_str());
    }
    m_iconSize = pictureSize(m_greyFish);
    // The clip layer covers the grey icon exactly, so the colour rises over it.
    m_clip = TQLayer::create();
    m_clip->setContentSize(m_iconSize);
    m_clip->setPosition(m_iconPosition - eng::Vec2(m_iconSize.width / 2, m_iconSize.height / 2));
    // Zero height hides the whole coloured picture at first; growColour() raises the height from
    // the bottom edge.
    m_clip->setClipArea({0, 0, m_iconSize.width, 0});
    m_clip->setClipEnabled(true);
    addChild(m_clip, 2);
    m_colourFish = TQSprite::create(kColourFish.path(kind));
    if (m_colourFish) {
        m_colourFish->setPosition(m_iconSize.width / 2, m_iconSize.height / 2);
        m_clip->addChild(m_colourFish);
    } else {
        TQ_LOG("no coloured fish %s", kColourFish.path(kind).c_str());
    }
    setContentSize({_maxX, _maxY + frameHeight + kIconGap});
}

// ---- adding fish
// --------------------------------------------------------------------------------------------------

void _bloodInfo::addFish(int n) {
    // Without a frame the digit cells were never created, so nothing below could run. A full
    // counter ignores further fish.
    if (m_full || !m_frame) return;
    // Surplus fish are dropped: with 10 needed and 8 caught, adding 5 counts as 2. Past the next
    // check n is positive, so m_needed is too, and addColor() can divide by it.
    n = std::min(n, m_needed - m_caught);
    if (n <= 0) return;
    // An addition still rolling is cut short: its steps would act on the columns rebuilt below.
    unschedule(kCheckKey);
    unschedule(kColourKey);
    m_pending = n;
    prepareUnit(n);
    prepareDigit(n);
    addNumberAction();
    addColor(n);
    // This comes after the calls above because prepareUnit(), prepareDigit() and addColor() all
    // take m_caught as the count before the addition.
    m_caught += n;
    m_full = m_caught >= m_needed;
}

// Lists every count from the present one to the new one, both included. With 3 caught and n = 2
// the column is 3, 4, 5, so its last digit waits two steps below the cell.
void _bloodInfo::prepareUnit(int n) {
    std::vector<int> counts;
    for (int i = 0; i <= n; ++i)
        counts.push_back(m_caught + i);
    rebuildColumn(m_units, m_unitsCell, counts, 1);
}

// Lists one entry for each ten touched. Going from 8 to 13 gives 0 and 10, and going from 8 to 23
// gives 0, 10 and 20: one step for each units 9 that is passed on the way.
void _bloodInfo::prepareDigit(int n) {
    std::vector<int> counts;
    for (int tens = m_caught / 10; tens <= (m_caught + n) / 10; ++tens)
        counts.push_back(tens * 10);
    rebuildColumn(m_tens, m_tensCell, counts, 10);
}

// Removal with cleanup also ends the sprites' running actions, so the numbersRolled() callback of
// an interrupted roll goes with them.
void _bloodInfo::clearColumn(std::vector<Digit>& column) {
    for (const Digit& digit : column)
        digit.sprite->removeFromParentAndCleanup(true);
    column.clear();
}

void _bloodInfo::rebuildColumn(std::vector<Digit>& column, TQLayer* cell, const std::vector<int>& counts,
                               int divisor) {
    clearColumn(column);
    for (int count : counts) {
        // The divisor picks the digit: 12 shows 2 with divisor 1 and 1 with divisor 10. The whole
        // count is stored beside the sprite, because checkPassing() has to tell 9 from 19.
        TQSprite* sprite = TQSprite::create(getNumberFile(count / divisor % 10, false));
        if (!sprite) continue;
        cell->addChild(sprite);
        column.push_back({sprite, count, false});
    }
    sortPosition();
}

// Puts the first digit at the centre of the cell and each next one 1.8 cell heights lower, which
// is fully outside the clip. Both columns are laid out on each call, including the one that was
// not rebuilt.
void _bloodInfo::sortPosition() {
    for (std::vector<Digit>* column : {&m_units, &m_tens}) {
        float y = m_cell.height / 2;
        for (const Digit& digit : *column) {
            digit.sprite->setPosition(m_cell.width / 2, y);
            y -= kDigitStep * m_cell.height;
        }
    }
}

void _bloodInfo::addNumberAction() {
    // The column holds one digit more than m_pending, so rising m_pending steps brings the last
    // digit exactly to the centre. For n = 2 that is 3.6 cell heights.
    eng::Vec2 rise(0, kDigitStep * m_cell.height * float(m_pending));
    for (size_t i = 0; i < m_units.size(); ++i) {
        eng::FiniteTimeAction* move = eng::MoveBy::create(kRollSeconds, rise);
        // Only the last digit carries the callback, so numbersRolled() runs once for a roll.
        if (i + 1 == m_units.size())
            move = eng::Sequence::create(move, eng::CallFunc::create([this] { numbersRolled(); }));
        m_units[i].sprite->runAction(move);
    }
    schedule([this](float dt) { checkPassing(dt); }, 0, kCheckKey);
}

void _bloodInfo::checkPassing(float) {
    // The last digit is left out: a 9 that stays in the cell has not rolled over yet. The next
    // addition starts its column with that 9 already centred, so the tens move on its first check.
    for (size_t i = 0; i + 1 < m_units.size(); ++i) {
        Digit& digit = m_units[i];
        // A 9 counts as arrived from 5 below the centre, since a frame may not land exactly on it.
        // The passed flag keeps later frames from starting the tens move again.
        if (digit.passed || digit.count % 10 != 9 || digit.sprite->getPositionY() < m_cell.height / 2 - 5)
            continue;
        digit.passed = true;
        for (const Digit& tens : m_tens)
            tens.sprite->runAction(eng::MoveBy::create(kRollSeconds, {0, kDigitStep * m_cell.height}));
        if (digit.count == 9) {
            float x = pictureSize(m_frame).width / 2 + kDigitGap;
            m_unitsCell->runAction(eng::MoveTo::create(0.2f, {x, m_unitsCell->getPositionY()}));
            m_tensCell->runAction(eng::FadeIn::create(0.4f));
        }
    }
}

void _bloodInfo::numbersRolled() {
    unschedule(kCheckKey);
    // Only a completed target is highlighted. The last entry of each column is the one left
    // standing in its cell.
    if (m_caught != m_needed) return;
    for (std::vector<Digit>* column : {&m_units, &m_tens}) {
        if (column->empty()) continue;
        const Digit& last = column->back();
        int digit = column == &m_units ? last.count % 10 : last.count / 10 % 10;
        last.sprite->loadSpriteTexture(getNumberFile(digit, true), false, true);
    }
}

// ---- colour
// -------------------------------------------------------------------------------------------------------

void _bloodInfo::addColor(int n) {
    // Starting from the height shown now, and not from the previous goal, keeps the colour from
    // jumping when a rise is cut short.
    m_revealFrom = m_revealedHeight;
    // With 8 needed, 2 caught, n = 2 and an icon 80 high, the goal is 4 / 8 * 80 = 40.
    m_revealTo = float(m_caught + n) / float(m_needed) * m_iconSize.height;
    m_revealProgress = 0;
    schedule([this](float dt) { growColour(dt); }, 0, kColourKey);
}

void _bloodInfo::growColour(float dt) {
    // Capping the progress makes the last step land exactly on m_revealTo, however long the frame
    // was.
    m_revealProgress = std::min(m_revealProgress + dt, kRollSeconds);
    m_revealedHeight = m_revealFrom + (m_revealTo - m_revealFrom) * m_revealProgress / kRollSeconds;
    m_clip->setClipArea({0, 0, m_iconSize.width, m_revealedHeight});
    if (m_revealProgress < kRollSeconds) return;
    unschedule(kColourKey);
    colorCallBack();
}

void _bloodInfo::colorCallBack() {
    if (!m_full) return;
    if (m_greyFish) {
        m_greyFish->removeFromParentAndCleanup(true);
        m_greyFish = nullptr;
    }
    // The pulse grows the picture to 1.2 times its size, which the clip would cut off at the
    // icon's edges.
    m_clip->setClipEnabled(false);
    if (!m_colourFish) return;
    auto pulse = [](float scale) { return eng::ScaleTo::create(0.1f, scale); };
    // One cycle takes 2.6 s: six scale steps of 0.1 s in three shrinking beats, with a second of
    // rest at each end.
    m_colourFish->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::DelayTime::create(1.0f), pulse(1.2f), pulse(1.0f), pulse(1.15f),
                              pulse(1.0f), pulse(1.1f), pulse(1.0f), eng::DelayTime::create(1.0f))));
}

eng::Vec2 _bloodInfo::getAddFishWV2() const {
    // The stored position is used because the grey sprite is gone once the counter is full.
    return convertToWorldSpace(m_iconPosition);
}
