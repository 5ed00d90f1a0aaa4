// What the scenes on the way to sea share: the beach music they play on entry, the pet's idle loop and the
// "yifu" skin the pets wear on their stands and on deck, and the title marquee of the ship scenes.
#pragma once

#include "kit/TQHandles.h"

namespace eng {
class Node;
}

namespace scenes {

extern const TQSoundKey kBeachMusic;
// Every pet figure has these (the need is declared for all six).
inline constexpr const char* kPetIdle = "aniIdle";
inline constexpr const char* kPetClothes = "yifu";

// The pet's voice of the saved pet: the boy's or the girl's key.
const TQSoundKey& petVoice(const TQSoundKey& boy, const TQSoundKey& girl);

// Two copies of a title move right by 2.5 points a frame; when one has gone 1.5 widths past the left edge
// of its parent both are put back one behind the other.
class TitleMarquee {
public:
    static constexpr float kStep = 2.5f;
    TitleMarquee(eng::Node* first, eng::Node* second) : m_first(first), m_second(second) {}
    void update();

private:
    eng::Node* m_first;  // layout nodes
    eng::Node* m_second;
};

}  // namespace scenes
