// Attachment look-up per slot and the costume change between skins.
#include "platform/skeleton/Skin.h"

#include <algorithm>

#include "platform/skeleton/Skeleton.h"

namespace skel {

// Stores attachments in one entry list per slot, grown on demand, and searches those lists by name
// or by attachment pointer. A costume change joins both searches: the pointer a slot shows gives
// its name in the old skin, and that name gives the new skin's attachment. Slot indices outside
// the table are treated as having no entries.
void Skin::setAttachment(int slotIndex, std::string name, std::unique_ptr<Attachment> attachment) {
    if (slotIndex < 0) return;
    if (size_t(slotIndex) >= slots_.size()) slots_.resize(size_t(slotIndex) + 1);
    for (Entry& e : slots_[size_t(slotIndex)]) {
        if (e.name == name) {
            // The entry keeps its place in the list. The attachment it held is destroyed here, so
            // raw pointers to it must not be used afterwards.
            e.attachment = std::move(attachment);
            return;
        }
    }
    slots_[size_t(slotIndex)].push_back({slotIndex, std::move(name), std::move(attachment)});
}

Attachment* Skin::getAttachment(int slotIndex, std::string_view name) const {
    if (slotIndex < 0 || size_t(slotIndex) >= slots_.size()) return nullptr;
    for (const Entry& e : slots_[size_t(slotIndex)]) {
        if (e.name == name) return e.attachment.get();
    }
    return nullptr;
}

const std::string* Skin::findName(int slotIndex, const Attachment* attachment) const {
    if (!attachment || slotIndex < 0 || size_t(slotIndex) >= slots_.size()) return nullptr;
    for (const Entry& e : slots_[size_t(slotIndex)]) {
        if (e.attachment.get() == attachment) return &e.name;
    }
    return nullptr;
}

const std::vector<Skin::Entry>& Skin::entries(int slotIndex) const {
    // The function returns a reference, so the empty result needs storage that outlives the call.
    static const std::vector<Entry> kNone;
    if (slotIndex < 0 || size_t(slotIndex) >= slots_.size()) return kNone;
    return slots_[size_t(slotIndex)];
}

bool Skin::lists(const BoneData* bone) const {
    return std::find(bones.begin(), bones.end(), bone) != bones.end();
}

bool Skin::lists(const ConstraintData* constraint) const {
    return std::find(constraints.begin(), constraints.end(), constraint) != constraints.end();
}

void Skin::attachAll(Skeleton& skeleton, const Skin& oldSkin) const {
    for (Slot& slot : skeleton.slots()) {
        const std::string* name = oldSkin.findName(slot.data().index, slot.attachment());
        // A slot that shows nothing, or something the old skin does not hold, keeps what it has;
        // so does one whose name this skin lacks.
        if (!name) continue;
        if (Attachment* replacement = getAttachment(slot.data().index, *name))
            slot.setAttachment(replacement);
    }
}

}  // namespace skel
