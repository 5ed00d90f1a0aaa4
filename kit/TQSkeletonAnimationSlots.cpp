// Skeleton nodes: slot opacity and fades, pictures shown in slots, and painting into attachment regions.
#include <algorithm>
#include <cstring>

#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSkeletonTextures.h"
#include "platform/engine/data/Image.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/skeleton/Atlas.h"

namespace {

// Reads the region by the attachment's own type tag, which is what makes each static_cast valid.
// Types other than region and mesh give null, so the caller has to test the result before
// painting.
const skel::AtlasRegion* regionOf(const skel::Attachment& attachment) {
    switch (attachment.type()) {
        case skel::AttachmentType::Region:
            return static_cast<const skel::RegionAttachment&>(attachment).region;
        case skel::AttachmentType::Mesh:
            return static_cast<const skel::MeshAttachment&>(attachment).region;
        default:
            break;
    }
    return nullptr;
}

}  // namespace

// ---- opacity and fades
// --------------------------------------------------------------------------------------

void TQSkeletonAnimation::setSlotOpacity(const std::string& slot, int opacity) {
    // An unknown slot is ignored. Opacity is clamped before scaling, so 300 stores 1.0 and -5
    // stores 0. A fade already running on the slot is not stopped; its next step carries on from
    // the alpha set here.
    if (skel::Slot* found = skeleton_->findSlot(slot))
        found->color.a = float(std::clamp(opacity, 0, 255)) / 255;
}

int TQSkeletonAnimation::getSlotOpacity(const std::string& slot) {
    const skel::Slot* found = skeleton_->findSlot(slot);
    // The conversion truncates, so an alpha of 0.5 gives 127 (127.5 cut down). A slot that does
    // not exist reads as fully opaque.
    return found ? int(std::clamp(found->color.a, 0.0f, 1.0f) * 255) : 255;
}

void TQSkeletonAnimation::slotFadeTo(const std::string& slot, float duration, int opacity) {
    skel::Slot* found = skeleton_->findSlot(slot);
    // Written as !(duration > 0) so that NaN is refused along with zero and negatives, which keeps
    // the division below well defined.
    if (!found || !(duration > 0) || getSlotOpacity(slot) == opacity) return;
    // A slot has at most one fade: two entries would both add their step to the same alpha on
    // every update.
    stopSlotFadeTo(slot);
    float target = float(std::clamp(opacity, 0, 255)) / 255;
    // Speed is signed alpha per second. Fading from 1.0 to opacity 0 over 2 seconds stores speed
    // -0.5 and target 0.
    fades_.push_back({found, (target - found->color.a) / duration, target});
}

void TQSkeletonAnimation::stopSlotFadeTo(const std::string& slot) {
    const skel::Slot* found = skeleton_->findSlot(slot);
    // An unknown slot gives null here and matches nothing, since slotFadeTo only stores slots it
    // has found.
    std::erase_if(fades_, [found](const SlotFade& fade) { return fade.slot == found; });
}

void TQSkeletonAnimation::updateSlotFades(float dt) {
    if (!(dt > 0)) return;
    // The predicate also moves the slot's alpha, and erasing calls it once per fade. With speed
    // -0.5 and dt 0.5, alpha goes from 1.0 to 0.75 and the fade stays in the list.
    std::erase_if(fades_, [dt](const SlotFade& fade) {
        float alpha = fade.speed * dt + fade.slot->color.a;
        // The sign of the speed decides which side of the target counts as past it. A speed of
        // zero ends at once, and an overshooting step is replaced by the exact target.
        bool ended = (fade.speed >= 0 && alpha >= fade.target) || (fade.speed <= 0 && alpha <= fade.target);
        fade.slot->color.a = ended ? fade.target : alpha;
        return ended;
    });
}

// ---- pictures shown in slots
// --------------------------------------------------------------------------------

std::optional<TQSlotPlacement> TQSkeletonAnimation::setupPlacement(const skel::Slot& slot) const {
    // The setup attachment is preferred over the one showing, so replacing a picture repeatedly
    // keeps taking the placement from the skeleton's own data.
    const std::string& setupName = slot.data().attachmentName;
    const skel::Attachment* source =
        setupName.empty() ? nullptr : skeleton_->getAttachment(slot.data().index, setupName);
    if (!source) source = slot.attachment();
    // Only a region carries a placement to copy. A setup attachment that is a mesh yields nothing,
    // even if the slot is showing a region at the moment.
    if (!source || source->type() != skel::AttachmentType::Region) return std::nullopt;
    return TQSlotPlacement::of(static_cast<const skel::RegionAttachment&>(*source));
}

bool TQSkeletonAnimation::setSlotTexture(const std::string& slot, const std::string& textureFile,
                                         const std::string& pixelFormat, bool flipped) {
    skel::Slot* found = skeleton_->findSlot(slot);
    if (!found) {
        TQ_LOG("slot not found: %s", slot.c_str());
        return false;
    }
    // Taken before anything is made or freed: the slot may be showing the picture about to be replaced.
    std::optional<TQSlotPlacement> placement = setupPlacement(*found);
    if (!placement) {
        TQ_LOG("slot has no region to place a picture like: %s", slot.c_str());
        return false;
    }
    eng::Texture2D* texture = tq::findSkeletonTexture(textureFile);
    // The texture is looked up first because its content size goes into the atlas text; until
    // setAttachment below, every failure leaves the slot and its previous picture as they were.
    if (!texture) return false;
    auto picture = TQSkeletonSlotPicture::create(textureFile, pixelFormat, texture->getContentSize(), flipped,
                                                 *placement);
    if (!picture) return false;
    found->setAttachment(picture->attachment());
    // The slot has moved on, so the previous picture (shown or not) can go.
    slotPictures_[found->data().index] = std::move(picture);
    return true;
}

bool TQSkeletonAnimation::setSlotTexture(const std::string& slot, eng::Texture2D* texture, bool flipped) {
    if (!texture) return false;
    // The page retains the texture while it reads the atlas, so the name is needed only for that long.
    tq::_addSlotAttachmentTexture(kSlotTextureKey, texture);
    // The shared key is registered just around this call and removed whether or not it succeeds,
    // so the next texture can use the same name.
    bool shown = setSlotTexture(slot, kSlotTextureKey, "RGBA8888", flipped);
    tq::_removeSlotAttachmentTexture(kSlotTextureKey);
    return shown;
}

void TQSkeletonAnimation::clearSlotTexture(const std::string& slot) {
    skel::Slot* found = skeleton_->findSlot(slot);
    if (!found) return;
    // Detach before erasing, because the slot would otherwise point at an attachment freed with
    // its picture. The slot is left empty; its setup attachment is not put back.
    found->setAttachment(nullptr);
    slotPictures_.erase(found->data().index);
}

// ---- painting into attachment regions
// -----------------------------------------------------------------------

bool TQSkeletonAnimation::setSlotAttachmentTexture(const std::string& slot, const std::string& attachment,
                                                   const eng::Image* image) {
    skel::Slot* found = skeleton_->findSlot(slot);
    if (!found) return false;
    int index = found->data().index;
    // The target is looked for in three steps: the named attachment, then the one showing, then
    // the setup one. A name that is not found therefore falls through to what the slot shows.
    const skel::Attachment* target =
        attachment.empty() ? nullptr : skeleton_->getAttachment(index, attachment);
    if (!target) target = found->attachment();
    if (!target && !found->data().attachmentName.empty()) {
        target = skeleton_->getAttachment(index, found->data().attachmentName);
    }
    const skel::AtlasRegion* region = target ? regionOf(*target) : nullptr;
    if (!region) return false;
    // A rotated region lies on its side on the page; writing the picture upright would paint over its
    // neighbours on a page every skeleton of the atlas shares.
    if (region->rotate) {
        TQ_LOG("cannot paint a rotated region: %s", region->name.c_str());
        return false;
    }
    auto* texture = static_cast<eng::Texture2D*>(region->page->texture());
    if (!texture || texture->isRenderTarget()) return false;

    int pageWidth = texture->getPixelsWide(), pageHeight = texture->getPixelsHigh();
    // Texture coordinates are fractions of the page size given by the atlas, so u = 0.25 on a page
    // 256 wide gives left = 64. Rounding absorbs the float error that truncation could turn into
    // 63.
    int left = int(std::lround(float(region->page->width()) * region->u));
    int top = int(std::lround(float(region->page->height()) * region->v));
    int width = region->width, height = region->height;
    // Bounds are tested against the texture's real pixels, since the row writes below do no
    // checking. With left 480 and width 64 on a 512 page, 544 > 512 is refused.
    if (width <= 0 || height <= 0 || left < 0 || top < 0 || left + width > pageWidth ||
        top + height > pageHeight) {
        TQ_LOG("region lies outside its page: %s", region->name.c_str());
        return false;
    }
    // Sizes must match exactly: nothing is scaled, and the copy reads width × height pixels from
    // the image. A null image skips this test and clears the region to transparent.
    if (image && (image->width() != width || image->height() != height)) {
        TQ_LOG("picture of %dx%d for a region of %dx%d: %s", image->width(), image->height(), width, height,
               region->name.c_str());
        return false;
    }

    bool premultiply = texture->hasPremultipliedAlpha() && image && !image->isPremultiplied();
    std::vector<uint8_t> pixels = texture->getPixels();
    size_t rowBytes = size_t(width) * 4;
    for (int row = 0; row < height; ++row) {
        // Rows are apart by the page's width, not the region's. For a page 256 wide with top 10
        // and left 64, row 0 starts at (10 × 256 + 64) × 4 = byte 10496.
        uint8_t* out = pixels.data() + (size_t(top + row) * size_t(pageWidth) + size_t(left)) * 4;
        if (!image) {
            std::memset(out, 0, rowBytes);
            continue;
        }
        const uint8_t* in = image->pixels().data() + size_t(row) * rowBytes;
        std::memcpy(out, in, rowBytes);
        if (!premultiply) continue;
        // Scales the three colour bytes by the alpha in the fourth, which stays untouched. Adding
        // 127 rounds to nearest: colour 201 at alpha 128 gives (25728 + 127) / 255 = 101.
        for (size_t i = 0; i < rowBytes; i += 4) {
            for (size_t c = 0; c < 3; ++c)
                out[i + c] = uint8_t((out[i + c] * out[i + 3] + 127) / 255);
        }
    }
    // The whole page is handed back, with its premultiplied flag unchanged, so the other regions
    // keep the pixels read above.
    return texture->updatePixels(pageWidth, pageHeight, std::move(pixels), texture->hasPremultipliedAlpha());
}

bool TQSkeletonAnimation::setSlotAttachmentTexture(const std::string& slot, const std::string& attachment,
                                                   const std::string& imageFile) {
    eng::Image image;
    // A file that cannot be loaded stops here, before the null-image case that would clear the
    // region.
    if (!image.initWithFile(imageFile)) return false;
    return setSlotAttachmentTexture(slot, attachment, &image);
}
