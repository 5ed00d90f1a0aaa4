// Timelines that change a slot: its colour, the attachment it shows, and the deform of a mesh it shows.
//
// Colour keys are absolute RGBA; two-colour keys also set the dark colour. Keys of a slot whose bone is
// inactive do nothing. Attachment keys switch pictures, so they do not blend: at half weight or
// more the keyed attachment shows, below it a Setup blend shows the setup attachment and a Replace blend
// keeps what is there. Deform keys hold a whole vertex array (setup vertices plus the key's offsets, or the
// weighted offsets) and only act while the slot shows the attachment they were made for.
#pragma once

#include <string>

#include "platform/skeleton/Timeline.h"

namespace skel {

class VertexAttachment;

class ColorTimeline : public CurveTimeline {
public:
    explicit ColorTimeline(int slotIndex) : CurveTimeline(TimelineType::Color, 4), slotIndex_(slotIndex) {}
    int slotIndex() const { return slotIndex_; }
    uint64_t propertyId() const override { return makeId(type(), uint64_t(slotIndex_)); }
    void apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const override;

private:
    int slotIndex_;
};

// Light colour (RGBA) and dark colour (RGB) of a slot with two-colour tint, seven values per key.
class TwoColorTimeline : public CurveTimeline {
public:
    explicit TwoColorTimeline(int slotIndex)
        : CurveTimeline(TimelineType::TwoColor, 7), slotIndex_(slotIndex) {}
    int slotIndex() const { return slotIndex_; }
    uint64_t propertyId() const override { return makeId(type(), uint64_t(slotIndex_)); }
    void apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const override;

private:
    int slotIndex_;
};

class AttachmentTimeline : public Timeline {
public:
    explicit AttachmentTimeline(int slotIndex) : Timeline(TimelineType::Attachment), slotIndex_(slotIndex) {}
    int slotIndex() const { return slotIndex_; }
    // An empty name keys "no attachment".
    void addFrame(float time, std::string attachmentName);
    const std::string& attachmentName(int frame) const { return names_[size_t(frame)]; }
    uint64_t propertyId() const override { return makeId(type(), uint64_t(slotIndex_)); }
    void apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const override;

private:
    int slotIndex_;
    std::vector<std::string> names_;
};

class DeformTimeline : public CurveTimeline {
public:
    DeformTimeline(int slotIndex, const VertexAttachment& attachment);
    int slotIndex() const { return slotIndex_; }
    const VertexAttachment& attachment() const { return *attachment_; }
    // `vertices` has the attachment's full deform length.
    void addFrame(float time, std::vector<float> vertices, Curve curve);
    uint64_t propertyId() const override;
    void apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const override;

private:
    int slotIndex_;
    const VertexAttachment* attachment_;
    std::vector<std::vector<float>> frames_;
};

}  // namespace skel
