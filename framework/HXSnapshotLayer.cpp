// HXSnapshotLayer: the frame, the photo and the buttons laid out for each picture, the flash and hiding.
#include "framework/HXSnapshotLayer.h"

#include "framework/HXToolbar.h"
#include "kit/TQButton.h"
#include "kit/TQLog.h"
#include "kit/TQUtils.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/scene/Director.h"

// Shows one captured picture at a time in a frame sized to fit it, with a close button and a row
// of other buttons. init leaves the layer hidden and works out the frame's two fitting factors;
// addButton fills the row. Both snapShow forms end in show, which lays everything out again and
// either turns the controls on at once or starts the flash, whose last action turns them on. hide
// undoes this, and button clicks go through onButtonClick to the owner's callback.
const TQFile HXSnapshotLayer::kFrameFile{"snapshotBg.png", TQAssetKind::Image};
const TQFile HXSnapshotLayer::kFlashFile{"snapshotEffect.png", TQAssetKind::Image};

namespace {

constexpr float kFlashScale = 1000;
constexpr float kFlashFadeSeconds = 0.25f;
constexpr float kFlashPauseSeconds = 0.3f;

}  // namespace

HXSnapshotLayer* HXSnapshotLayer::create(ButtonCallback callback) {
    return eng::createInit<HXSnapshotLayer>(std::move(callback));
}

bool HXSnapshotLayer::init(ButtonCallback callback) {
    if (!TQLayer::init()) return false;
    m_onButtonClick = std::move(callback);

    eng::Director& director = eng::Director::getInstance();
    eng::Size win = director.getWinSize();
    setClickAble(true);
    noClickMoveEffect();
    setTouchSwallowsTouches(true);
    setCustomizeTouchRect({0, 0, win.width, win.height}, false);
    setVisible(false);
    setEnabled(false, true);

    m_frame = eng::Sprite::create(kFrameFile.path());
    eng::Size frame = m_frame ? m_frame->getContentSize() : eng::Size();
    if (frame.width > 0 && frame.height > 0) {
        eng::Size visible = director.getVisibleSize();
        // Factors that stretch the frame to the visible area: a 480 x 320 frame on a 960 x 640
        // screen gives 2 and 2. The setters can replace them before show uses them.
        m_scaleToWidth = visible.width / frame.width;
        m_scaleToHeight = visible.height / frame.height;
    } else {
        // Without a frame there is nothing to fit a photo into; show refuses every picture.
        TQ_LOG("no usable frame picture %s", kFrameFile.path());
        // An empty sprite stands in because show and setControlVisibleEnabled use m_frame without
        // a null check.
        if (!m_frame) m_frame = eng::Sprite::create();
    }
    addChild(m_frame, kFrameZOrder);

    addChild(HXToolbar::createBackKey([this] { hide(true); }));
    return true;
}

void HXSnapshotLayer::onEnter() {
    TQLayer::onEnter();
    // Later entries must not save again: after hide the buttons are invisible, and saving that
    // would keep them out of the photos that follow.
    if (!m_firstEnter) return;
    m_firstEnter = false;
    for (TQButton* button : m_buttons)
        button->saveCurrentVisible();
}

TQButton* HXSnapshotLayer::addButton(const std::string& image, int tag, float scale, float x, float y,
                                     const std::string& suffix, const std::string& extra, int touchPriority) {
    TQButton* button = TQButton::create(image);
    if (!button) {
        TQ_LOG("no button image %s", image.c_str());
        return nullptr;
    }
    button->setGlobalZOrder(getGlobalZOrder());
    button->setTag(tag);
    button->setScale(scale);
    // A "|" suffix swaps whole files, and the release goes back to this one.
    button->setNormalFileName(image);
    if (!suffix.empty()) button->setSelectedSpriteSuffix(suffix, extra, false);
    button->setTouchPriority(touchPriority);
    button->setTouchSwallowsTouches(true);
    button->setOnClick([this](eng::Node* node, TQTouchEvent* event) { onButtonClick(node, event); });
    if (!suffix.empty() && !extra.empty()) button->noClickMoveEffect();
    button->setEnabled(false, true);
    if (tag == kCloseButtonTag) {
        m_closeButton = button;
    } else {
        m_buttons.push_back(button);
    }
    if (x != 0 || y != 0) button->setPosition(x, y);
    addChild(button, kButtonZOrder);
    return button;
}

// ---- showing
// ------------------------------------------------------------------------------------------------------

bool HXSnapshotLayer::snapShow(eng::Node* node, const eng::Rect& rect, bool flash, bool frameSize) {
    return show(TQUtils::captureScreen(node, rect, frameSize), flash);
}

bool HXSnapshotLayer::snapShow(const char* file, bool flash) {
    return show(file ? TQUtils::captureScreenFromFile(file) : nullptr, flash);
}

bool HXSnapshotLayer::show(eng::Texture2D* picture, bool flash) {
    // Width and height are divisors below, so a zero must stop here, before the previous photo is
    // touched.
    if (!picture || picture->getPixelsWide() <= 0 || picture->getPixelsHigh() <= 0) {
        TQ_LOG("no picture to show");
        return false;
    }
    eng::Size frameSize = m_frame->getContentSize();
    if (frameSize.width <= 0 || frameSize.height <= 0) {
        TQ_LOG("no frame to show the picture in");
        return false;
    }
    // Each photo is laid out unscaled; an earlier fit must not shrink this one.
    setScale(1);
    if (m_photo) m_photo->removeFromParent();
    m_photo = eng::Sprite::createWithTexture(picture);
    addChild(m_photo, kPhotoZOrder);

    eng::Director& director = eng::Director::getInstance();
    eng::Size win = director.getWinSize(), visible = director.getVisibleSize();
    float pw = float(picture->getPixelsWide()), ph = float(picture->getPixelsHigh());
    float fw = frameSize.width, fh = frameSize.height;
    bool landscape = win.width >= win.height;

    // The frame takes the picture's proportions.
    float frameScaleX = landscape ? (fh * m_scaleToHeight * pw / ph - 20) / fw : m_scaleToWidth;
    // Landscape fixes the height and derives the width, portrait the reverse. A 960 x 640 picture
    // with a 480 x 320 frame and factors of 2 gives (640 * 960 / 640 - 20) / 480, about 1.96
    // across, and 2 up, so the frame measures 940 x 640.
    float frameScaleY = landscape ? m_scaleToHeight : (fw * m_scaleToWidth * ph / pw - 15) / fh;
    m_frame->setScale(frameScaleX, frameScaleY);
    m_frame->setPosition(win.width / 2, win.height / 2);
    eng::Rect frame = m_frame->getBoundingBox();

    if (m_closeButton) {
        if (landscape) {
            m_closeButton->setAnchorPoint({0.5f, 0.5f});
            m_closeButton->setPosition(frame.getMaxX() - frameScaleX * 66,
                                       frame.getMaxY() - frameScaleY * 42);
        } else {
            m_closeButton->setAnchorPoint({1, 1});
            m_closeButton->setPosition(frame.getMaxX() - 5, frame.getMaxY());
        }
    }

    float photoScale = landscape ? visible.height / ph * 0.775f : visible.width / pw * 0.8f;
    m_photo->setScale(photoScale);
    m_photo->setAnchorPoint({0.5f, 1});
    float photoWidth = pw * photoScale, photoHeight = ph * photoScale;
    // The photo hangs from its top edge. In the landscape example it is 744 x 496, which leaves
    // 144 of height: 57.6 goes above and 86.4 below, where the buttons sit. Portrait leaves half
    // the frame's spare width above the photo, after taking off 16 scaled units.
    float photoTop = landscape ? frame.getMaxY() - (frame.size.height - photoHeight) * 0.4f
                               : frame.getMaxY() - (frame.size.width - frameScaleX * 16 - photoWidth) * 0.5f;
    m_photo->setPosition(win.width / 2, photoTop);
    placeButtonRow(frame, m_photo->getBoundingBox(), frameScaleY);

    // Shrinks the whole layer when the frame overflows. A 1280 x 640 picture gives a frame 1260
    // wide, so on a 960 wide screen the layer is scaled by about 0.76. Height is looked at only
    // when the width fits.
    if (visible.width < frame.size.width) {
        setScale(visible.width / frame.size.width);
    } else if (frame.size.height > visible.height) {
        setScale(visible.height / frame.size.height);
    }

    setVisible(true);
    if (flash) {
        playCameraEffect();
    } else {
        setControlVisibleEnabled(true);
    }
    return true;
}

void HXSnapshotLayer::placeButtonRow(const eng::Rect& frame, const eng::Rect& photo, float frameScaleY) {
    if (m_buttons.empty()) return;
    float y = photo.getMinY() - (photo.getMinY() - (frame.getMinY() + frameScaleY * 34)) * 0.5f;
    auto width = [](TQButton* button) { return button->getBoundingBox().size.width; };
    if (m_buttons.size() == 1) {
        m_buttons[0]->setPosition(photo.getMaxX() - width(m_buttons[0]) / 2 - 20, y);
        return;
    }
    float total = 0;
    for (TQButton* button : m_buttons)
        total += width(button);
    // There is one gap more than there are buttons, so both ends get one too. Three 100 wide
    // buttons under a 744 wide photo leave gaps of 111. Buttons the owner keeps hidden still take
    // up their place.
    float gap = (photo.size.width - total) / float(m_buttons.size() + 1);
    float right = photo.getMinX();
    for (TQButton* button : m_buttons) {
        float half = width(button) / 2;
        float x = right + gap + half;
        button->setPosition(x, y);
        right = x + half;
    }
}

// ---- the flash
// ----------------------------------------------------------------------------------------------------

void HXSnapshotLayer::playCameraEffect() {
    if (!m_flash) {
        m_flash = eng::Sprite::create(kFlashFile.path());
        if (!m_flash) {
            TQ_LOG("no flash picture %s", kFlashFile.path());
            // With an empty sprite the sequence still runs, and its last step still brings the
            // controls back.
            m_flash = eng::Sprite::create();
        }
        m_flash->setScale(kFlashScale);
        addChild(m_flash, kFlashZOrder);
    }
    eng::Size win = eng::Director::getInstance().getWinSize();
    // show may have scaled the layer, so the screen's centre has to be turned into the layer's own
    // coordinates.
    m_flash->setPosition(convertToNodeSpace({win.width / 2, win.height / 2}));
    setControlVisibleEnabled(false);
    // A sequence left from an earlier flash would turn the controls on in the middle of this one.
    m_flash->stopAllActions();
    m_flash->setVisible(true);
    m_flash->setOpacity(255);
    m_flash->runAction(eng::Sequence::create(eng::FadeOut::create(kFlashFadeSeconds), eng::Hide::create(),
                                             eng::DelayTime::create(kFlashPauseSeconds),
                                             eng::CallFunc::create([this] { onCameraEffectEnded(); })));
}

void HXSnapshotLayer::onCameraEffectEnded() {
    setControlVisibleEnabled(true);
}

// ---- controls and hiding
// ------------------------------------------------------------------------------------------

void HXSnapshotLayer::setControlVisibleEnabled(bool enabled) {
    setEnabled(enabled);
    if (m_closeButton) {
        m_closeButton->setEnabled(enabled);
        m_closeButton->setVisible(enabled);
    }
    for (TQButton* button : m_buttons) {
        button->setEnabled(enabled);
        button->setVisible(enabled && button->getSavedVisible());
    }
    m_frame->setVisible(enabled);
    if (m_photo) m_photo->setVisible(enabled);
}

void HXSnapshotLayer::hide(bool notify) {
    // The owner's callback may remove the layer from the scene; this reference keeps it alive
    // until the method returns.
    eng::RefPtr<HXSnapshotLayer> keep(this);
    // A flash still running would bring the controls of the hidden layer back when it ends.
    if (m_flash) {
        m_flash->stopAllActions();
        // Stopping can leave the sprite half faded and visible, and it would lie over the next
        // photo shown without a flash.
        m_flash->setVisible(false);
    }
    setVisible(false);
    setControlVisibleEnabled(false);
    if (notify && m_closeButton && m_onButtonClick) {
        // Calls a copy, since the callback may call setOnButtonClick and so replace the function
        // object while it runs.
        ButtonCallback callback = m_onButtonClick;
        callback(m_closeButton, nullptr);
    }
}

void HXSnapshotLayer::onButtonClick(eng::Node* node, TQTouchEvent* event) {
    eng::RefPtr<HXSnapshotLayer> keep(this);
    // No notify here, because the callback below already reports this click; hide(true) would
    // report it twice.
    if (node && node->getTag() == kCloseButtonTag) hide(false);
    if (m_onButtonClick) {
        ButtonCallback callback = m_onButtonClick;
        callback(node, event);
    }
}
