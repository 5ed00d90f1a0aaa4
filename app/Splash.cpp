// Splash: building the welcome scene on entry and showing it once the minimum time has passed.
#include "app/Splash.h"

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

void Splash::buildWelcome() {
    PLoader* loader = PLoader::getLoader(GameNumber::Welcome);
    eng::Scene* welcome =
        loader && loader->getCreateSceneSelector() ? loader->getCreateSceneSelector()(nullptr) : nullptr;
    if (!welcome) {
        TQ_LOG("no welcome scene could be built");
        return;
    }
    welcome->retain();
    m_welcome = welcome;
    int64_t remaining = kMinimumMs - (TQUtils::millisecond() - m_initMs);
    if (remaining > 0) {
        scheduleOnce([this](float) { showWelcome(); }, float(remaining) / 1000.0f, "showWelcome");
    } else {
        showWelcome();
    }
}

void Splash::showWelcome() {
    eng::Director::getInstance().replaceScene(m_welcome);
    TQUtils::callaction_void(device::BridgeAction::FirstSceneShown, "");
    m_welcome->release();
    m_welcome = nullptr;
}
