// TQVScrollLayer: creation, the vertical axis and item positions.
#include "kit/TQVScrollLayer.h"

TQVScrollLayer::TQVScrollLayer() {
    setHorizontalMove(false);
    setVerticalMove(true);
}

TQVScrollLayer* TQVScrollLayer::create() {
    return eng::createInit<TQVScrollLayer>();
}

float TQVScrollLayer::getItemScrollPosition(int index) const {
    return getFirstPagePosition().y + itemStart(index);
}
