// Loading: building the next scene through its registry record, waiting for its preloads, and swapping it in.
#include "app/Loading.h"

#include "app/CommonSound.h"
#include "app/PLoader.h"
#include "kit/TQLayerJson.h"
#include "kit/TQLayerJsonPreload.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonDataCache.h"
#include "kit/TQUtils.h"
#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/base/ResetRegistry.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Transition.h"

// Carries out a scene change as a chain of steps. gotoScene() fades the loading layer in; when
// that fade ends, a short delay leads to releasing unused resources and to loadNextScene(), which
// builds the next scene at once or waits for its preloads. The finished scene is held back until
// the minimum time is over and then faded in. The file-wide flag gChangeInProgress, raised in
// onEnter(), refuses other requests until the hand-over, a failed build or onExit() lowers it.
const TQLayoutFile Loading::kLayout{"game/json/loading.json", "Loading"};
const TQLayoutAnimation Loading::kLoadingAnimation{kLayout, "aniLoading"};

namespace {

bool gChangeInProgress = false;
const eng::ResetHook kResetLoading("loading guard", eng::ResetStage::Game, [] { gChangeInProgress = false; });

}  // namespace

Loading* Loading::gotoScene(GameNumber number, void* parameter) {
    if (gChangeInProgress) {
        TQ_LOG("a scene change is under way; the request for %d is ignored", int(number));
        return nullptr;
    }
    auto* layer = eng::createWith<Loading>([&](Loading& l) { return l.initWith(number, parameter); });
    if (!layer) return nullptr;
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(layer);
    eng::Director::getInstance().replaceScene(eng::TransitionFade::create(kFadeSeconds, scene));
    return layer;
}

bool Loading::isChangeInProgress() {
    return gChangeInProgress;
}

eng::Scene* Loading::createNextScene(GameNumber number, void* parameter) {
    PLoader* loader = PLoader::getLoader(number);
    if (!loader || !loader->getCreateSceneSelector()) {
        TQ_LOG("no scene is registered for %d", int(number));
        return nullptr;
    }
    return loader->getCreateSceneSelector()(parameter);
}

bool Loading::initWith(GameNumber number, void* parameter) {
    if (!TQLayer::init()) return false;
    m_number = number;
    m_parameter = parameter;
    setClickAble(true);
    noClickMoveEffect();
    setTouchSwallowsTouches(true);
    eng::Size win = eng::Director::getInstance().getWinSize();
    setCustomizeTouchRect({0, 0, win.width, win.height}, true);
    m_layout = TQLayerJson::create(kLayout.path());
    if (m_layout) {
        // This reference is separate from the parent's hold on the child, so m_layout stays valid
        // until the destructor releases it.
        m_layout->retain();
        m_layout->setIgnoreAnchorPointForPosition(false);
        m_layout->setAnchorPoint({0.5f, 0});
        m_layout->setPosition(win.width * 0.5f, 0);
        addChild(m_layout);
    }
    return true;
}

Loading::~Loading() {
    removeListeners();
    if (m_layout) m_layout->release();
}

void Loading::onEnter() {
    TQLayer::onEnter();
    // Raised here and not in gotoScene(), so a second request made before this layer enters is
    // still accepted and can replace the first.
    gChangeInProgress = true;
}

void Loading::onEnterTransitionDidFinish() {
    TQLayer::onEnterTransitionDidFinish();
    if (m_layout) m_layout->playAnimation(kLoadingAnimation.name(), false, false, nullptr, {});
    m_startMs = TQUtils::millisecond();
    runAction(eng::Sequence::create(eng::DelayTime::create(0.1f), eng::CallFunc::create([this] {
                                        // The release has to come first: after loadNextScene() it
                                        // could throw out freshly loaded data that no scene uses
                                        // yet.
                                        releaseResources();
                                        loadNextScene();
                                    })));
}

void Loading::onExit() {
    removeListeners();
    // Leaving without handing over (replaced, or the director reset) must not block every later change.
    gChangeInProgress = false;
    TQLayer::onExit();
}

void Loading::removeListeners() {
    eng::EventDispatcher& dispatcher = eng::Director::getInstance().getEventDispatcher();
    // The loop takes the addresses of both fields so that each can be nulled once removed.
    // Repeated calls, from the build, onExit() and the destructor, then find nothing left to
    // remove.
    for (eng::EventListenerCustom** listener : {&m_startListener, &m_completeListener}) {
        if (!*listener) continue;
        dispatcher.removeEventListener(*listener);
        *listener = nullptr;
    }
}

void Loading::releaseResources() {
    tq::logDebug("releaseResources", "------------- LOADING: release unused resources. ------------- ");
    TQSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
    TQUtils::releaseLastScreenShot();
    eng::Director::getInstance().purgeCachedData();
    if (TQUtils::isIosLowPerformanceDevice()) {
        Common::sound.resetCaches();
        Common::loadCommonEffect();
    }
}

void Loading::loadNextScene() {
    PLoader* loader = PLoader::getLoader(m_number);
    PLoader::AsyncLoadFunc asyncLoad = loader ? loader->getAsyncLoadSceneSelector() : nullptr;
    if (asyncLoad) {
        // The count is cleared and both listeners are added before asyncLoad() runs, so a start
        // sent during that call is counted.
        m_pending = 0;
        eng::EventDispatcher& dispatcher = eng::Director::getInstance().getEventDispatcher();
        m_startListener = dispatcher.addCustomEventListener(TQLayerJsonPreload::kStartNotification,
                                                            [this](eng::EventCustom*) { ++m_pending; });
        m_completeListener = dispatcher.addCustomEventListener(TQLayerJsonPreload::kCompleteNotification,
                                                               [this](eng::EventCustom*) {
                                                                   // Two starts followed by two completions take the
                                                                   // count through 1, 2, 1, 0, and the scene is built
                                                                   // at the 0.
                                                                   if (--m_pending == 0)
                                                                       createAndShowNextScene();
                                                               });
        // A true result leaves the building to the listener above. A false one falls through and
        // builds at once, as does a scene with no loader or no async function.
        if (asyncLoad()) return;
    }
    createAndShowNextScene();
}

void Loading::createAndShowNextScene() {
    // Built once: a stray preload pair after this must not build a second scene.
    if (m_built) return;
    m_built = true;
    removeListeners();
    eng::Scene* next = createNextScene(m_number, m_parameter);
    // The welcome scene gets no parameter, because the one held was meant for the requested scene.
    // If the welcome scene itself failed, it is not tried again.
    if (!next && m_number != GameNumber::Welcome) {
        TQ_LOG("falling back to the welcome scene");
        next = createNextScene(GameNumber::Welcome, nullptr);
    }
    if (!next) {
        // Nothing to show: stay here, but let a later request try again.
        gChangeInProgress = false;
        return;
    }
    // Nothing else shown here owns the scene until it is handed to the director. The lambda below
    // copies this reference, which keeps the scene alive through the delay.
    eng::RefPtr<eng::Scene> keep(next);
    int64_t elapsed = TQUtils::millisecond() - m_startMs;
    if (elapsed >= kMinimumMs) {
        showNextScene(next);
        return;
    }
    // Waits for the rest of the minimum only: with 200 ms gone, the delay is (500 - 200) / 1000 =
    // 0.3 s.
    runAction(eng::Sequence::create(eng::DelayTime::create(float(kMinimumMs - elapsed) / 1000.0f),
                                    eng::CallFunc::create([this, keep] { showNextScene(keep.get()); })));
}

void Loading::showNextScene(eng::Scene* next) {
    eng::Director::getInstance().replaceScene(eng::TransitionFade::create(kFadeSeconds, next));
    // Lowered as soon as the replacement is requested, so a new request no longer has to wait for
    // this layer's onExit().
    gChangeInProgress = false;
}
