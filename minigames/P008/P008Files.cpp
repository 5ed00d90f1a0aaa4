/*
 * Holds the sound keys and file names that the search, its start and its ending share, and the
 * placing helper centreOn. The two name functions serve both the asset list here and the code that
 * creates the silhouettes, so a file is listed under the same name it is loaded by.
 */
#include "minigames/P008/P008Files.h"

#include "minigames/common/_DL.h"
#include "platform/engine/scene/Node.h"

namespace P008Files {

const TQSoundKey kEmptySea{"P008:sfx_01"};
const TQSoundKey kFound{"P008:sfx_02"};
const TQSoundKey kHint{"P008:sfx_04"};
const TQSoundKey kChestOpen{"P008:sfx_06"};
const TQSoundKey kChestClose{"P008:sfx_07"};
const TQSoundKey kRevealed{"P008:sfx_08"};

namespace {
// The silhouettes and the coloured pictures the layout's objects and the reveals show.
class KindPictures : public TQAssetNeed {
public:
    void addTo(TQNeedList& list) const override {
        // Gives twelve entries, two for each kind. The limit of 6 has to match P008::kObjectCount,
        // since initFinder deals the kinds 1 to that count.
        for (int kind = 1; kind <= 6; ++kind) {
            list.files.push_back({silhouetteFile(kind), TQAssetKind::Image});
            list.files.push_back({colouredFile(kind), TQAssetKind::Image});
        }
    }
};
const KindPictures kKindPictures{};
}  // namespace

const TQSoundKey kStoryBoy{"P008:voice01_boy"}, kStoryGirl{"P008:voice01_girl"};
const TQSoundKey kFoundBoy{"P008:voice02_boy"}, kFoundGirl{"P008:voice02_girl"};
const TQSoundKey kWinBoy{"P008:voice03_boy"}, kWinGirl{"P008:voice03_girl"};
const TQSoundKey kTimeUpVoice{"P008:voice04"};
const TQSoundKey kWin{"Common:win"};
const TQSoundKey kMusic{"BGM:underwater"};
const TQFile kArrow{"game/common/arrow001.png", TQAssetKind::Image};

std::string silhouetteFile(int kind) {
    return "game/P008/ui/" + _DL::num_to_string(kind, 3) + "s.png";
}

std::string colouredFile(int kind) {
    // The base name must stay exactly three digits, because kindOf reads the kind back from it.
    return "game/P008/ui/" + _DL::num_to_string(kind, 3) + ".png";
}

void centreOn(eng::Node* layer, const eng::Vec2& world) {
    // A layer without a parent takes the world point as it is. For a 200 by 100 layer and a centre
    // of 500, 300 the corner goes to 400, 250.
    eng::Vec2 centre = layer->getParent() ? layer->getParent()->convertToNodeSpace(world) : world;
    eng::Size size = layer->getContentSize();
    layer->setPosition(centre - eng::Vec2(size.width / 2, size.height / 2));
}

}  // namespace P008Files
