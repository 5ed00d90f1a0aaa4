// What every mini-game checks before it trusts the voyage state or lets the child leave: a pet tag read from
// the saved keys or the game state that lies outside the six pets, a looping sound started again on a timer,
// and a back key that arrives while a sequence runs that must not be cut short.
//
// A looping row of the sound table sounds until it is stopped, so replaying one on a timer stacks another
// instance each time; replayLoop stops the key first, which keeps one instance and the same timing.
//
// A sequence guard is held by a scene from the start of a sequence that has to end by itself (a ship that
// is overloaded, a horn that is blowing) until its end: while it is held the back key is refused with one
// log line, so no scene change can start in the middle of it and leave the shared ship half changed.
#pragma once

#include "kit/TQHandles.h"

namespace MiniGame {

inline constexpr int kNoPet = -1;

// `tag` when it names one of the six pets, kNoPet otherwise; a value that is neither is logged under `owner`.
int validPetTag(int tag, const char* owner);

// Stops the key's running instance, then plays it again.
void replayLoop(const TQSoundKey& key);

// A looping sound (the sea, the beach) started on the first frame and again every `interval` seconds, or
// after each start after as long as `nextInterval` says, one instance at a time; the scene calls step every
// frame.
class RepeatedLoop {
public:
    RepeatedLoop(const TQSoundKey& key, float interval)
        : RepeatedLoop(key, [interval] { return interval; }) {}
    RepeatedLoop(const TQSoundKey& key, std::function<float()> nextInterval)
        : key_(key), nextInterval_(std::move(nextInterval)) {}
    void step(float dt);

private:
    const TQSoundKey& key_;
    std::function<float()> nextInterval_;
    float countdown_ = 0;
};

// The boy's or the girl's clip of a voice pair, by the pet that speaks.
const TQSoundKey& voiceOf(const TQSoundKey& boy, const TQSoundKey& girl, int petTag);

class SequenceGuard {
public:
    explicit SequenceGuard(const char* owner) : owner_(owner) {}
    void hold() { held_ = true; }
    void release() { held_ = false; }
    bool isHeld() const { return held_; }
    // False, with a log line, while the guard is held.
    bool allowsBack() const;

private:
    const char* owner_;
    bool held_ = false;
};

}  // namespace MiniGame
