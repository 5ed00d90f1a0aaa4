// Splash: building the welcome scene on entry and showing it once the minimum time has passed.
#include "app/Splash.h"

#include "app/Loading.h"
#include "app/PLoader.h"
#include "kit/TQLog.h"
#include "kit/TQUtils.h"
#include "platform/engine/scene/Director.h"

Splash* Splash::create() {
    return eng::createInit<Splash>();
}

eng::Scene* Splash::createScene() {
    Splash* layer = create();
    if (!layer) return nullptr;
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(layer);
    return scene;
}

// Still set only if the splash goes away before showWelcome has run, which clears it.
Splash::~Splash() {
    if (m_welcome) m_welcome->release();
}

bool Splash::init() {
    if (!Layer::init()) return false;
    m_initMs = TQUtils::millisecond();
    return true;
}

void Splash::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    scheduleOnce([this](float) { buildWelcome(); }, 0, "buildWelcome");
}

eng::Scene* Splash::buildWelcomeScene() {
    PLoader* loader = PLoader::getLoader(GameNumber::Welcome);
    return loader && loader->getCreateSceneSelector() ? loader->getCreateSceneSelector()(nullptr) : nullptr;
}

void Splash::buildWelcome() {
    eng::Scene* welcome = buildWelcomeScene();
    if (welcome) {
        welcome->retain();
        m_welcome = welcome;
    } else {
        TQ_LOG("no welcome scene could be built; the loading scene tries again");
    }
    int64_t remaining = kMinimumMs - (TQUtils::millisecond() - m_initMs);
    if (remaining > 0) {
        scheduleOnce([this](float) { showWelcome(); }, float(remaining) / 1000.0f, "showWelcome");
    } else {
        showWelcome();
    }
}

void Splash::showWelcome() {
    if (m_welcome) {
        eng::Director::getInstance().replaceScene(m_welcome);
    } else {
        // Rather than a blank splash for ever: the loading scene is drawn while it builds the welcome again,
        // and stays ready for a later change when that fails too.
        Loading::gotoScene(GameNumber::Welcome, nullptr);
    }
    TQUtils::callaction_void(device::BridgeAction::FirstSceneShown, "");
    if (m_welcome) m_welcome->release();
    m_welcome = nullptr;
}
