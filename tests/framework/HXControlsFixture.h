// The fixture of the dialog, toolbar, menu and photo-frame tests: the kit fixture on the sample pack, with
// the toolbars' shared key times cleared, and small builders for the nodes these tests put on screen.
#pragma once

#include <string>

#include "framework/HXToolbar.h"
#include "kit/TQButton.h"
#include "kit/TQLayer.h"
#include "kit/TQSprite.h"
#include "tests/kit/KitFixture.h"

namespace mivel::test {

class HXControlsFixture : public KitFixture {
protected:
    // 80 x 80 pictures of the sample pack.
    static constexpr const char* kButtonImage = "button/back.png";
    static constexpr const char* kOtherButtonImage = "button/home.png";
    // A 180 x 120 picture.
    static constexpr const char* kPanelImage = "game/infoDialog/bg.png";

    // A panel centred on the window with a button of `buttonTag` in its top right corner (none for -1).
    static TQLayer* makePanel(int buttonTag) {
        TQLayer* panel = TQLayer::create();
        panel->setName("panel");
        TQSprite* bg = TQSprite::create(kPanelImage);
        bg->setName("panel.bg");
        bg->setPosition(681, 384);
        bg->setScale(2);
        panel->addChild(bg);
        if (buttonTag != -1) {
            TQButton* button = TQButton::create(kButtonImage);
            button->setName("panel.button");
            button->setTag(buttonTag);
            button->setPosition(820, 470);
            panel->addChild(button, 1);
        }
        return panel;
    }

    void advanceMs(int ms) { harness->advance(ms / 1000.0); }
};

}  // namespace mivel::test
