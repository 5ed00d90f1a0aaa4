/*
 * Computes random draws, digit strings and node placements from the arguments and the nodes passed
 * in, keeping no state of its own between calls. The range helpers end in drawBetween, which
 * excludes the larger bound, so a container's size can be passed directly to draw an index. Node
 * positions are given in the parent's space, so the conversions between nodes go through world
 * space, and a node without a parent is treated as lying in world space already. Functions that
 * take a node out of its tree hold a reference to it meanwhile.
 */
#include "minigames/common/_DL.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "kit/TQBase.h"
#include "kit/TQSprite.h"
#include "kit/TQUtils.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Node.h"

namespace {

// Uniform in [lo, hi) for lo < hi, in a wide type so that the span of two extreme ints cannot overflow.
int drawBetween(int a, int b) {
    // Equal bounds take no number from the generator, which matters to the draws that follow.
    if (a == b) return a;
    // The bounds may come in either order: (5, 2) and (2, 5) both give 2, 3 or 4.
    long lo = std::min(a, b), hi = std::max(a, b);
    return int(lo + TQUtils::randomInt(hi - lo));
}

// The shuffle only consumes numbers (a shuffled bag has the same odds as an unshuffled one), but later draws
// depend on how many it takes.
int bagExchanges(int m) {
    if (m <= 10) return 10;
    return m <= 100 ? 100 : 200;
}

eng::Vec2 parentToWorld(const eng::Node* node, const eng::Vec2& p) {
    const eng::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(p) : p;
}

}  // namespace

// ---- random choices
// -------------------------------------------------------------------------------------------------

int _DL::random_range_0_to(int a, int b) {
    // Both bounds are raised before the draw, so (-3, 4) gives 0 to 3, while (-3, -1) becomes (0,
    // 0) and gives 0 without a draw.
    return drawBetween(std::max(a, 0), std::max(b, 0));
}

int _DL::random_range_int(int a, int b) {
    return drawBetween(a, b);
}

bool _DL::random_probability(int n, int m) {
    // This test comes first so that m of 0 or less answers false, even where n >= m would hold.
    if (n < 1 || m < 1) return false;
    if (n >= m) return true;
    std::vector<int> bag(size_t(m), 0);
    std::fill_n(bag.begin(), n, 1);
    // Only exchanges of two different positions count; an equal pair has used its two numbers and
    // is drawn again. The loop can end because the checks above leave 1 <= n < m, so the bag has
    // at least two places.
    for (int done = 0, wanted = bagExchanges(m); done < wanted;) {
        int i = random_range_0_to(0, m);
        int j = random_range_0_to(0, m);
        if (i == j) continue;
        std::swap(bag[size_t(i)], bag[size_t(j)]);
        ++done;
    }
    // One more draw picks the place to look at, so the odds are n in m wherever the shuffle left
    // the ones.
    return bag[size_t(TQUtils::randomInt(m))] == 1;
}

int _DL::random_sign_A_to_B(int a, int b) {
    // |INT_MIN| is not an int; the nearest magnitude is.
    auto magnitude = [](int v) {
        return v == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : std::abs(v);
    };
    // The larger magnitude is excluded: (3, -6) gives 3, 4 or 5 before the sign.
    int value = random_range_0_to(magnitude(a), magnitude(b));
    // The sign is costly in numbers: a bag of two makes 10 exchanges of at least two draws each,
    // plus the final pick, so at least 21. Replacing it with a single draw would shift all later
    // random results.
    return random_probability(1, 2) ? -value : value;
}

// ---- numbers
// --------------------------------------------------------------------------------------------------------

std::string _DL::num_to_string(int value, int width) {
    // Only this form keeps a minus sign. The padded form works on the digits of the magnitude, so
    // -7 with width 3 is "007".
    if (width == -1) return std::to_string(value);
    std::string digits;
    // The digits arrive lowest first, so putting each in front restores the reading order: 3, 2, 1
    // becomes "123".
    for (int d : split_number(value, -1))
        digits.insert(digits.begin(), char('0' + d));
    // Widths below -1 count as 0, and width 0 gives an empty string.
    size_t w = size_t(std::max(width, 0));
    if (digits.size() > w) return digits.substr(digits.size() - w);
    return std::string(w - digits.size(), '0') + digits;
}

// ---- coordinates and sides
// ------------------------------------------------------------------------------------------

eng::Vec2 _DL::node_half_size_vec(const eng::Node* node) {
    const eng::Size& size = node->getContentSize();
    return {size.width / 2, size.height / 2};
}

eng::Vec2 _DL::node_world_vec(const eng::Node* node) {
    return parentToWorld(node, node->getPosition());
}

eng::Vec2 _DL::world_to_node(const eng::Node* node, const eng::Vec2& p, bool self) {
    // With self the node's own position, scale and rotation take part in the conversion; without
    // it only the parent's space counts, which is the space setPosition works in.
    if (self) return node->convertToNodeSpace(p);
    const eng::Node* parent = node->getParent();
    return parent ? parent->convertToNodeSpace(p) : p;
}

eng::Vec2 _DL::node_to_node(const eng::Node* a, const eng::Node* b, const eng::Vec2& p, bool aSelf,
                            bool bSelf) {
    // The two flags are independent: aSelf chooses the space p is read in, bSelf the space of the
    // answer.
    eng::Vec2 world = aSelf ? a->convertToWorldSpace(p) : parentToWorld(a, p);
    return world_to_node(b, world, bSelf);
}

float _DL::node_side(const eng::Node* node, _nodeSide::eSide side) {
    const eng::Vec2& p = node->getPosition();
    const eng::Vec2& anchor = node->getAnchorPoint();
    const eng::Size& size = node->getContentSize();
    // The anchor is a fraction of the size: at x 100, with width 40 and anchor 0.25, the left side
    // is 90, the right side 130 and the centre 110.
    float left = p.x - size.width * anchor.x;
    float bottom = p.y - size.height * anchor.y;
    switch (side) {
        case _nodeSide::left:
            return left;
        case _nodeSide::right:
            return left + size.width;
        case _nodeSide::top:
            return bottom + size.height;
        case _nodeSide::bottom:
            return bottom;
        case _nodeSide::horizontalCentre:
            return left + size.width / 2;
        case _nodeSide::verticalCentre:
            return bottom + size.height / 2;
    }
    return left;
}

// All four corners are measured because the farthest one depends on where the box lies. For a box
// from (-30, 0) to (10, 40) it is the top left, at distance 50.
float _DL::node_side_most_length(const eng::Node* node) {
    float most = 0;
    for (_nodeSide::eSide x : {_nodeSide::left, _nodeSide::right}) {
        for (_nodeSide::eSide y : {_nodeSide::top, _nodeSide::bottom})
            most = std::max(most, eng::Vec2(node_side(node, x), node_side(node, y)).length());
    }
    return most;
}

float _DL::in_screen(eng::Node* node, _nodeSide::eSide side, bool apply) {
    eng::Director& director = eng::Director::getInstance();
    // The origin is converted to the parent's space, where node_side measures. The visible size is
    // added as it is, so the parent is taken to have scale 1 and no rotation.
    eng::Vec2 origin = world_to_node(node, director.getVisibleOrigin(), false);
    eng::Size visible = director.getVisibleSize();
    eng::Vec2 p = node->getPosition();
    float result = 0;
    switch (side) {
        case _nodeSide::right:
            // The position moves by the distance between the side and the edge, whatever the
            // anchor: with the edge at 800, a right side at 830 and x at 810, the answer is 780.
            result = p.x = p.x - (node_side(node, side) - (origin.x + visible.width));
            break;
        case _nodeSide::top:
            result = p.y = p.y - (node_side(node, side) - (origin.y + visible.height));
            break;
        case _nodeSide::bottom:
            result = p.y = p.y - (node_side(node, side) - origin.y);
            break;
        // Both centre lines end up here with left, so the left side is named outright instead of
        // passing `side` on.
        default:
            result = p.x = p.x - (node_side(node, _nodeSide::left) - origin.x);
            break;
    }
    if (apply) node->setPosition(p);
    return result;
}

eng::Vec2 _DL::in_parent_side(const eng::Node* node, int pos, bool inside) {
    // A bad position also overrides `inside`, so the answer is the inner top left corner even for
    // a caller who asked for the bare grid point.
    if (pos < 0 || pos > 8) pos = 0, inside = true;
    const eng::Node* parent = node->getParent();
    eng::Size box = parent ? parent->getContentSize() : eng::Size();
    // Position 5 is column 1, row 2, the bottom centre; without `inside` that is (width / 2, 0),
    // since y grows upwards.
    int column = pos / 3, row = pos % 3;  // column: left, centre, right; row: top, middle, bottom
    if (!inside) return {box.width * float(column) / 2, box.height * float(2 - row) / 2};
    float w = node->getContentSize().width * node->getScaleX();
    float h = node->getContentSize().height * node->getScaleY();
    const eng::Vec2& a = node->getAnchorPoint();
    // The outer entries keep the scaled box within the parent: with parent width 200, w 40 and
    // anchor 0.25, the left entry is 10 and the right one 170, so the box spans 0 to 40 or 160 to
    // 200.
    float xs[] = {w * a.x, box.width / 2 + (0.5f - a.x) * w, box.width - w * (1 - a.x)};
    float ys[] = {box.height - h * (1 - a.y), box.height / 2 + (0.5f - a.y) * h, h * a.y};
    return {xs[column], ys[row]};
}

void _DL::node_offset_x(eng::Node* node, float dx) {
    node_offset(node, dx, 0);
}

void _DL::node_offset_y(eng::Node* node, float dy) {
    node_offset(node, 0, dy);
}

void _DL::node_offset(eng::Node* node, float dx, float dy) {
    // The shift is relative and in the parent's space, so repeated calls add up.
    node->setPosition(node->getPosition() + eng::Vec2(dx, dy));
}

void _DL::node_offset_vec2(eng::Node* node, const eng::Vec2& d) {
    node_offset(node, d.x, d.y);
}

// ---- placement, saved state and parents
// -----------------------------------------------------------------------------

void _DL::clone_properties(const eng::Node* src, eng::Node* dst) {
    // Leaving the old parent could drop the last reference to dst, so this one keeps it alive
    // while the properties are copied. If src has no parent, dst stays out of the tree.
    eng::RefPtr<eng::Node> keep(dst);
    dst->removeFromParentAndCleanup(false);
    if (eng::Node* parent = src->getParent()) parent->addChild(dst);
    dst->setPosition(src->getPosition());
    dst->setAnchorPoint(src->getAnchorPoint());
    dst->setLocalZOrder(src->getLocalZOrder());
    dst->setScaleX(src->getScaleX());
    dst->setScaleY(src->getScaleY());
    dst->setRotation(src->getRotation());
}

void _DL::save_all_status(TQBase* node) {
    node->saveCurrentPosition();
    node->saveCurrentRotation();
    node->saveCurrentScale();
    node->saveCurrentZOrder();
}

// Position, anchor point and z-order stay as they are.
void _DL::set_to_original_status(eng::Node* node) {
    node->setScaleX(1);
    node->setScaleY(1);
    node->setRotation(0);
}

void _DL::change_parent_without_move(eng::Node* node, eng::Node* newParent) {
    // The position must be worked out while the node still has its old parent. It is read in that
    // parent's space (false) and answered in newParent's own space (true).
    eng::Vec2 position = node_to_node(node, newParent, node->getPosition(), false, true);
    // The old parent may own the only reference, so the node is held until newParent has taken it.
    eng::RefPtr<eng::Node> keep(node);
    node->removeFromParentAndCleanup(false);
    newParent->addChild(node, node->getLocalZOrder());
    node->setPosition(position);
}

// ---- effects and touch blockers
// -------------------------------------------------------------------------------------

eng::ParticleSystem* _DL::create_emmiter_at_world_vec(const eng::Vec2& p, eng::Node* parent, int z,
                                                      const std::string& file) {
    eng::ParticleSystem* emitter = eng::ParticleSystem::create(file);
    // The empty emitter stands in for an unreadable file, so the steps below and the caller have
    // an object to work with.
    if (!emitter) emitter = eng::ParticleSystem::create();  // the reader logged why
    parent->addChild(emitter);
    emitter->setPosition(parent->convertToNodeSpace(p));
    emitter->setLocalZOrder(z);
    emitter->setAutoRemoveOnFinish(true);
    return emitter;
}

TQSprite* _DL::create_corver_sprite(eng::Node* node, int priority, bool invisibleTouchable) {
    TQSprite* cover = TQSprite::create();
    // The cover is a sibling of the node, so the node's position, scale and rotation can be copied
    // unchanged. For a node without a parent the cover is returned unattached.
    if (eng::Node* parent = node->getParent()) parent->addChild(cover);
    cover->setContentSize(node->getContentSize());
    cover->setScaleX(node->getScaleX());
    cover->setScaleY(node->getScaleY());
    cover->setRotation(node->getRotation());
    cover->setPosition(node->getPosition());
    cover->setLocalZOrder(node->getLocalZOrder());
    cover->setAnchorPoint(node->getAnchorPoint());
    // Priority and swallowing first: making the sprite clickable registers its listener at once in a running
    // scene, and a priority set after that is not taken.
    cover->setTouchPriority(priority);
    cover->setTouchSwallowsTouches(true);
    cover->setClickAble(true);
    cover->setMoveAble(true);
    // With both directions off, the cover can capture a drag but has no axis to move along.
    cover->setHorizontalMove(false);
    cover->setVerticalMove(false);
    cover->noClickMoveEffect();
    cover->setInvisibleTouchAble(invisibleTouchable);
    // The cover starts hidden, so without invisibleTouchable it blocks nothing until the caller
    // shows it.
    cover->setVisible(false);
    return cover;
}
