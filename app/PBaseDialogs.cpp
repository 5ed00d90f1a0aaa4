// PBase: photos through the snapshot layer with their e-mail, sharing and album buttons, and the information
// dialog with its feedback and rating buttons.
#include <string>

#include "app/Common.h"
#include "app/CommonSound.h"
#include "app/PBase.h"
#include "app/ProductSettings.h"
#include "framework/HXModalDialog.h"
#include "framework/HXPopupMenu.h"
#include "framework/HXSnapshotLayer.h"
#include "kit/TQButton.h"
#include "kit/TQLayerJson1x.h"
#include "kit/TQLog.h"
#include "kit/TQUtils.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/TextureCache.h"

// Takes photos and passes them on, and runs the information dialog. showSnapshot hides the
// controls, puts a picture and watermark into the scene just for the capture, and lets the
// snapshot layer show the result; the controls stay hidden until onSnapshotClick gets the close
// button, or return at once if nothing is shown. The share buttons work on the last capture, which
// TQUtils holds, so they need no photo passed to them. Mails from both the photo and the dialog
// are joined into one request by composeMail.
const TQLayoutFile PBase::kInfoDialog{"game/json/infoDialog.json", "PBase"};
// The node handles take kInfoDialog in their constructors, so they must stay below it: objects in
// one source file are initialised from top to bottom.
const TQLayoutNode<TQButton> PBase::kInfoClose{kInfoDialog, "close"};
const TQLayoutNode<TQButton> PBase::kInfoContactUs{kInfoDialog, "contactUs"};
const TQLayoutNode<TQButton> PBase::kInfoRateUs{kInfoDialog, "rateUs"};

namespace {

const TQFile kWatermarkFile{"appIcon.png", TQAssetKind::Image};
const TQFile kCloseFile{"button/snapshot/close.png", TQAssetKind::Image};
// The share buttons show their pressed look from the image's name with "_selected".
const TQFile kFacebookFile{"button/snapshot/facebook.png", TQAssetKind::Image};
const TQFile kFacebookSelectedFile{"button/snapshot/facebook_selected.png", TQAssetKind::Image};
const TQFile kEmailFile{"button/snapshot/email.png", TQAssetKind::Image};
const TQFile kEmailSelectedFile{"button/snapshot/email_selected.png", TQAssetKind::Image};
const TQFile kPhotosFile{"button/snapshot/photos.png", TQAssetKind::Image};
const TQFile kPhotosSelectedFile{"button/snapshot/photos_selected.png", TQAssetKind::Image};

// The image is a reference to one of the file constants above, which must outlive the row.
struct SnapshotButton {
    const TQFile& image;
    int tag;
    float scale;  // times TO_SCALE_HEIGHT, except for the close button
};
const SnapshotButton kSnapshotClose{kCloseFile, PBase::kTagSnapshotClose, 1};
// If TO_SCALE_HEIGHT were 1.5, the first button would be scaled by 1.2 and the other two by 1.05.
const SnapshotButton kSnapshotShares[] = {
    {kFacebookFile, PBase::kTagSnapshotFacebook, 0.8f},
    {kEmailFile, PBase::kTagSnapshotEmail, 0.7f},
    {kPhotosFile, PBase::kTagSnapshotPhotos, 0.7f},
};

// Recipient, subject, body and attachment, as the platform's mail request takes them.
void composeMail(const std::string& to, const std::string& subject, const std::string& body,
                 const std::string& attachment) {
    // All three separators are written even around empty fields, so each field keeps its place:
    // without body and attachment the request reads "to|subject||". A "|" inside a field would
    // shift those after it.
    std::string request = to + "|" + subject + "|" + body + "|" + attachment;
    TQUtils::callaction_void(device::BridgeAction::Mail, request.c_str());
}

// The last capture as a file to hand to the platform; empty (logged) when there is none.
std::string savedCapture() {
    std::string path = TQUtils::saveLastScreenShot(true, false);
    if (path.empty()) TQ_LOG("no photo could be saved");
    return path;
}

}  // namespace

// ---- photos
// -------------------------------------------------------------------------------------------------------

void PBase::initSnapshot() {
    // Without a snapshot layer the scene still works: showSnapshot then counts the photo as not
    // shown and brings the controls back.
    if (m_snapshotLayer) return;
    m_snapshotLayer = HXSnapshotLayer::create(
        [this](eng::Node* node, TQTouchEvent* event) { onSnapshotClick(node, event); });
    if (!m_snapshotLayer) return;
    m_snapshotLayer->addButton(kSnapshotClose.image.path(), kSnapshotClose.tag, kSnapshotClose.scale);
    for (const SnapshotButton& button : kSnapshotShares)
        m_snapshotLayer->addButton(button.image.path(), button.tag, TO_SCALE_HEIGHT * button.scale, 0, 0, "_",
                                   "selected");
    addChild(m_snapshotLayer, kSnapshotZOrder);
}

// A null image photographs the scene. onSnapshotBefore must come first, so the menu is hidden when
// the capture is made; onSnapshotAfter runs at the end whether or not a photo was shown.
void PBase::showSnapshot(const char* image) {
    onSnapshotBefore();
    Common::sound.play(Common::kCamera);

    eng::Rect rect;  // empty: the whole visible area
    eng::Sprite* picture = image ? eng::Sprite::create(image) : nullptr;
    // The width test also guards the division below. A 480 wide picture in a 960 wide visible area
    // is scaled by 2, its height by the same factor.
    if (picture && picture->getContentSize().width > 0) {
        picture->setScale(m_visibleSize.width / picture->getContentSize().width);
        picture->setAnchorPoint({0, 0});
        picture->setPosition(m_visibleOrigin);
        addChild(picture, kSnapshotZOrder);
        // Read after scale, anchor and position are set, so it is the area the picture covers on
        // screen and not its original size.
        rect = picture->getBoundingBox();
    } else if (image) {
        TQ_LOG("no picture %s to photograph; taking the screen", image);
        // With the picture null and the rect still empty, the photo covers the whole visible area
        // and the clean-up below skips the picture.
        picture = nullptr;
    }

    // Sits 20 units in from the visible area's lower right corner, also over a picture. If it
    // cannot be loaded, the photo is taken without it.
    eng::Sprite* watermark = eng::Sprite::create(kWatermarkFile.path());
    if (watermark) {
        watermark->setScale(TO_SCALE_HEIGHT);
        watermark->setAnchorPoint({1, 0});
        watermark->setPosition(visibleRight() - 20, m_visibleOrigin.y + 20);
        addChild(watermark, kSnapshotZOrder);
    } else {
        TQ_LOG("no watermark %s", kWatermarkFile.path());
    }

    bool shown = m_snapshotLayer && m_snapshotLayer->snapShow(this, rect, image == nullptr, true);

    if (watermark) watermark->removeFromParent();
    if (picture) {
        // The reference keeps the texture alive once the sprite is gone, so the pointer given to
        // removeTexture is still valid. Taking it out of the cache keeps a large picture from
        // staying there after its photo.
        eng::RefPtr<eng::Texture2D> texture(picture->getTexture());
        picture->removeFromParent();
        eng::TextureCache::getInstance().removeTexture(texture.get());
    }
    // Nothing is shown, so nothing will be closed: the controls hidden for the photo come back now.
    if (!shown) onSnapshotClosed();
    onSnapshotAfter();
}

void PBase::onSnapshotBefore() {
    // An override that hides more controls should bring them back in onSnapshotClosed, which also
    // runs when the photo fails.
    if (m_popupMenu) m_popupMenu->setVisible(false);
}

void PBase::onSnapshotClosed() {
    if (m_popupMenu) m_popupMenu->setVisible(true);
}

void PBase::onSnapshotClick(eng::Node* node, TQTouchEvent*) {
    // Closing gives the controls back through onSnapshotClosed, the counterpart of
    // onSnapshotBefore. A click on the album button that canClick refuses makes no sound and saves
    // nothing.
    if (!node) return;
    switch (node->getTag()) {
        case kTagSnapshotClose:
            Common::sound.play(Common::kClose);
            onSnapshotClosed();
            break;
        case kTagSnapshotEmail:
            Common::sound.play(Common::kButton);
            sendRecommendationMail();
            break;
        case kTagSnapshotFacebook:
            Common::sound.play(Common::kButton);
            sharePhoto();
            break;
        case kTagSnapshotPhotos:
            if (!TQUtils::canClick("photos", 2000)) break;
            Common::sound.play(Common::kButton);
            savePhotoToAlbum();
            break;
        default:
            break;
    }
}

void PBase::sendRecommendationMail() {
    // The recipient is left empty. The mail is sent even when no capture could be saved, with an
    // empty attachment, whereas sharePhoto does nothing in that case.
    composeMail("", product::kRecommendSubject, product::kRecommendBody, savedCapture());
}

void PBase::sharePhoto() {
    std::string path = savedCapture();
    if (!path.empty()) TQUtils::sharePhoto(path.c_str(), "", product::kFacebookAppId);
}

void PBase::savePhotoToAlbum() {
    TQUtils::saveLastScreenShotToSystemAlbum(product::kAlbumName, true, false);
}

// ---- the information dialog
// ---------------------------------------------------------------------------------------

void PBase::showInfoDialog() {
    // The sound comes before the layout is loaded, so it is heard even when the dialog cannot be
    // shown.
    Common::sound.play(Common::kPopup);
    TQLayerJson1x* layout = TQLayerJson1x::create(kInfoDialog.path());
    if (!layout) {
        TQ_LOG("no information dialog %s", kInfoDialog.path());
        return;
    }
    layout->setIgnoreAnchorPointForPosition(false);
    layout->setPosition(m_winSize.width / 2, m_winSize.height / 2);
    layout->setAnchorPoint({0.5f, 0.5f});
    // The dialog's back key presses its back button: this one.
    if (TQButton* close = kInfoClose.in(layout)) close->setTag(HXModalDialog::kBackButtonTag);
    // The dialog is created only further down, so the handler looks for it at click time as the
    // layout's parent. If the parent is not a modal dialog, the click just makes its sound.
    kInfoClose.setOnClick(layout, [layout](eng::Node*, TQTouchEvent*) {
        Common::sound.play(Common::kClose);
        if (auto* dialog = dynamic_cast<HXModalDialog*>(layout->getParent())) dialog->close(-1);
    });
    // This handler and the next use the layer itself; the dialog holding their buttons is added as
    // its child below.
    kInfoContactUs.setOnClick(layout, [this](eng::Node*, TQTouchEvent*) {
        Common::sound.play(Common::kButton);
        sendFeedbackMail();
    });
    kInfoRateUs.setOnClick(layout, [this](eng::Node*, TQTouchEvent*) {
        Common::sound.play(Common::kButton);
        promptForRating();
    });
    HXModalDialog* dialog = HXModalDialog::create(layout, true);
    if (!dialog) return;
    addChild(dialog, kInfoDialogZOrder);
    dialog->show(HXModalDialogAnimationType::Bounce);
}

void PBase::sendFeedbackMail() {
    // A version of "1.2" puts " V1.2" after the game's name in the subject. Body and attachment
    // stay empty.
    std::string version = TQUtils::callaction_retstr(device::BridgeAction::AppVersion, "");
    composeMail(product::kSupportAddress, std::string(product::kGameName) + " V" + version, "", "");
}

void PBase::promptForRating() {
    TQUtils::promptForRating(nullptr, product::kRatingMessage, product::kStoreAddress, false);
}
