// GameApp: the view, the first scene and the session at launch; sound, the frame loop and the session rule
// around stays in the background.
#include "app/GameApp.h"

#include "app/Common.h"
#include "app/CommonSound.h"
#include "app/GameManager.h"
#include "app/Loading.h"
#include "app/ProductSettings.h"
#include "app/SessionTimer.h"
#include "app/Splash.h"
#include "framework/HXDecryptFileUtils.h"
#include "kit/TQLog.h"
#include "kit/TQUtils.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scheduler.h"

namespace {
constexpr float kDesignWidth = 1363, kDesignHeight = 768;
}

GameApp::GameApp() : m_sessionTimer(new SessionTimer()) {
    // Before anything is read: scrambled resources must reach every reader already restored.
    HXDecryptFileUtils::install();
    TQUtils::registerNatives();
}

GameApp::~GameApp() {
    // The scheduler must hold no callback into the timer once this reference is given up.
    eng::Director::getInstance().getScheduler().unscheduleAllForTarget(m_sessionTimer);
    m_sessionTimer->release();
}

bool GameApp::applicationDidFinishLaunching() {
    eng::Director& director = eng::Director::getInstance();
    director.setDesignResolutionSize(kDesignWidth, kDesignHeight, eng::ResolutionPolicy::NoBorder);
    TO_SCALE_WIDTH = director.getVisibleSize().width / kDesignWidth;
    TO_SCALE_HEIGHT = director.getVisibleSize().height / kDesignHeight;
    director.setAnimationInterval(1.0 / 60);
    GameManager::getInstance()->initSpecialGameOrder();
    if (m_firstScene == GameNumber::Welcome) {
        director.runWithScene(Splash::createScene());
    } else {
        director.runWithScene(eng::Scene::create());
        Loading::gotoScene(m_firstScene, nullptr);
    }
    m_sessionTimer->sessionStart();
    Common::loadCommonEffect();
    // A foreground call before any background must not count as a long absence.
    m_backgroundMs = TQUtils::millisecond();
    TQ_LOG("%s", product::kStoreName);
    return true;
}

void GameApp::applicationDidEnterBackground() {
    eng::Director::getInstance().stopAnimation();
    TQUtils::pauseSound3x();
    m_backgroundMs = TQUtils::millisecond();
}

void GameApp::applicationWillEnterForeground() {
    eng::Director::getInstance().startAnimation();
    TQUtils::resumeSound();
    int64_t elapsed = TQUtils::millisecond() - m_backgroundMs;
    // In whole milliseconds this means 30000 or more: 29999 continues the session, 30000 starts a
    // new one.
    if (elapsed > kNewSessionMs - 1) {
        m_sessionTimer->sessionResume();
        TQUtils::onAppResume(true);
    } else {
        tq::logDebug(__func__, "%s %d", "session resume less than:", int(kNewSessionMs));
        TQUtils::onAppResume(false);
    }
}
