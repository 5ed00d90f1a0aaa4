// TQSpriteAni: building the animation from numbered files, playing and stopping it.
#include "kit/TQSpriteAni.h"

#include <algorithm>

#include "kit/TQLog.h"
#include "kit/TQUtils.h"
#include "platform/engine/actions/Animate.h"
#include "platform/engine/actions/Repeat.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/render/TextureCache.h"

// Plays numbered picture files as a frame animation on a sprite that also has a still picture of
// its own. initAni builds and keeps the animation, and playAni wraps it in a fresh tagged action,
// so initAni has to succeed before the flag-taking playAni can show anything. Stopping finds the
// action by that tag and can reload the still picture.
TQSpriteAni* TQSpriteAni::create(const std::string& file) {
    return eng::createWith<TQSpriteAni>([&](TQSpriteAni& s) { return s.initWithFile(file, true); });
}

void TQSpriteAni::initAni(const std::string& prefix, int count, float delayPerFrame, int loops,
                          bool restoreOriginalFrame, int firstNumber, int digits) {
    // Stops every action on the sprite, not just the tagged one, and drops the old animation, so a
    // failed build leaves none behind.
    stopAllActions();
    animation_.reset();
    std::vector<eng::Ref*> frames;
    // Holds a reference to each frame until the animation is created, since `frames` has only bare
    // pointers.
    std::vector<eng::RefPtr<eng::SpriteFrame>> keep;
    char** names = TQUtils::createFileList(prefix.c_str(), count, firstNumber, digits);
    for (int i = 0; i < count; ++i) {
        eng::Texture2D* texture = eng::TextureCache::getInstance().addImage(names[i]);
        if (!texture) {
            TQ_LOG("frame %s is missing; the animation goes without it", names[i]);
            continue;
        }
        eng::SpriteFrame* frame = eng::SpriteFrame::create(texture, {{0, 0}, texture->getContentSize()});
        keep.emplace_back(frame);
        frames.push_back(frame);
    }
    TQUtils::deleteFileList(names, count);
    if (frames.empty()) {
        TQ_LOG("no frame of %s could be loaded; no animation", prefix.c_str());
        return;
    }
    // Clamped before the cast: -1 would otherwise turn into a huge unsigned loop count.
    animation_ = eng::Animation::create(frames, delayPerFrame, unsigned(std::max(loops, 1)));
    animation_->setRestoreOriginalFrame(restoreOriginalFrame);
}

void TQSpriteAni::playAni(bool forever, bool restoreFirst, bool reverse) {
    // Comes before the null check, so a call without an animation still stops what is running.
    stopAni(restoreFirst);
    if (!animation_) return;
    eng::Animate* animate = eng::Animate::create(animation_.get());
    if (reverse) animate = animate->reverse();
    eng::Action* action = forever ? static_cast<eng::Action*>(eng::RepeatForever::create(animate)) : animate;
    // The tag goes on the outermost action, the one the sprite runs and the stop looks up.
    action->setTag(kAnimationTag);
    runAction(action);
}

void TQSpriteAni::playAni(eng::Action* action, bool restoreFirst) {
    stopAni(restoreFirst);
    if (!action) return;
    action->setTag(kAnimationTag);
    runAction(action);
}

void TQSpriteAni::stopAni(bool restore) {
    stopAllActionsByTag(kAnimationTag);
    if (restore) restoreToOriginalFrame();
}

void TQSpriteAni::restoreToOriginalFrame() {
    if (getSpriteFileName().empty()) return;
    // A sprite marked loaded ignores load requests, so the flag is lowered to force the reload.
    setSpriteLoaded(false);
    loadSpriteTexture(false);
}
