// Cross-fade durations between pairs of animations of one skeleton, with a default for other pairs.
#pragma once

#include <map>
#include <string_view>
#include <utility>

namespace skel {

class Animation;
class SkeletonData;

class AnimationStateData {
public:
    explicit AnimationStateData(const SkeletonData& data) : data_(&data) {}
    const SkeletonData& skeletonData() const { return *data_; }

    float defaultMix() const { return defaultMix_; }
    void setDefaultMix(float seconds) { defaultMix_ = seconds; }
    // False (and a log line) when either animation does not exist.
    bool setMix(std::string_view from, std::string_view to, float seconds);
    void setMix(const Animation* from, const Animation* to, float seconds);
    float getMix(const Animation* from, const Animation* to) const;

private:
    const SkeletonData* data_;
    float defaultMix_ = 0;
    std::map<std::pair<const Animation*, const Animation*>, float> mixes_;
};

}  // namespace skel
