// The magnifier: a button with a number of uses. Each granted use but the last starts the cooling animation,
// during which it grants none; the last leaves only its spent picture. It can also wobble to invite a use.
//
// The ready picture lies in a clipping layer over the spent one, so shrinking the clip rectangle uncovers the
// spent picture; the cooling skeleton plays inside the same clip.
#pragma once

#include <string>

#include "kit/TQLayer.h"

class TQSkeletonAnimation;
class TQSprite;

class _searchButton : public TQLayer {
public:
    enum State { Ready = 0, Cooling = 1, Spent = 2 };

    static _searchButton* create(const std::string& readyFile, const std::string& spentFile, float fillTime,
                                 int uses);

    using TQLayer::init;
    virtual bool init(const std::string& readyFile, const std::string& spentFile, float fillTime, int uses);

    // Centres the button on a world point.
    void setMyPosition(const eng::Vec2& world);
    // Spends a use when ready; false (nothing spent) otherwise.
    bool touchButton();
    // Wobbles when ready with uses left; false otherwise.
    bool canUseIt();
    // A fill-by-time display of the ready picture, for a scene that schedules it.
    void updateRect(float dt);

    int getState() const { return m_state; }
    int getUsesMade() const { return m_usesMade; }
    TQSkeletonAnimation* getCoolingSkeleton() const { return m_cooling; }
    TQLayer* getClipLayer() const { return m_clip; }

private:
    void composing();
    void onTimerSkeletonPlayOver();

    TQSprite* m_ready = nullptr;               // in the clip layer
    TQSprite* m_spent = nullptr;               // a child
    TQLayer* m_clip = nullptr;                 // a child
    TQSkeletonAnimation* m_cooling = nullptr;  // in the clip layer
    float m_fillTime = 0, m_fill = 0;
    int m_uses = 0, m_usesMade = 0;
    int m_state = Ready;
};
