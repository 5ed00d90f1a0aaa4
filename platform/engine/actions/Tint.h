// Colour over time: TintTo reaches a colour, TintBy adds signed amounts to each channel of the colour at
// start (kept in [0, 255]).
#pragma once

#include <cstdint>

#include "platform/engine/actions/Action.h"
#include "platform/engine/base/Math.h"

namespace eng {

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    bool init(float duration, const Color3B& color);
    TintTo* clone() const override;
    TintTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B to_;
    Color3B from_;
};

class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    bool init(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    int16_t delta_[3] = {0, 0, 0};
    Color3B from_;
};

}  // namespace eng
