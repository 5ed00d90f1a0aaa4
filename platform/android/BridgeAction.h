// The action numbers of the bridge between the core and the platform side, each once, with what it carries.
//
// The numbers are the platform's, so they cannot change; the names are ours. Arguments and answers are texts;
// the separators inside a text are given beside each action. Calls from the core use the first group, results
// the platform reports through the native callback the second.
#pragma once

namespace device {

enum class BridgeAction : int {
    // ---- the core asks
    Mail = 2,              // void: recipient "|" subject "|" body "|" attachment path
    AlbumFolder = 5,       // string: the album name; answers the album's folder
    ShowMessage = 7,       // void with callback: the message, or title "|" message
    SharePhoto = 8,        // void: application id "|" image path "|" text
    FirstSceneShown = 14,  // void: empty; the first scene after the splash is on screen
    LeaveGame = 16,        // void: empty; the back key where it leaves the game (also a result: quit)
    PictureSaved = 17,     // void: the saved picture's full path, for the photo library
    AppVersion = 18,       // string: empty; answers the application's version
    CheckRating = 22,      // void: title "," message "," store address "," "1" or "0"
    PromptRating = 23,     // void: as CheckRating; the platform shows the prompt
    DeviceType = 33,       // string: empty; answers the device type name
    AlbumSaveDone = 34,    // void: empty; tells the user the picture is in the album
    TemporaryFolder = 40,  // string: empty; answers a temporary folder ending in "/"
    AnalyticsEvent = 43,   // void: the event name and its values joined by ","
    ParentsPage = 63,      // void: first text "|" second text
    // ---- the platform reports
    CustomEvent = 56,      // result: event name "," value, dispatched as an engine custom event
    AlsoResumeSound = 76,  // result: as ResumeSound
    PauseSound = 94,       // result: pause the game's sound
    ResumeSound = 95,      // result: resume the game's sound
};

// The result code that asks the core to drop unused textures, whatever the action.
inline constexpr int kPurgeTexturesCode = 15;

constexpr int toInt(BridgeAction action) {
    return static_cast<int>(action);
}

// The name of a known action ("LeaveGame"), or null.
constexpr const char* bridgeActionName(int action) {
    switch (static_cast<BridgeAction>(action)) {
        case BridgeAction::Mail:
            return "Mail";
        case BridgeAction::AlbumFolder:
            return "AlbumFolder";
        case BridgeAction::ShowMessage:
            return "ShowMessage";
        case BridgeAction::SharePhoto:
            return "SharePhoto";
        case BridgeAction::FirstSceneShown:
            return "FirstSceneShown";
        case BridgeAction::LeaveGame:
            return "LeaveGame";
        case BridgeAction::PictureSaved:
            return "PictureSaved";
        case BridgeAction::AppVersion:
            return "AppVersion";
        case BridgeAction::CheckRating:
            return "CheckRating";
        case BridgeAction::PromptRating:
            return "PromptRating";
        case BridgeAction::DeviceType:
            return "DeviceType";
        case BridgeAction::AlbumSaveDone:
            return "AlbumSaveDone";
        case BridgeAction::TemporaryFolder:
            return "TemporaryFolder";
        case BridgeAction::AnalyticsEvent:
            return "AnalyticsEvent";
        case BridgeAction::ParentsPage:
            return "ParentsPage";
        case BridgeAction::CustomEvent:
            return "CustomEvent";
        case BridgeAction::AlsoResumeSound:
            return "AlsoResumeSound";
        case BridgeAction::PauseSound:
            return "PauseSound";
        case BridgeAction::ResumeSound:
            return "ResumeSound";
    }
    return nullptr;
}

}  // namespace device
