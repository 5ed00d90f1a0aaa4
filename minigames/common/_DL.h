// The mini-games' small helpers for random choices, numbers and node geometry: random ranges and the shuffled
// bag, digits and zero-padded numbers, conversions between node spaces, the sides of a node's box, placing a
// node against the screen or its parent, copying and saving a placement, moving a node to another parent
// without a visible jump, one-shot particle emitters and invisible touch blockers.
//
// Every random draw goes through TQUtils::randomInt, the one generator of the game, seeded from the platform
// clock; the draws each helper makes, and their order, are part of its behaviour, because every later random
// result depends on how many numbers were taken before it. A node's box is its unscaled content size placed
// by its anchor point at its position in its parent's space. Everything runs on the main thread.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/base/Math.h"

namespace eng {
class Node;
class ParticleSystem;
}  // namespace eng
class TQBase;
class TQSprite;

// One side or centre line of a node's box.
struct _nodeSide {
    enum eSide { left = 0, right = 1, top = 2, bottom = 3, horizontalCentre = 4, verticalCentre = 5 };
};

// A point of a 3 x 3 grid over a box, numbered column by column from the top left.
struct _nodeSizeVec {
    enum eSideVec {
        leftTop = 0,
        leftMiddle = 1,
        leftBottom = 2,
        centreTop = 3,
        centreMiddle = 4,
        centreBottom = 5,
        rightTop = 6,
        rightMiddle = 7,
        rightBottom = 8,
    };
};

class _DL {
public:
    // ---- random choices ----
    // Negative bounds are raised to 0; a when a == b, else uniform in [min, max), the larger never returned.
    static int random_range_0_to(int a, int b);
    // The same without raising negative bounds.
    static int random_range_int(int a, int b);
    // n chances out of m from a shuffled bag of n ones and m - n zeros. Nothing is drawn when the answer is
    // certain (n < 1, m < 1 or n >= m).
    static bool random_probability(int n, int m);
    // A magnitude between |a| and |b|, then its sign with even odds.
    static int random_sign_A_to_B(int a, int b);
    // n exchanges of two distinct positions. With fewer than two elements there is no such pair, so nothing
    // is drawn and nothing moves.
    template <class T>
    static void upsetVector(std::vector<T>& v, int n) {
        if (v.size() < 2) return;
        int size = int(v.size());
        for (int done = 0; done < n; ++done) {
            int i = 0, j = 0;
            do {
                i = random_range_0_to(0, size);
                j = random_range_0_to(0, size);
            } while (i == j);
            std::swap(v[size_t(i)], v[size_t(j)]);
        }
    }

    // ---- numbers ----
    // width -1: the decimal text. Otherwise exactly width digits of |value|: its last width digits when it
    // has more, zeros in front when it has fewer (7 with width 3 is "007", 1234 with width 2 is "34").
    static std::string num_to_string(int value, int width);
    // The decimal digits of |value|, least significant first. With wanted -1 all of them (0 has the one digit
    // 0); with more wanted than there are, zeros above; with fewer, the leading wanted digits of the number,
    // least significant of those first (12345 with wanted 2 is [2, 1]).
    template <class T>
    static std::vector<int> split_number(T value, int wanted) {
        static_assert(std::is_integral_v<T>, "digits of whole numbers only");
        std::vector<int> all;  // least significant first
        uint64_t magnitude = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
        do {
            all.push_back(int(magnitude % 10));
            magnitude /= 10;
        } while (magnitude > 0);
        if (wanted < 0) return all;
        size_t count = size_t(wanted);
        if (count >= all.size()) {
            all.resize(count, 0);
            return all;
        }
        return std::vector<int>(all.end() - std::ptrdiff_t(count), all.end());
    }

    // ---- coordinates and sides ----
    static eng::Vec2 node_half_size_vec(const eng::Node* node);
    // The node's position in world space.
    static eng::Vec2 node_world_vec(const eng::Node* node);
    // A world point in the node's parent's space, or in its own with self.
    static eng::Vec2 world_to_node(const eng::Node* node, const eng::Vec2& p, bool self);
    // A point of a's parent's space (a's own with aSelf), through world, into b's parent's space (b's own
    // with bSelf).
    static eng::Vec2 node_to_node(const eng::Node* a, const eng::Node* b, const eng::Vec2& p, bool aSelf,
                                  bool bSelf);
    // One coordinate of the box in the parent's space; scale and rotation are ignored.
    static float node_side(const eng::Node* node, _nodeSide::eSide side);
    // The farthest corner of the box from the parent's origin.
    static float node_side_most_length(const eng::Node* node);
    // The x (left, right) or y (top, bottom) that brings that side of the box onto the same side of the
    // visible area; the node moves there with apply. Other sides behave as left.
    static float in_screen(eng::Node* node, _nodeSide::eSide side, bool apply);
    // A grid point of the parent's box in the parent's space; with inside, the position that puts the node's
    // scaled box against that edge from inside (or centred on a middle line). Positions outside the grid give
    // the top left corner from inside.
    static eng::Vec2 in_parent_side(const eng::Node* node, int pos, bool inside);
    static void node_offset_x(eng::Node* node, float dx);
    static void node_offset_y(eng::Node* node, float dy);
    static void node_offset(eng::Node* node, float dx, float dy);
    static void node_offset_vec2(eng::Node* node, const eng::Vec2& d);

    // ---- placement, saved state and parents ----
    // Moves dst under src's parent and copies position, anchor point, local z, scale x, scale y and rotation.
    static void clone_properties(const eng::Node* src, eng::Node* dst);
    // Saves position, rotation, scale and z-order, for a later restore.
    static void save_all_status(TQBase* node);
    // Scale 1 and rotation 0.
    static void set_to_original_status(eng::Node* node);
    // Moves the node under newParent at the same world position; its actions and schedules carry on, its
    // local z is kept, scale and rotation are not compensated.
    static void change_parent_without_move(eng::Node* node, eng::Node* newParent);

    // ---- effects and touch blockers ----
    // A particle emitter from the file, added to parent at world point p and local z, removing itself when it
    // is done. A file that cannot be read gives an empty emitter, which does nothing and goes at once.
    static eng::ParticleSystem* create_emmiter_at_world_vec(const eng::Vec2& p, eng::Node* parent, int z,
                                                            const std::string& file);
    // An invisible kit sprite over the node's box, beside the node in its parent, that takes (and swallows)
    // every touch over that box at `priority` while it is visible, and while invisible only when
    // invisibleTouchable. A drag on it is captured without moving it. The caller attaches its handlers.
    static TQSprite* create_corver_sprite(eng::Node* node, int priority, bool invisibleTouchable);
};
