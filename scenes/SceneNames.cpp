// The shared names of the scenes on the way to sea, the pets' skin need and the title marquee.
#include "scenes/SceneNames.h"

#include "app/PBase.h"
#include "platform/engine/scene/Node.h"
#include "ship/ShipMarks.h"

namespace scenes {

// Gives the scenes a shared music key, a skin need for each pet figure, a choice of voice by the
// saved pet, and the frame step of a two-copy title loop.
const TQSoundKey kBeachMusic{"BGM:beach"};

namespace {

class PetClothesNeeds : public TQAssetNeed {
public:
    void addTo(TQNeedList& list) const override {
        for (const TQSkeletonFile& pet : ShipMarks::kPetFigures)
            list.names.push_back({TQNameNeed::Kind::SkeletonSkin, pet.path(), kPetClothes, {}});
    }
};

const PetClothesNeeds kPetClothesNeeds{};

}  // namespace

const TQSoundKey& petVoice(const TQSoundKey& boy, const TQSoundKey& girl) {
    // The result refers to the chosen argument itself, so neither key may be a temporary if the
    // caller keeps the reference.
    return PBase::isBoyPet(PBase::getPetTag()) ? boy : girl;
}

void TitleMarquee::update() {
    if (!m_first || !m_second) return;
    float width = m_first->getContentSize().width * m_first->getScaleX();
    auto right = [](const eng::Node* node) {
        return node->getPositionX() + node->getContentSize().width * node->getScaleX() / 2;
    };
    auto putRightEdge = [](eng::Node* node, float edge) {
        node->setPositionX(edge - node->getContentSize().width * node->getScaleX() / 2);
    };
    // With a width of 400 and right edges at 600 and 200, another 2.5 would pass 600, so the first
    // copy goes to -200 and the second stays at 200.
    if (right(m_first) + kStep > 1.5f * width) {
        putRightEdge(m_first, -0.5f * width);
        putRightEdge(m_second, 0.5f * width);
    } else if (right(m_second) + kStep > 1.5f * width) {
        putRightEdge(m_first, 0.5f * width);
        putRightEdge(m_second, -0.5f * width);
    } else {
        m_first->setPositionX(m_first->getPositionX() + kStep);
        m_second->setPositionX(m_second->getPositionX() + kStep);
    }
}

}  // namespace scenes
