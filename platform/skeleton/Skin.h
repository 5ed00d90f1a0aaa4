// A skin: for each slot, the attachments it offers under their placeholder names.
//
// The same placeholder name can stand for different pictures in different skins ("hat" in "dog" and in
// "cat"), which is how a skeleton changes costume. The skin owns its attachments. It also lists the bones and
// constraints that are only active while it is the current skin (with their ancestors, for bones).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/skeleton/Attachment.h"

namespace skel {

class Skeleton;

class Skin {
public:
    struct Entry {
        int slotIndex;
        std::string name;
        std::unique_ptr<Attachment> attachment;
    };

    explicit Skin(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    // Replaces an attachment already stored under the same slot and name.
    void setAttachment(int slotIndex, std::string name, std::unique_ptr<Attachment> attachment);
    Attachment* getAttachment(int slotIndex, std::string_view name) const;
    // The placeholder name under which the attachment is stored for the slot, or null.
    const std::string* findName(int slotIndex, const Attachment* attachment) const;
    // Entries of one slot, in the order they were added.
    const std::vector<Entry>& entries(int slotIndex) const;
    int slotCount() const { return int(slots_.size()); }

    std::vector<const struct BoneData*> bones;
    std::vector<const struct ConstraintData*> constraints;
    bool lists(const struct BoneData* bone) const;
    bool lists(const struct ConstraintData* constraint) const;

    // For every slot showing an attachment of `oldSkin`, shows this skin's attachment of the same name
    // instead.
    void attachAll(Skeleton& skeleton, const Skin& oldSkin) const;

private:
    std::string name_;
    std::vector<std::vector<Entry>> slots_;
};

}  // namespace skel
