// The kit's toolbox: the bridge to the platform side, the sound layer over the audio engine, small helpers
// for text, files, numbers, angles and nodes, the click throttle, deferred work and screen captures.
//
// All of it is class-wide state used from the engine's thread only. Bridge calls are synchronous; results
// from the platform side arrive through `Java_tq_utils_TQUtils_cppcallback`, and the one pending result
// callback runs on the next frame. Only the two mute switches are saved ("isBGMusicMute", "isEffectMute",
// integers 0 or 1).
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/android/BridgeAction.h"
#include "platform/engine/base/Math.h"

namespace eng {
class Image;
class Node;
class Texture2D;
}  // namespace eng

class TQUtils {
public:
    using ActionCallback = std::function<void(int code, const char* text)>;

    // ---- bridge ----
    static void callaction_void(int action, const char* text);
    static std::string callaction_retstr(int action, const char* text);
    static void callaction_void_callback(int type, int id, const char* text, ActionCallback callback);
    static void callaction_void(device::BridgeAction action, const char* text) {
        callaction_void(device::toInt(action), text);
    }
    static std::string callaction_retstr(device::BridgeAction action, const char* text) {
        return callaction_retstr(device::toInt(action), text);
    }
    static void callaction_void_callback(device::BridgeAction type, int id, const char* text,
                                         ActionCallback callback) {
        callaction_void_callback(device::toInt(type), id, text, std::move(callback));
    }
    // Handles the results the kit consumes itself (LeaveGame, PauseSound and the two resumes); true when it
    // did.
    static bool handleActionCallback();
    static void clearActionCallback();
    static int getLastActionCallbackType();
    // The entry the platform side calls; registered with the bridge on first use of the kit.
    static void onPlatformResult(int code, const std::string& text, int action);
    // Registers the native callback with the bridge; idempotent.
    static void registerNatives();

    // ---- platform services ----
    static void showMessage(const char* text);
    static void showMessage(const char* title, const char* text);
    static void sharePhoto(const char* imagePath, const char* text, const char* appId);
    static void facebookUploadPhoto(const char* imagePath, const char* text, const char* appId);
    static void checkRatingOnStartup(const char* title, const char* message, const char* storeAddress,
                                     bool flag);
    static void promptForRating(const char* title, const char* message, const char* storeAddress, bool flag);
    static void umengEvent(const char* name, std::initializer_list<const char*> values);
    static void umengEvent0(const char* name);
    static void umengEvent1(const char* name, const char* value);
    static void showForParentDialog(const char* first, const char* second);
    static std::string getDeviceType();
    static bool isSmallScreen();
    static bool isIosLowPerformanceDevice();
    static std::string getTemporaryFolderPath();
    static void onAppResume(bool newSession);

    // ---- deferred work ----
    static void delayExecute(float delay, std::function<void(float)> callback);

    // ---- music ----
    static int playBackgroundMusic(const char* file, float volume);
    static void stopBackgroundMusic();
    static void setBackgroundMusicVolume(float volume);
    static float getBackgroundMusicVolume();
    static int getBackgroundMusicId();
    static bool getIsBGMusicMute();
    static void setIsBGMusicMute(bool mute);

    // ---- effects ----
    static void addEffect(const std::string& file);
    static void addEffect(const std::string& key, const std::string& file);
    static void addEffectOnce(const std::string& file);
    static std::string getEffectKeyByFileName(const std::string& file);
    static int getEffectIndexByKey(const std::string& key);
    static int playEffect(const std::string& key, bool loop = false, float volume = 1.0f);
    static int playEffectForce(const std::string& key, bool loop = false, float volume = 1.0f);
    static int playEffectByIndex(int index, bool loop = false, float volume = 1.0f);
    static int playEffectForceByIndex(int index, bool loop = false, float volume = 1.0f);
    static void stopEffect(int id);
    static void stopAllEffect();
    static bool isEffectPlaying(int id);
    static bool isEffectPaused(int id);
    static bool isEffectPlayingOrPaused(int id);
    static void clearAllEffect();
    static void clearAllEffectExcept(const std::vector<std::string>& files);
    static bool getIsEffectMute();
    static void setIsEffectMute(bool mute);
    static const std::vector<std::string>& registeredEffectFiles();

    // ---- whole-application sound ----
    static void pauseSound3x();
    static void resumeSound();
    static void pauseGameSound();
    static void resumeGameSound();

    // ---- text ----
    static std::string stringAddInt(const std::string& text, int number, int digits);
    static bool replace(std::string& text, const std::string& from, const std::string& to);
    static bool replaceAll(std::string& text, const std::string& from, const std::string& to);
    static std::string replace(const char* text, const char* from, const char* to);
    static std::string replaceAll(const char* text, const char* from, const char* to);
    static bool startWith(const std::string& text, const std::string& prefix);
    static bool endWith(const std::string& text, const std::string& suffix);
    static bool equals(const std::string& text, const std::string& other);

    // ---- file names and folders ----
    static char** createFileList(const char* prefix, int count, int firstNumber, int digits);
    static void deleteFileList(char** list, int count);
    static std::string addFileSuffix(const std::string& name, const std::string& suffix,
                                     const std::string& extra);
    static std::string addFileSuffix(const std::string& name, const std::string& suffix, int extra);
    static std::string removeFileSuffix(const std::string& name, const std::string& suffix);
    static std::string getFilePath(const std::string& path);
    static bool fileExists(const std::string& path);
    static std::string getWritableFolderPath(const std::string& subfolder);
    static std::string getCachesFolderPath(const std::string& subfolder);
    static bool copyFile(const std::string& from, const std::string& to);
    static std::string getSystemYMDHMS();

    // ---- numbers and time ----
    static void randomize();
    static long randomInt(long n);
    static int64_t millisecond();

    // ---- angles ----
    static float radianToDegree(float x);
    static float degreeToRadian(float x);
    static float twoPointRadian(const eng::Vec2& a, const eng::Vec2& b);
    static float twoPointRadianNormal(const eng::Vec2& a, const eng::Vec2& b);
    static float twoPointDegreeNormal(const eng::Vec2& a, const eng::Vec2& b);
    static float subDegree(float a, float b);

    // ---- nodes ----
    static bool isVisibleInParent(const eng::Node* node);
    static eng::Node* findChildByTag(eng::Node* node, int tag);
    static eng::Vec2 getNodeToWorldScale(const eng::Node* node);
    static float getNodeToWorldRotation(const eng::Node* node);
    static eng::Vec2 getNodeToWorldRotationXY(const eng::Node* node);
    static void setNodeAnchorPoint(eng::Node* node, const eng::Vec2& anchor);

    // ---- click throttle ----
    static bool canClick(const std::string& name, int64_t intervalMs);

    // ---- screen captures ----
    // Renders `node` into a picture of `rect` (the visible area when its width is 0), keeps it as the last
    // capture and answers its texture (cached under "_K_TQ_SC"); null when the rectangle is empty. With
    // `frameSize` the picture has frame-buffer pixels instead of design points.
    static eng::Texture2D* captureScreen(eng::Node* node, eng::Rect rect, bool frameSize);
    static eng::Texture2D* captureScreen(eng::Node* node, bool frameSize);
    static eng::Texture2D* captureScreenFromFile(const std::string& file);
    static void releaseLastScreenShot();
    static const eng::Image* getLastScreenShotImage();
    // True only when the picture was written; `unblend` saves straight instead of premultiplied alpha.
    static bool saveLastScreenShot(const std::string& path, bool toRGB, bool unblend);
    // Saves into the temporary folder; answers the path, or empty when nothing was saved.
    static std::string saveLastScreenShot(bool toRGB, bool unblend);
    static void saveLastScreenShotToSystemAlbum(const std::string& albumName, bool toRGB, bool unblend);
    // Read by clipping layers while a capture renders: their scissor boxes follow the captured node.
    static bool s_isCaptureScreen;
    static bool s_isCaptureScreenFrameSize;
    static eng::Vec2 s_isCaptureScreenOffset;

    // Forgets every class-wide cache and registry (mute caches, device type, effects, throttle, pending
    // callback); tests call it between cases.
    static void resetForTests();
};
