// A test fixture for the scroll layers: a headless harness in 1 ms frames (so a swipe's duration is exact),
// lists built from kit items at given boxes, and swipes and drags through the real touch dispatcher.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/TQHScrollLayer.h"
#include "kit/TQUtils.h"
#include "kit/TQVScrollLayer.h"
#include "platform/engine/scene/Scene.h"
#include "tests/kit/TouchNode.h"
#include "tests/support/Harness.h"

namespace mivel::test {

class ScrollFixture : public ::testing::Test {
protected:
    void SetUp() override { harness = std::make_unique<Harness>(eng::HeadlessOptions{.frameStep = 0.001}); }
    void TearDown() override { harness.reset(); }

    // Boxes of `count` items `length` long along the list with `gap` between them, from the start of the
    // layer's space (left for horizontal lists, the top of `window` for vertical ones), `depth` across.
    static std::vector<eng::Rect> row(int count, float length, float gap, float depth = 100) {
        std::vector<eng::Rect> boxes;
        for (int i = 0; i < count; ++i)
            boxes.push_back({float(i) * (length + gap), 0, length, depth});
        return boxes;
    }
    static std::vector<eng::Rect> column(int count, float length, float gap, float windowHeight,
                                         float depth = 100) {
        std::vector<eng::Rect> boxes;
        for (int i = 0; i < count; ++i) {
            boxes.push_back({0, windowHeight - length - float(i) * (length + gap), depth, length});
        }
        return boxes;
    }

    // Fills `layer` (placed at the window's origin, sized to it) with kit items at `boxes`, arranges it and
    // puts it in the running scene.
    template <class Layer>
    Layer* build(Layer* layer, eng::Rect window, const std::vector<eng::Rect>& boxes) {
        layer->setPosition(window.origin);
        layer->setContentSize(window.size);
        for (size_t i = 0; i < boxes.size(); ++i) {
            layer->addChild(TouchNode::create("item" + std::to_string(i), boxes[i]));
        }
        layer->initWithSubNodes(false);
        harness->scene()->addChild(layer);
        return layer;
    }
    TQHScrollLayer* hlist(const std::vector<eng::Rect>& boxes, eng::Size window = {300, 100}) {
        return build(TQHScrollLayer::create(), {kOrigin, window}, boxes);
    }
    TQVScrollLayer* vlist(const std::vector<eng::Rect>& boxes, eng::Size window = {100, 300}) {
        return build(TQVScrollLayer::create(), {kOrigin, window}, boxes);
    }

    // Finger down at `from`, moved by `by` in even 1 ms steps, lifted exactly `ms` (at least 2) milliseconds
    // after it touched.
    void swipe(eng::Vec2 from, eng::Vec2 by, int ms) {
        harness->host().touchBegan(0, from);
        harness->step();
        int moves = ms - 1;
        for (int i = 1; i <= moves; ++i) {
            harness->host().touchMoved(0, from + by * (float(i) / float(moves)));
            harness->step();
        }
        harness->host().touchEnded(0, from + by);
        harness->step();
    }
    // A slow drag (well past any fling) from the middle of the window.
    void slowDrag(eng::Vec2 by) { harness->drag(kWindowMiddle, kWindowMiddle + by, 0.5); }

    static constexpr eng::Vec2 kOrigin{100, 100};
    // Inside every window the fixture builds.
    static constexpr eng::Vec2 kWindowMiddle{150, 150};

    std::unique_ptr<Harness> harness;
};

}  // namespace mivel::test
