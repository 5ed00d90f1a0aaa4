// TQHScrollLayer: creation and item positions.
#include "kit/TQHScrollLayer.h"

// Computes an item's scroll position by subtracting its start from the first page's x.
TQHScrollLayer* TQHScrollLayer::create() {
    return eng::createInit<TQHScrollLayer>();
}

float TQHScrollLayer::getItemScrollPosition(int index) const {
    return getFirstPagePosition().x - itemStart(index);
}
