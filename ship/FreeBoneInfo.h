// One cargo place of a ship: the main skeleton's bone an item sits on, whether an item sits there, and the
// bone's name, which the item keeps as its user string.
//
// Records are reference counted and held by the ship's lists; a list rebuilt with fresh records releases the
// old ones, and a mini-game that remembers a place keeps its own reference.
#pragma once

#include <string>

#include "platform/engine/base/Ref.h"

namespace skel {
class Bone;
}

class FreeBoneInfo : public eng::Ref {
public:
    static FreeBoneInfo* create(skel::Bone* bone, const std::string& boneName);

    skel::Bone* bone = nullptr;
    int used = 0;
    std::string boneName;
};
