// P008: the hidden objects and their frames, finding, the chest, the magnifier and taps on empty sea.
#include "minigames/P008/P008.h"

#include <algorithm>
#include <limits>

#include "app/CommonSound.h"
#include "kit/TQLayerJson.h"
#include "kit/TQLog.h"
#include "kit/TQSprite.h"
#include "minigames/P008/P008Files.h"
#include "minigames/P008/_cucolorisNode.h"
#include "minigames/P008/_searchButton.h"
#include "minigames/P008/_timer008.h"
#include "minigames/common/GXUtil.h"
#include "minigames/common/MiniGameGuards.h"
#include "minigames/common/_DL.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/render/Sprite.h"

using namespace P008Files;

namespace {

// Deals the hidden objects to the frames and handles every tap of the search. A find runs as a
// chain: the tap hides the object and sends a copy flying, the copy spins and vanishes over its
// frame, a reveal uncovers the coloured picture, and its end takes the silhouette off
// m_runningReveals. m_finders holds what is still hidden, and the chest, the magnifier and the win
// check all read it. User data links object and silhouette both ways, and ties the arrow to the
// object it points at.
constexpr int kShuffleExchanges = 20;
constexpr int kCentreInside = 4;
constexpr float kArrowPulse = 0.4f;
constexpr float kArrowOffset = 30;

// The kind an object's picture names: its base name, three digits ("game/P008/ui/004.png" is 4); 0 otherwise.
int kindOf(const TQSprite* object) {
    const std::string& file = object->getSpriteFileName();
    size_t slash = file.rfind('/');
    size_t start = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = file.rfind('.');
    // A dot before the last slash belongs to a folder name, so the file has no extension and no
    // kind.
    if (dot == std::string::npos || dot < start) return 0;
    std::string base = file.substr(start, dot - start);
    // In "game/P008/ui/004.png" the name starts at 13 and the dot is at 16, which leaves "004" and
    // gives 4. "004s" has four characters and gives 0, so a silhouette is not mistaken for an
    // object. The digit test also keeps stoi from throwing.
    if (base.size() != 3 || !std::all_of(base.begin(), base.end(), ::isdigit)) return 0;
    return std::stoi(base);
}

std::vector<TQSprite*> layoutObjects(TQLayerJson* layout) {
    std::vector<TQSprite*> objects;
    for (int i = 0; i < layout->getSubNodeCount(); ++i) {
        std::optional<std::string> key = layout->getSubKeyByIndex(i);
        // rfind from position 0 can match only at the start, so this is a prefix test.
        if (!key || key->rfind(P008::kFinderPrefix, 0) != 0) continue;
        if (TQSprite* sprite = layout->getSubSprite(*key)) objects.push_back(sprite);
    }
    return objects;
}

}  // namespace

void P008::initFinder() {
    std::vector<int> kinds;
    for (int kind = 1; kind <= kObjectCount; ++kind)
        kinds.push_back(kind);
    _DL::upsetVector(kinds, kShuffleExchanges);
    std::vector<TQSprite*> objects = layoutObjects(m_sceneJson);
    for (int n = 1; n <= kObjectCount; ++n) {
        size_t at = size_t(_DL::random_range_0_to(0, int(kinds.size())));
        int kind = kinds[at];
        // Each kind is drawn once. If the list is 3, 1, 6, 2, 5, 4 and the draw is index 2, this
        // frame gets kind 6 and five kinds remain for the next.
        kinds.erase(kinds.begin() + long(at));
        std::string frameName = "frame" + _DL::num_to_string(n, 3);
        eng::Node* frame = m_sceneJson->getSubNode(frameName);
        auto object =
            std::find_if(objects.begin(), objects.end(), [&](TQSprite* o) { return kindOf(o) == kind; });
        if (!frame || object == objects.end()) {
            TQ_LOG("%s: no %s or no object of kind %d; that frame stays empty", kLayout.path(),
                   frameName.c_str(), kind);
            // The drawn kind is dropped with its frame. m_finders is then shorter, and finding the
            // objects that were set up is enough to win.
            continue;
        }
        TQSprite* silhouette = TQSprite::create(silhouetteFile(kind));
        if (!silhouette) continue;
        frame->addChild(silhouette);
        // Follows addChild because the position is computed inside the parent.
        silhouette->setPosition(_DL::in_parent_side(silhouette, kCentreInside, true));
        (*object)->setUserData(silhouette);
        silhouette->setUserData(*object);
        m_finders.push_back({*object});
    }

    m_boxClose = kBoxClose.in(m_sceneJson);
    m_boxOpen[0] = kBoxOpenBack.in(m_sceneJson);
    m_boxOpen[1] = kBoxOpenFront.in(m_sceneJson);
    if (m_boxClose) {
        m_boxClose->setTouchPriority(-9);
        m_boxClose->setMoveEffect(false);
        // The closed picture is hidden while the chest is open, yet it must still take the tap
        // that closes the chest.
        m_boxClose->setInvisibleTouchAble(true);
        m_boxClose->setMoveAble(true);
        m_boxClose->setHorizontalMove(false);
        m_boxClose->setVerticalMove(false);
        m_boxClose->setTouchSwallowsTouches(true);
        m_boxClose->setOnTouchAble([this](eng::Node*, TQTouchEvent*) { return onBoxTouchAble(); });
    }
    // With fewer than two objects none is put in the chest; it still opens and closes.
    if (m_boxClose && m_finders.size() >= 2) {
        eng::Vec2 chest = _DL::node_world_vec(m_boxClose);
        float nearest = std::numeric_limits<float>::max();
        Finder* inside = nullptr;
        for (Finder& finder : m_finders) {
            float d = GXUtil::getDistanceOfTwoPoint(_DL::node_world_vec(finder.sprite), chest);
            // The strict comparison keeps the earlier object on a tie: distances of 300, 120, 120
            // choose the second. The pointer taken here stays valid because m_finders is no longer
            // growing.
            if (d < nearest) {
                nearest = d;
                inside = &finder;
            }
        }
        inside->inChest = true;
        // Closed at the start, so the object inside must not show (nor take a tap) until it is opened.
        inside->sprite->setVisible(false);
    }
    for (Finder& finder : m_finders) {
        TQSprite* object = finder.sprite;
        object->setTouchPriority(-15);
        object->setMoveAble(true);
        object->setTouchSwallowsTouches(true);
        // This is what makes an object in the closed chest untappable, as hiding it is all the
        // chest does.
        object->setInvisibleTouchAble(false);
        object->setRelativeMove(true);
        object->setClickEffect(false);
        object->setMoveEffect(false);
        _DL::save_all_status(object);
        // Captures the sprite and not the Finder, whose address changes when an earlier entry is
        // erased from the vector.
        object->setOnTouchAble(
            [this, object](eng::Node*, TQTouchEvent*) { return onFinderTouchAble(object); });
    }
}

// The result points into m_finders and is good only until the next erase. Null means the object
// has been found already or was not dealt to a frame.
P008::Finder* P008::finderOf(const TQSprite* object) {
    auto found =
        std::find_if(m_finders.begin(), m_finders.end(), [&](const Finder& f) { return f.sprite == object; });
    return found == m_finders.end() ? nullptr : &*found;
}

P008::Finder* P008::inChestFinder() {
    auto found = std::find_if(m_finders.begin(), m_finders.end(), [](const Finder& f) { return f.inChest; });
    return found == m_finders.end() ? nullptr : &*found;
}

// ---- finding
// ------------------------------------------------------------------------------------------------------

bool P008::onFinderTouchAble(TQSprite* object) {
    // An object that has left m_finders is refused, so it cannot be found twice.
    if (!playing() || !finderOf(object)) return false;
    auto* silhouette = static_cast<TQSprite*>(object->getUserData());
    object->stopAllActions();
    object->setVisible(false);

    eng::Sprite* flying = eng::Sprite::create(object->getSpriteFileName());
    if (flying) {
        eng::Node* frameLayer = kFrameLayer.in(m_sceneJson);
        flying->setUserData(silhouette);
        // One level above the frame layer, so the copy passes over the frames as it lands.
        m_sceneJson->addChild(flying, (frameLayer ? frameLayer->getLocalZOrder() : 0) + 1);
        flying->setPosition(_DL::node_to_node(object, flying, object->getPosition(), false, false));
        eng::Vec2 target = _DL::node_to_node(silhouette, flying, silhouette->getPosition(), false, false);
        flying->runAction(
            eng::Sequence::create(eng::MoveTo::create(kFlightTime, target),
                                  eng::CallFunc::create([this, flying] { moveToTargetCallBack(flying); })));
    }
    // Counted as revealing from the tap on, so the win check cannot see both lists empty before the reveal.
    m_runningReveals.push_back(silhouette);

    m_finders.erase(std::find_if(m_finders.begin(), m_finders.end(),
                                 [&](const Finder& f) { return f.sprite == object; }));
    if (m_finders.empty()) {
        // The clock stops at the last tap, not at the last reveal, so time cannot run out while
        // the final picture is still being uncovered.
        if (m_timer) m_timer->stopTime();
        m_allFound = true;
    }
    // An arrow pointing at another object stays, since that hint is still of use.
    if (m_arrow && m_arrow->isVisible() && m_arrow->getUserData() == object) hideArrow();
    m_spaceTaps = 0;
    if (m_search) {
        m_search->stopAllActions();
        // Stopping an action halfway could leave the button at an odd size, so the scale is put
        // back.
        m_search->setScale(1);
    }
    Common::sound.play(kFound);
    return true;
}

void P008::moveToTargetCallBack(eng::Node* flying) {
    auto* silhouette = static_cast<TQSprite*>(flying->getUserData());
    // The spin takes 0.3 s but the three scalings take 0.3 + 0.1 + 0.1 = 0.5 s, and the spawn
    // lasts as long as the longer. The reveal therefore starts 0.5 s after landing, or 1 s after
    // the tap. RemoveSelf stands last so that the copy is still there when the callback runs.
    flying->runAction(eng::Sequence::create(
        eng::Spawn::create(
            eng::RotateTo::create(0.3f, 720),
            eng::Sequence::create(eng::ScaleTo::create(0.3f, 0.6f), eng::ScaleTo::create(0.1f, 0.8f),
                                  eng::ScaleTo::create(0.1f, 0.2f))),
        eng::CallFunc::create([this, silhouette] { cloneSpriteCallBack(silhouette); }),
        eng::RemoveSelf::create()));
}

void P008::cloneSpriteCallBack(TQSprite* silhouette) {
    if (_cucolorisNode* reveal = _cucolorisNode::create(silhouette, kRevealTime)) {
        m_reveals.push_back(reveal);
        reveal->startRun([this](TQSprite* done) { cucolorNodeCallBack(done); });
    } else {
        // Without a reveal the silhouette is reported done at once; left in m_runningReveals it
        // would hold up the win for good.
        cucolorNodeCallBack(silhouette);
    }
    Common::sound.play(MiniGame::voiceOf(kFoundBoy, kFoundGirl, getPetTag()));
    Common::sound.play(kRevealed);
}

void P008::cucolorNodeCallBack(TQSprite* silhouette) {
    auto found = std::find(m_runningReveals.begin(), m_runningReveals.end(), silhouette);
    if (found != m_runningReveals.end()) m_runningReveals.erase(found);
}

// ---- the chest
// ----------------------------------------------------------------------------------------------------

bool P008::onBoxTouchAble() {
    if (!playing()) return false;
    Finder* inside = inChestFinder();
    // The visibility of the closed picture is the chest's only state. It is read before anything
    // changes, and the two open pictures and the object inside follow it.
    bool opening = m_boxClose->isVisible();
    for (TQSprite* open : m_boxOpen) {
        if (open) open->setVisible(opening);
    }
    m_boxClose->setVisible(!opening);
    // Null once the object inside has been found; the chest then just opens and closes empty.
    if (inside) {
        inside->sprite->stopAllActions();
        inside->sprite->setVisible(opening);
        if (opening) inside->sprite->setOpacity(255);
    }
    Common::sound.play(opening ? kChestOpen : kChestClose);
    return true;
}

// ---- the magnifier and empty sea
// ----------------------------------------------------------------------------------

TQSprite* P008::chooseHintTarget() const {
    std::vector<TQSprite*> fresh;
    for (const Finder& finder : m_finders) {
        if (!finder.hinted) fresh.push_back(finder.sprite);
    }
    if (!fresh.empty()) return fresh[size_t(_DL::random_range_0_to(0, int(fresh.size())))];
    const void* pointed = m_arrow && m_arrow->isVisible() ? m_arrow->getUserData() : nullptr;
    // With one object left the loop below could not end if the arrow already showed it, so null is
    // returned instead. From two objects on, a different one always exists.
    if (m_finders.size() == 1)
        return m_finders.front().sprite == pointed ? nullptr : m_finders.front().sprite;
    TQSprite* pick = nullptr;
    do {
        pick = m_finders[size_t(_DL::random_range_0_to(0, int(m_finders.size())))].sprite;
    } while (pick == pointed);
    return pick;
}

bool P008::onSearchTouchAble() {
    if (!playing() || m_finders.empty()) return false;
    TQSprite* object = chooseHintTarget();
    // The target is checked first, so touchButton is not called when there is nothing new to point
    // at. If touchButton refuses, the tap is still taken but no arrow appears.
    if (!object || !m_search->touchButton()) return true;
    pointArrowAt(object);
    finderOf(object)->hinted = true;
    m_spaceTaps = 0;
    Common::sound.play(kHint);
    return true;
}

void P008::pointArrowAt(TQSprite* object) {
    if (!m_arrow) return;
    m_arrow->stopAllActions();
    m_arrow->setUserData(object);
    m_arrow->setVisible(true);
    m_arrow->setScale(1);
    m_arrow->setRotation(0);
    int angle = _DL::random_range_0_to(0, 360);
    m_arrow->setRotation(float(angle));
    // The offset follows the quarter the angle falls in: 200 lies between 181 and 270 and gives
    // 30, -30.
    eng::Vec2 offset = angle <= 90    ? eng::Vec2(-kArrowOffset, kArrowOffset)
                       : angle <= 180 ? eng::Vec2(kArrowOffset, kArrowOffset)
                       : angle <= 270 ? eng::Vec2(kArrowOffset, -kArrowOffset)
                                      : eng::Vec2(-kArrowOffset, -kArrowOffset);
    if (TQSprite* frame = m_sceneJson->getSubSprite("frame")) {
        // An object that overlaps the "frame" sprite gets the arrow straight above it, whatever
        // the angle.
        if (object->getContentRectInWorld().intersectsRect(frame->getContentRectInWorld()))
            offset = {0, kArrowOffset};
    }
    m_arrow->setPosition(m_arrow->getParent()->convertToNodeSpace(_DL::node_world_vec(object)) + offset);
    // One pulse lasts 0.8 s and repeats without end, so the arrow's actions must be stopped before
    // it is pointed again or hidden.
    m_arrow->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::ScaleTo::create(kArrowPulse, 0.5f), eng::ScaleTo::create(kArrowPulse, 1))));
}

// Needs a non-null m_arrow, which its caller checks.
void P008::hideArrow() {
    m_arrow->stopAllActions();
    m_arrow->setVisible(false);
    m_arrow->setScale(1);
    m_arrow->setRotation(0);
    m_arrow->setUserData(nullptr);
}

bool P008::onSpaceLayerTouchAble() {
    if (!playing()) return false;
    Common::sound.play(kEmptySea);
    ++m_spaceTaps;
    // The first two taps only count. From the third on the magnifier is asked: true restarts the
    // count, false lets it grow, so the next tap asks again. A find or an accepted hint also
    // restarts it.
    if (m_spaceTaps > 2 && m_search && m_search->canUseIt()) m_spaceTaps = 0;
    return false;
}
