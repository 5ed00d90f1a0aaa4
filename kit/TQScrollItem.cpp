// TQScrollItem: creation and the hold on the content node.
#include "kit/TQScrollItem.h"

#include "kit/TQBase.h"
#include "kit/TQLog.h"

// Builds a list entry around a kit object: create hands its arguments to init, which refuses a
// base without a content node before it sets any field.
TQScrollItem* TQScrollItem::create(TQBase* base, float width, float height) {
    return eng::createInit<TQScrollItem>(base, width, height);
}

bool TQScrollItem::init(TQBase* base, float width, float height) {
    if (!base || !base->nodeInstance()) {
        TQ_LOG("no content node");
        return false;
    }
    base_ = base;
    node_ = base->nodeInstance();
    width_ = width;
    height_ = height;
    return true;
}
