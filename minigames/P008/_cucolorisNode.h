// The reveal of a found object in its frame: its coloured picture appears from the bottom up over the grey
// silhouette, in a clipping layer whose clip rectangle grows with the time.
#pragma once

#include <functional>

#include "kit/TQLayer.h"

class TQSprite;

class _cucolorisNode : public TQLayer {
public:
    using Done = std::function<void(TQSprite* silhouette)>;

    // The coloured picture of a silhouette: its file with the character before the extension and the
    // extension taken off, plus ".png" ("game/P008/ui/003s.png" gives "game/P008/ui/003.png"); a name with
    // nothing to take off is kept.
    static std::string colouredFileOf(const std::string& silhouetteFile);

    static _cucolorisNode* create(TQSprite* silhouette, float time);

    using TQLayer::init;
    virtual bool init(TQSprite* silhouette, float time);
    // Reveals over the time, then calls `done` with the silhouette.
    void startRun(Done done);
    // Freezes the reveal where it is.
    void gameOverAndStop();
    // Centres the reveal on a world point.
    void setMyPosition(const eng::Vec2& world);
    void update(float dt) override;

    float getElapsed() const { return m_elapsed; }
    TQSprite* getSilhouette() const { return m_silhouette; }

private:
    float m_total = 0, m_elapsed = 0;
    TQSprite* m_silhouette = nullptr;  // the frame's, which outlives the reveal beside it
    Done m_done;
};
