// The horizontal scroll layer: items left to right, scrolled by dragging sideways.
#pragma once

#include "kit/TQScrollLayer.h"

class TQHScrollLayer : public TQScrollLayer {
public:
    static TQHScrollLayer* create();

    bool isHScrollbox() const override { return true; }
    float getItemScrollPosition(int index) const override;
};
