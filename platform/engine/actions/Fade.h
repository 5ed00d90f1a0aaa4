// Opacity over time: FadeTo reaches a given opacity, FadeIn reaches 255 and FadeOut 0, each starting from the
// opacity the node has when the action starts (a half-faded node fades in from where it is).
#pragma once

#include <cstdint>

#include "platform/engine/actions/Action.h"

namespace eng {

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    FadeTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t to_ = 0;
    uint8_t from_ = 0;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

}  // namespace eng
