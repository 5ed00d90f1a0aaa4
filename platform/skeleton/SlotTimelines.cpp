// Writing slot keys into the pose.
#include "platform/skeleton/SlotTimelines.h"

#include "platform/skeleton/Attachment.h"
#include "platform/skeleton/Skeleton.h"

namespace skel {

// Writes keyed colours, attachments and mesh deforms into a skeleton's slots. Each apply() skips
// slots on inactive bones and handles times before the first key separately: a Setup blend
// restores the setup state, and other blends change nothing. From the first key on, colours and
// deforms are interpolated and mixed over the setup or current value, while attachments switch
// outright. Where both kinds drive one slot, the attachment timeline has to run before the deform
// timeline, because a switch can clear the deform and the deform check looks at what is shown.
void ColorTimeline::apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const {
    Slot& slot = skeleton.slots()[size_t(slotIndex_)];
    if (!slot.bone().active()) return;
    const eng::Color4F& setup = slot.data().color;
    if (times_.empty() || time < times_.front()) {
        if (blend == MixBlend::Setup) slot.color = setup;
        return;
    }
    float v[4];
    valuesAt(time, v);
    eng::Color4F base = blend == MixBlend::Setup ? setup : slot.color;
    slot.color = {mixValue(base.r, v[0], alpha), mixValue(base.g, v[1], alpha), mixValue(base.b, v[2], alpha),
                  mixValue(base.a, v[3], alpha)};
}

void TwoColorTimeline::apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const {
    Slot& slot = skeleton.slots()[size_t(slotIndex_)];
    if (!slot.bone().active()) return;
    const eng::Color4F& setup = slot.data().color;
    const eng::Color4F& setupDark = slot.data().dark;
    if (times_.empty() || time < times_.front()) {
        if (blend == MixBlend::Setup) slot.color = setup, slot.dark = setupDark;
        return;
    }
    float v[7];
    valuesAt(time, v);
    eng::Color4F base = blend == MixBlend::Setup ? setup : slot.color;
    eng::Color4F baseDark = blend == MixBlend::Setup ? setupDark : slot.dark;
    slot.color = {mixValue(base.r, v[0], alpha), mixValue(base.g, v[1], alpha), mixValue(base.b, v[2], alpha),
                  mixValue(base.a, v[3], alpha)};
    // The dark colour has no keyed alpha, so it is set to 1.
    slot.dark = {mixValue(baseDark.r, v[4], alpha), mixValue(baseDark.g, v[5], alpha),
                 mixValue(baseDark.b, v[6], alpha), 1};
}

void AttachmentTimeline::addFrame(float time, std::string attachmentName) {
    times_.push_back(time);
    names_.push_back(std::move(attachmentName));
}

namespace {
void showAttachment(Skeleton& skeleton, Slot& slot, const std::string& name) {
    slot.setAttachment(name.empty() ? nullptr : skeleton.getAttachment(slot.data().index, name));
}
}  // namespace

void AttachmentTimeline::apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const {
    Slot& slot = skeleton.slots()[size_t(slotIndex_)];
    if (!slot.bone().active()) return;
    // A weight of 0.4 takes this branch even in the middle of the keys; 0.5 does not.
    if (times_.empty() || time < times_.front() || alpha < 0.5f) {
        if (blend == MixBlend::Setup) showAttachment(skeleton, slot, slot.data().attachmentName);
        return;
    }
    // The check above rules out a time before the first key, where frameAt() gives -1. With keys
    // at 0.5 and 1.5, time 1.0 selects frame 0, and any time from 1.5 on selects frame 1.
    showAttachment(skeleton, slot, names_[size_t(frameAt(time))]);
}

DeformTimeline::DeformTimeline(int slotIndex, const VertexAttachment& attachment)
    : CurveTimeline(TimelineType::Deform, 0), slotIndex_(slotIndex), attachment_(&attachment) {}

void DeformTimeline::addFrame(float time, std::vector<float> vertices, Curve curve) {
    // The base class was given a stride of 0, so it copies no values and stores just the time and
    // curve. The array only supplies a valid pointer; the vertices go into frames_, which must
    // grow in step with the times.
    static const float kNoValues[1] = {};
    CurveTimeline::addFrame(time, kNoValues, curve);
    frames_.push_back(std::move(vertices));
}

uint64_t DeformTimeline::propertyId() const {
    // Slot and attachment together name the property; the attachment's address tells attachments apart.
    return makeId(type(),
                  uint64_t(slotIndex_) << 32 ^ (reinterpret_cast<uintptr_t>(attachment_) & 0xffffffffu));
}

void DeformTimeline::apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const {
    Slot& slot = skeleton.slots()[size_t(slotIndex_)];
    if (!slot.bone().active()) return;
    const Attachment* shown = slot.attachment();
    // Compares deform sources, not the attachments themselves, so another attachment that resolves
    // to the same source is deformed as well.
    if (!shown || !shown->hasVertices() ||
        static_cast<const VertexAttachment*>(shown)->deformAttachment() != attachment_) {
        return;
    }
    if (times_.empty() || time < times_.front()) {
        if (blend == MixBlend::Setup) slot.deform.clear();
        return;
    }
    int frame = frameAt(time);
    const std::vector<float>& a = frames_[size_t(frame)];
    // At the last key there is no next frame, so both ends are the same and the pose holds.
    const std::vector<float>& b = size_t(frame) + 1 < frames_.size() ? frames_[size_t(frame) + 1] : a;
    float p = percentAt(frame, time);
    size_t n = a.size();
    // Without a deform the attachment shows its own vertices: the setup positions, or zero weighted offsets.
    bool fromSetup = blend == MixBlend::Setup || slot.deform.size() != n;
    const VertexAttachment& shownVertices = *static_cast<const VertexAttachment*>(shown);
    if (fromSetup) {
        if (shownVertices.weighted())
            slot.deform.assign(n, 0.0f);
        else
            slot.deform = shownVertices.vertices;
        // Makes the array match the key's length whatever the attachment supplied, since the loop
        // below writes n values.
        slot.deform.resize(n, 0.0f);
    }
    for (size_t i = 0; i < n; ++i) {
        // With a at 2, b at 6 and p at 0.25 the target is 3. Neighbouring keys must have equal
        // lengths, as b is read up to the length of a.
        float target = a[i] + (b[i] - a[i]) * p;
        slot.deform[i] = mixValue(slot.deform[i], target, alpha);
    }
}

}  // namespace skel
