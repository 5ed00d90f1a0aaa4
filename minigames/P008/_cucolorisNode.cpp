/*
 * Uncovers a coloured picture over its silhouette by growing a clip rectangle from zero height to
 * the full height. Creating the node also places it in the silhouette's parent, one layer above,
 * so the silhouette must already have a parent. Nothing appears until startRun schedules update,
 * which measures the elapsed time against the total and finally hands the silhouette to the
 * callback.
 */
#include "minigames/P008/_cucolorisNode.h"

#include <algorithm>

#include "kit/TQLog.h"
#include "kit/TQSprite.h"
#include "minigames/P008/P008Files.h"
#include "minigames/common/_DL.h"

std::string _cucolorisNode::colouredFileOf(const std::string& silhouetteFile) {
    size_t dot = silhouetteFile.rfind('.');
    size_t slash = silhouetteFile.rfind('/');
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // A dot in a directory does not count: in "a.b/c" the dot is at 1 and the name starts at 4, so
    // the file comes back unchanged.
    if (dot == std::string::npos || dot <= nameStart) return silhouetteFile;
    return silhouetteFile.substr(0, dot - 1) + ".png";
}

_cucolorisNode* _cucolorisNode::create(TQSprite* silhouette, float time) {
    return eng::createInit<_cucolorisNode>(silhouette, time);
}

bool _cucolorisNode::init(TQSprite* silhouette, float time) {
    if (!TQLayer::init() || !silhouette || !silhouette->getParent()) return false;
    m_silhouette = silhouette;
    m_total = time;
    std::string file = colouredFileOf(silhouette->getSpriteFileName());
    TQSprite* picture = TQSprite::create(file);
    if (!picture) {
        TQ_LOG("no coloured picture %s", file.c_str());
        return false;
    }
    eng::Size size = picture->getContentSize();
    picture->setPosition(size.width / 2, size.height / 2);
    addChild(picture);
    setContentSize(size);
    setClipArea({0, 0, size.width, 0});
    silhouette->getParent()->addChild(this, silhouette->getLocalZOrder() + 1);
    setMyPosition(_DL::node_world_vec(silhouette));
    return true;
}

void _cucolorisNode::setMyPosition(const eng::Vec2& world) {
    P008Files::centreOn(this, world);
}

void _cucolorisNode::startRun(Done done) {
    m_done = std::move(done);
    scheduleUpdate();
}

void _cucolorisNode::gameOverAndStop() {
    // The elapsed time is kept and the callback is not run, so a later startRun goes on from here.
    unscheduleUpdate();
}

void _cucolorisNode::update(float dt) {
    m_elapsed = std::min(m_elapsed + dt, m_total);
    // The last step shows the whole picture, whatever the rounding of the steps before it.
    if (m_elapsed >= m_total - 0.00001f) m_elapsed = m_total;
    eng::Size size = getContentSize();
    // At 0.5 s of 2 s a picture 200 points high shows its lowest 50. A total of zero shows it
    // whole and avoids the division.
    setClipArea({0, 0, size.width, m_total > 0 ? m_elapsed / m_total * size.height : size.height});
    if (m_elapsed == m_total) {
        unscheduleUpdate();
        if (m_done) m_done(m_silhouette);
    }
}
