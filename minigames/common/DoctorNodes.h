// The names a doctor game's layout shares with the other doctor game: the tray of six tools with their done
// marks, the targets every patient has, the finger guide and the patient skeleton. Each game declares one set
// for its own layout file, so every name is registered with the asset checker under that layout.
#pragma once

#include <array>

#include "kit/TQHandles.h"

class TQSprite;
class TQSkeletonAnimation;

struct DoctorNodes {
    static constexpr int kToolCount = 6;
    // Children of the tools, found by tag.
    static constexpr int kTagTip = 100;
    static constexpr int kTagPlunger = 201;
    static constexpr int kTagFill = 202;
    static constexpr int kTagScreen = 500;

    DoctorNodes(const TQLayoutFile& layout, const char* patient, const char* screen);

    std::array<TQLayoutNode<TQSprite>, kToolCount> tools;  // "tool_01" .. "tool_06"
    std::array<TQLayoutNode<TQSprite>, kToolCount> hooks;  // "hook_01" .. "hook_06"
    TQLayoutNode<TQSprite> mouth, injectionPos, wound, ecgPos, finger;
    TQLayoutNode<TQSkeletonAnimation> patient;
    // The monitor's screen, a skeleton child of tool 6 (tag 500); named so its animations are registered.
    TQLayoutNode<TQSkeletonAnimation> screen;
    TQNodeAnimation screenSick, screenHealthy;
};
