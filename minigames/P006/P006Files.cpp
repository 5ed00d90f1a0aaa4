// P006Files: the shared pictures, and the burst built from the fruit sheet's frames.
#include "minigames/P006/P006Files.h"

#include <vector>

#include "kit/TQLog.h"
#include "minigames/common/_DL.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/actions/Animate.h"
#include "platform/engine/actions/Animation.h"
#include "platform/engine/render/SpriteFrameCache.h"

namespace P006Files {

// Holds the file handles shared by the game's steps and builds the burst animation of a fruit.
// burstOf looks its frames up by name in the sprite frame cache, so the frames of kFruitSheet must
// be loaded there beforehand. If they are not, it returns a wait of the same length, and a
// sequence built around the burst keeps its timing.
const TQFile kFruits[kFruitKinds] = {{"game/P006/fruit001.png", TQAssetKind::Image},
                                     {"game/P006/fruit002.png", TQAssetKind::Image},
                                     {"game/P006/fruit003.png", TQAssetKind::Image},
                                     {"game/P006/fruit004.png", TQAssetKind::Image},
                                     {"game/P006/fruit005.png", TQAssetKind::Image}};
const TQFile kFruitSheet{"game/P006/fruit.plist", TQAssetKind::PropertyList};
const TQFile kHands[2] = {{"game/P006/hand001.png", TQAssetKind::Image},
                          {"game/P006/hand002.png", TQAssetKind::Image}};
const TQFile kWarningWide{"game/P006/jingao.png", TQAssetKind::Image};
const TQFile kWarningNarrow{"game/P006/jingaos.png", TQAssetKind::Image};
const TQFile kSplashes[2] = {{"game/P006/lang001.png", TQAssetKind::Image},
                             {"game/P006/lang002.png", TQAssetKind::Image}};
const TQFile kGold{"game/P006/gold.png", TQAssetKind::Image};
// The order matters: showLoseBubblie takes entry petTag() - 1, so tag 1 shows popup001.png.
const TQFile kPopups[6] = {
    {"game/P006/popup001.png", TQAssetKind::Image}, {"game/P006/popup002.png", TQAssetKind::Image},
    {"game/P006/popup003.png", TQAssetKind::Image}, {"game/P006/popup004.png", TQAssetKind::Image},
    {"game/P006/popup005.png", TQAssetKind::Image}, {"game/P006/popup006.png", TQAssetKind::Image}};

eng::FiniteTimeAction* burstOf(int kind) {
    constexpr int kFrames = 3;
    std::vector<eng::Ref*> frames;
    for (int i = 1; i <= kFrames; ++i) {
        // Kind 2 with i = 3 gives "fruit002s_003.png". The kind is the number in the file name,
        // counted from 1, so kind 2 belongs to kFruits[1].
        std::string name = "fruit" + _DL::num_to_string(kind, 3) + "s_" + _DL::num_to_string(i, 3) + ".png";
        if (eng::Ref* frame = eng::SpriteFrameCache::getInstance().getSpriteFrameByName(name))
            frames.push_back(frame);
    }
    // A partial set counts as missing: with two frames of three the result is the plain wait of 3
    // * 0.05 = 0.15 s.
    if (frames.size() != kFrames) {
        TQ_LOG("no burst frames for fruit %d", kind);
        return eng::DelayTime::create(kFrames * kBurstFrame);
    }
    return eng::Animate::create(eng::Animation::create(frames, kBurstFrame));
}

}  // namespace P006Files
