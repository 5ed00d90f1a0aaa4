// The kit's skeleton node: a skeleton instance with its animation state, drawn through the renderer and
// touchable like every kit node.
//
// Data. A node shares parsed data through TQSkeletonDataCache (createWithFile), shares a TQSkeletonData it is
// given, shows runtime data it does not own, or owns data it read against an atlas it was given. Either way
// the data outlives the node: shared holders are retained, and unowned runtime data is the caller's to keep.
//
// Time. update(dt) advances the animation state by dt times the node's time scale (negative plays backwards),
// poses the skeleton, then moves the nodes bound to bones and runs the slot fades, which follow real time
// (they move only on positive steps, whatever the time scale). The node schedules its update itself, so a
// node in the running scene plays on its own; tests may call update directly.
//
// Notifications. The state reports start, end, complete and event for every entry; the node records the name
// of the animation each start brings to a track, then calls the entry's own listeners and the node-wide ones
// (entry first). Listeners may remove the node: it keeps itself alive until the call that delivered them
// returns.
//
// Bound nodes are retained until unbound or until this node goes, so a bound node that leaves the tree does
// not leave a dangling binding; it is simply not moved while it has no parent.
//
// Slot pictures. setSlotTexture shows a texture in a slot through a one-region atlas the node owns; the node
// keeps at most one such picture per slot and frees the previous one only after the slot has moved on to the
// new one. setSlotAttachmentTexture instead paints into the atlas page of an attachment, which every skeleton
// on that atlas shows.
//
// Hit area. The runtime box is the box around every drawn vertex, scaled by the node's scale and moved by its
// position, ignoring rotation; getContentRectInNode brings it back to node space.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/TQBase.h"
#include "kit/TQSkeletonSlotPicture.h"
#include "platform/engine/render/ProgramRegistry.h"
#include "platform/engine/render/RenderTypes.h"
#include "platform/engine/scene/Node.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonDrawList.h"

class TQSkeletonData;

namespace eng {
class Image;
class Texture2D;
class UniformSet;
}  // namespace eng

namespace skel {
class Atlas;
}

class TQSkeletonAnimation : public eng::Node, public TQBase {
public:
    using StartListener = std::function<void(int track)>;
    using EndListener = std::function<void(int track)>;
    using CompleteListener = std::function<void(int track, int loopCount)>;
    using EventListener = std::function<void(int track, const skel::Event* event)>;

    // ---- creating (null when the data cannot be had) ----
    // Through the cache; data is always read at scale 1, so `scale` is not used.
    static TQSkeletonAnimation* createWithFile(const std::string& skeletonFile, const std::string& atlasFile,
                                               float scale = 1);
    // `name` + ".json" and `name` + ".atlas".
    static TQSkeletonAnimation* createWithFile(const std::string& name, float scale = 1);
    // Reads the file against an atlas the caller keeps alive; the node owns the data. `scale` is not used.
    static TQSkeletonAnimation* createWithFile(const std::string& skeletonFile, skel::Atlas* atlas,
                                               float scale);
    static TQSkeletonAnimation* createWithData(TQSkeletonData* data);
    // Data the node does not own.
    static TQSkeletonAnimation* createWithData(const skel::SkeletonData* data);

    TQSkeletonAnimation();
    ~TQSkeletonAnimation() override;

    const std::string& getSkeletonDataFile() const { return skeletonFile_; }
    void setSkeletonDataFile(const std::string& file) { skeletonFile_ = file; }
    const std::string& getAtlasFile() const { return atlasFile_; }
    void setAtlasFile(const std::string& file) { atlasFile_ = file; }
    bool isOwnsSkeletonData() const { return ownsData_; }
    // The shared (or owned) holder; null for runtime data shown without one.
    TQSkeletonData* getTQSkeletonData() const { return holder_.get(); }
    const skel::SkeletonData& getSkeletonData() const { return *data_; }
    skel::Skeleton& getSkeleton() { return *skeleton_; }
    skel::AnimationState& getState() { return *state_; }

    // ---- the runtime's node operations scenes use directly ----
    float getTimeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }
    // An empty name shows no skin; false when the data has no skin of that name.
    bool setSkin(const std::string& name);
    skel::Bone* findBone(const std::string& name) { return skeleton_->findBone(name); }
    skel::Slot* findSlot(const std::string& name) { return skeleton_->findSlot(name); }
    bool setAttachment(const std::string& slot, const std::string& attachment);
    void setToSetupPose() { skeleton_->setToSetupPose(); }
    void setBonesToSetupPose() { skeleton_->setBonesToSetupPose(); }
    void setSlotsToSetupPose() { skeleton_->setSlotsToSetupPose(); }

    // ---- listeners (node-wide, and for one track entry) ----
    void setStartListener(StartListener fn) { startListener_ = std::move(fn); }
    void setEndListener(EndListener fn) { endListener_ = std::move(fn); }
    void setCompleteListener(CompleteListener fn) { completeListener_ = std::move(fn); }
    void setEventListener(EventListener fn) { eventListener_ = std::move(fn); }
    // These take over the entry's runtime listener.
    void setTrackStartListener(skel::TrackEntry* entry, StartListener fn);
    void setTrackEndListener(skel::TrackEntry* entry, EndListener fn);
    void setTrackCompleteListener(skel::TrackEntry* entry, CompleteListener fn);
    void setTrackEventListener(skel::TrackEntry* entry, EventListener fn);
    virtual void onAnimationStateEvent(skel::TrackEntry& entry, skel::EventType type,
                                       const skel::Event* event, int loopCount);
    virtual void onTrackEntryEvent(skel::TrackEntry& entry, skel::EventType type, const skel::Event* event,
                                   int loopCount);

    // ---- TQBase ----
    int getTQInstanceType() const override { return 3; }
    void loadSpriteTexture(bool) override {}
    void unloadSpriteTexture() override {}
    eng::Size getContentScaleSize() override { return getBoundingBox().size; }
    eng::Rect getContentRectInWorld() override;
    eng::Rect getContentRectInNode() override { return contentRectInNode(); }
    // On the same shared data (an owning node reads its two files again through the cache), with the file
    // names, properties, opacity, colour and copies of the children.
    TQBase* clone(bool copyEvents, bool clonePlainChildren) override;
    // On the same runtime data, with the file names and, when asked, properties, opacity and colour.
    virtual TQSkeletonAnimation* cloneWithSkeletonData(bool copyProperties, bool copyEvents);
    void loadSpriteTextureAddSuffix(const std::string&, const std::string&, bool) override {}
    void loadSpriteTextureRemoveSuffix(const std::string&, bool) override {}
    // Sets the custom touch rectangle to the size around the anchor point, in node space.
    void setTouchAbleSize(const eng::Size& size);

    // ---- node ----
    // With an x rotation skew, the node-space content through the node-to-parent transform; else the runtime
    // box.
    eng::Rect getBoundingBox() const override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(eng::Renderer& renderer, const eng::AffineTransform& transform) override;

    // ---- playing ----
    // Turns a negative time scale positive first, so a reverse play does not carry over. Null when the
    // animation does not exist.
    skel::TrackEntry* playAnimation(const std::string& name, bool loop, int track = 0);
    skel::TrackEntry* addAnimation(const std::string& name, bool loop, int track = 0, float delay = 0);
    void stopAnimation(int track = 0) {
        guarded([&] { state_->clearTrack(track); });
    }
    void stopAllAnimation() {
        guarded([&] { state_->clearTracks(); });
    }
    // On track 0, from just before the end (of the 10000th pass when looping) backwards.
    skel::TrackEntry* playAnimationReverse(const std::string& name, bool loop);
    void pauseAllAnimation() { timeScale_ = 0; }
    void resumeAllAnimation(float timeScale = 1) { timeScale_ = timeScale; }
    void pauseAnimation(skel::TrackEntry* entry);
    void resumeAnimation(skel::TrackEntry* entry, float timeScale = 1);
    void seekAnimation(skel::TrackEntry* entry, float time);
    // The track is not used: mixes belong to the pair of animations.
    void setAnimationMix(const std::string& from, const std::string& to, float duration, int track = 0);
    // Every ordered pair of different names.
    void setAnimationMix(const std::vector<std::string>& names, float duration, int track = 0);

    // ---- queries ----
    const skel::Animation* getAnimation(const std::string& name) const { return data_->findAnimation(name); }
    const skel::EventData* getEvent(const std::string& name) const { return data_->findEvent(name); }
    bool isSkeletonAniCompleted(int track = 0) const;
    bool isAnimationLoop(int track = 0) const;
    std::string getPlayingAnimationName(int track = 0) const;
    std::string getAnimationName(int track = 0) const;
    // The time of the first key of `event` (whose string value is `text`, when given) in the animation's
    // event timelines: all of them with index -1, else the timeline of that index; -1 when there is none.
    float getAnimationEventTime(const std::string& animation, const std::string& event,
                                const char* text = nullptr, int timelineIndex = -1) const;
    float getAnimationEventTime(const skel::Animation* animation, const std::string& event,
                                const char* text = nullptr, int timelineIndex = -1) const;

    // ---- bones and slots (zero, or the centre anchor, for what does not exist) ----
    // The root bone's world position plus the bone's, in this node's space.
    eng::Vec2 getBonePosition(const std::string& bone);
    eng::Vec2 getBonePosition(const skel::Bone* bone) const;
    eng::Vec2 getBoneWorldPosition(const std::string& bone);
    eng::Vec2 getBoneWorldPosition(const skel::Bone* bone) const;
    eng::Vec2 getSlotPosition(const std::string& slot);
    eng::Vec2 getSlotPosition(const skel::Slot* slot) const;
    eng::Vec2 getSlotWorldPosition(const std::string& slot);
    eng::Vec2 getSlotWorldPosition(const skel::Slot* slot) const;
    // The anchor that puts a picture of the slot's region attachment where the attachment is drawn.
    eng::Vec2 getSlotAnchorPoint(const std::string& slot);
    eng::Vec2 getSlotAnchorPoint(const skel::Slot* slot) const;
    // Anchor, position (the node's own position plus the root's and bone's), the attachment's size and the
    // bone's local rotation; false (centre anchor, zeros) without a region attachment of non-zero size.
    bool getSlotInfo(const std::string& slot, eng::Vec2& anchor, eng::Vec2& position, eng::Size& size,
                     float& rotation);
    bool getSlotInfo(const skel::Slot* slot, eng::Vec2& anchor, eng::Vec2& position, eng::Size& size,
                     float& rotation) const;

    // ---- binding nodes ----
    bool bindNodeToBone(eng::Node* node, const std::string& bone, eng::Vec2 offset = {},
                        bool followRotation = false, float rotationOffset = 0, bool followScale = false,
                        float scaleFactor = 1);
    bool bindNodeToBone(eng::Node* node, skel::Bone* bone, eng::Vec2 offset = {}, bool followRotation = false,
                        float rotationOffset = 0, bool followScale = false, float scaleFactor = 1);
    // Follows the slot's bone and the placement of its region attachment (the named one, else the current
    // one); false when the slot or such an attachment does not exist.
    bool bindNodeToSlotAttachment(eng::Node* node, const std::string& slot,
                                  const std::string& attachment = {}, bool followRotation = false,
                                  bool followScale = false, eng::Vec2 offset = {}, float rotationOffset = 0,
                                  float scaleFactor = 1);
    // The first binding of the node.
    void removeBindNode(eng::Node* node);

    // ---- slot opacity and fades (opacity 0 to 255) ----
    void setSlotOpacity(const std::string& slot, int opacity);
    // 255 when the slot does not exist.
    int getSlotOpacity(const std::string& slot);
    void slotFadeTo(const std::string& slot, float duration, int opacity);
    void slotFadeIn(const std::string& slot, float duration) { slotFadeTo(slot, duration, 255); }
    void slotFadeOut(const std::string& slot, float duration) { slotFadeTo(slot, duration, 0); }
    void stopSlotFadeTo(const std::string& slot);
    void clearSlotFadeTo() { fades_.clear(); }

    // ---- slot pictures ----
    // Shows the texture (a registered name or a file) in the slot, placed like the slot's setup attachment
    // (else its current one); false, with nothing changed, when the slot, a region to take the placement
    // from, or the texture is missing.
    bool setSlotTexture(const std::string& slot, const std::string& textureFile,
                        const std::string& pixelFormat = "RGBA8888", bool flipped = false);
    // Pass `flipped` for render textures, whose rows are stored bottom up.
    bool setSlotTexture(const std::string& slot, eng::Texture2D* texture, bool flipped = false);
    // Frees the slot's picture and leaves the slot empty.
    void clearSlotTexture(const std::string& slot);
    // Paints the image (cleared to transparent without one) over the attachment's region of its page texture;
    // the attachment is the named one of the slot, else its current one, else its setup one. False for other
    // attachment kinds, rotated regions, regions outside the page and images of another size.
    bool setSlotAttachmentTexture(const std::string& slot, const std::string& attachment,
                                  const eng::Image* image);
    bool setSlotAttachmentTexture(const std::string& slot, const std::string& attachment,
                                  const std::string& imageFile);

    static constexpr const char* kSlotTextureKey = "_slotTextureKey_";

    // ---- pages and blending ----
    // Says whether the page images of an atlas file hold premultiplied pixels (a 3.8 atlas does not say;
    // later atlases say so with "pma:"). Read when the atlas is read, so call it before the first node on
    // that atlas is made; by default pages are straight and premultiplied when loaded.
    static void setPremultipliedAtlas(const std::string& atlasFile, bool premultiplied);
    // Whether this node's pages hold premultiplied pixels.
    bool isPremultipliedAlpha() const;
    // The blend function of a slot blend mode for a premultiplied or a straight source colour.
    static eng::BlendFunc blendFor(skel::BlendMode mode, bool premultipliedSource);
    // Draws slots with a dark colour, and multiply and screen slots of straight pages.
    static constexpr const char* kTwoColourProgram = "skeleton-two-colour";

private:
    struct BoneBinding {
        eng::RefPtr<eng::Node> node;
        skel::Bone* bone;
        eng::Vec2 offset;
        bool followRotation;
        float rotationOffset;
        bool followScale;
        float scaleFactor;
        std::optional<TQSlotPlacement> attachment;  // set for a slot binding
    };
    struct SlotFade {
        skel::Slot* slot;
        float speed;   // alpha per second
        float target;  // alpha
    };
    struct EntryListeners;
    struct EntryDispatch;

    bool initWithData(const skel::SkeletonData* data);
    // Runs `fn` with the node kept alive, for calls whose listeners may remove it.
    template <class Fn>
    void guarded(Fn&& fn) {
        eng::RefPtr<TQSkeletonAnimation> keep(this);
        fn();
    }
    EntryListeners& entryListeners(skel::TrackEntry& entry);
    // The state, the pose and the world transform; what the runtime's own update does.
    void advanceAnimation(float dt);
    void updateBindings();
    void updateSlotFades(float dt);
    eng::Rect runtimeBoundingBox() const;
    eng::Rect contentRectInNode() const;
    eng::Vec2 rootWorldPosition() const;
    std::optional<TQSlotPlacement> setupPlacement(const skel::Slot& slot) const;

    std::string skeletonFile_, atlasFile_;
    bool ownsData_ = false;
    eng::RefPtr<TQSkeletonData> holder_;
    const skel::SkeletonData* data_ = nullptr;
    // Before the skeleton, so slots never outlive the pictures they show.
    std::unordered_map<int, std::unique_ptr<TQSkeletonSlotPicture>> slotPictures_;  // by slot index
    std::unique_ptr<skel::Skeleton> skeleton_;
    std::unique_ptr<skel::AnimationState> state_;
    float timeScale_ = 1;

    std::vector<BoneBinding> bindings_;
    std::vector<SlotFade> fades_;
    std::map<int, std::string> animationNames_;  // by track
    StartListener startListener_;
    EndListener endListener_;
    CompleteListener completeListener_;
    EventListener eventListener_;

    skel::SkeletonDrawList drawList_;
    std::vector<eng::Vertex> vertices_;                   // kept between frames
    std::vector<eng::RefPtr<eng::UniformSet>> uniforms_;  // one per two-colour command, kept between frames
    eng::ProgramSelection program_;
};
