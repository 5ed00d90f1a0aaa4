// The photo frame: a white flash, then a captured picture in a frame of the picture's proportions, with a
// close button in the frame's corner and a row of share buttons under the picture.
//
// Hidden, the layer is touch-transparent and its buttons are disabled; shown, it swallows every touch. What
// the buttons do is the owner's business: every click goes to the owner's callback, a click on the close
// button (tag 3104) after the layer has hidden itself, and the platform's back key while the photo is shown
// acts as that close click. Share buttons keep the visibility they had when the layer first entered the
// scene, so an owner can leave some of them out; buttons must be added before that. Each photo replaces the
// previous one and is laid out afresh, the fit to a narrow screen included. A missing, empty or unreadable
// picture shows nothing, and show answers false so the owner can restore what it hid for the photo.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/TQHandles.h"
#include "kit/TQLayer.h"
#include "platform/engine/base/Math.h"

namespace eng {
class Sprite;
class Texture2D;
}  // namespace eng
class TQButton;

class HXSnapshotLayer : public TQLayer {
public:
    using ButtonCallback = std::function<void(eng::Node*, TQTouchEvent*)>;

    static constexpr int kCloseButtonTag = 3104;
    static const TQFile kFrameFile;
    static const TQFile kFlashFile;
    static constexpr int kFrameZOrder = 0;
    static constexpr int kPhotoZOrder = 1;
    static constexpr int kButtonZOrder = 2;
    static constexpr int kFlashZOrder = 10010;

    static HXSnapshotLayer* create(ButtonCallback callback);

    using TQLayer::init;  // the plain layer initialiser stays callable beside this one
    virtual bool init(ButtonCallback callback);
    void onEnter() override;

    // The suffixes name the pressed picture; x and y 0 leave the placement to show. Null when the image is
    // missing.
    TQButton* addButton(const std::string& image, int tag, float scale = 1, float x = 0, float y = 0,
                        const std::string& suffix = "", const std::string& extra = "", int touchPriority = 0);

    // Captures `node` (the visible area when the rectangle is empty); `frameSize` captures in frame-buffer
    // pixels. False when there was nothing to show.
    bool snapShow(eng::Node* node, const eng::Rect& rect, bool flash, bool frameSize);
    bool snapShow(eng::Node* node, bool flash, bool frameSize) {
        return snapShow(node, {}, flash, frameSize);
    }
    bool snapShow(const char* file, bool flash);
    bool show(eng::Texture2D* picture, bool flash);
    // `notify` tells the owner, as a click on the close button would.
    void hide(bool notify);
    void playCameraEffect();
    void onCameraEffectEnded();
    void setControlVisibleEnabled(bool enabled);

    void setScaleToWidth(float scale) { m_scaleToWidth = scale; }
    void setScaleToHeight(float scale) { m_scaleToHeight = scale; }
    float getScaleToWidth() const { return m_scaleToWidth; }
    float getScaleToHeight() const { return m_scaleToHeight; }
    eng::Sprite* getSnapshotSprite() const { return m_photo; }
    eng::Sprite* getFrameSprite() const { return m_frame; }
    eng::Sprite* getFlashSprite() const { return m_flash; }
    TQButton* getCloseButton() const { return m_closeButton; }
    const std::vector<TQButton*>& getButtons() const { return m_buttons; }
    void setOnButtonClick(ButtonCallback callback) { m_onButtonClick = std::move(callback); }

private:
    void onButtonClick(eng::Node* node, TQTouchEvent* event);
    void placeButtonRow(const eng::Rect& frame, const eng::Rect& photo, float frameScaleY);

    float m_scaleToWidth = 1, m_scaleToHeight = 1;
    bool m_firstEnter = true;
    // All children of the layer.
    eng::Sprite* m_photo = nullptr;
    eng::Sprite* m_flash = nullptr;
    eng::Sprite* m_frame = nullptr;
    TQButton* m_closeButton = nullptr;
    std::vector<TQButton*> m_buttons;
    ButtonCallback m_onButtonClick;
};
