// The vertical scroll layer: items top to bottom, scrolled by dragging up and down.
#pragma once

#include "kit/TQScrollLayer.h"

class TQVScrollLayer : public TQScrollLayer {
public:
    TQVScrollLayer();
    static TQVScrollLayer* create();

    bool isHScrollbox() const override { return false; }
    float getItemScrollPosition(int index) const override;
};
