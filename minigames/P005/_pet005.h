// One animal in the water of the life-ring rescue: it swims from one random point of the shared water area to
// the next at 50 points a second, struggling, until the rope catches it; aboard it sits and idles with a
// random turn now and then.
//
// The layer's origin lies at the animal's "body" bone and its size covers the skeleton from there up, so that
// a touch on the head (the band from just under the "head" bone to just under the top) picks the animal.
#pragma once

#include "kit/TQLayer.h"

class TQSkeletonAnimation;

class _pet005 : public TQLayer {
public:
    static constexpr int kSwimming = 0;
    static constexpr int kAboard = 1;
    static constexpr float kSwimSpeed = 50;
    static constexpr const char* kHead = "head";
    static constexpr const char* kBody = "body";

    // The water every animal swims in, in world space.
    static eng::Rect s_moveRect;

    // Null, with a log line, when the tag names no pet or its skeleton is missing.
    static _pet005* create(int petTag, eng::Node* parent);

    virtual bool init(int petTag, eng::Node* parent);
    virtual int getPetTag() const { return m_petTag; }
    virtual void setPetTag(int tag) { m_petTag = tag; }
    virtual int getPetStatus() const { return m_status; }
    virtual void setPetStatus(int status) { m_status = status; }

    void playAnimation(const char* name, bool loop, int track = 0);
    bool isTouchBy(const eng::Vec2& world);
    eng::Vec2 getLineMoveToWV2();
    void updatePositionByLine(const eng::Vec2& world);
    void setInBoard();
    eng::Rect getCatchRect();
    float getHeadWorldY();
    eng::Vec2 getSKWorldPositon() const;
    void stopSwimming();

    TQSkeletonAnimation* getSkeleton() const { return m_skeleton; }
    const eng::Rect& getSwimRect() const { return m_swimRect; }

private:
    void arrange();
    void calSwimRange();
    void swimAction();
    eng::Vec2 randomSwimPoint() const;
    void onAboardAnimationDone();

    TQSkeletonAnimation* m_skeleton = nullptr;
    eng::Rect m_swimRect;
    int m_petTag = 0;
    int m_status = kSwimming;
};
