// P006Waves: the strips' endless scroll.
#include "minigames/P006/P006Waves.h"

#include "kit/TQLog.h"
#include "kit/TQSprite.h"

// Stores pairs of strips and shifts both by speed * dt per update; a strip that reaches its limit
// then places its partner one width behind it, which closes the loop.
void P006Waves::addPair(TQSprite* a, TQSprite* b, float speed) {
    if (!a || !b) {
        TQ_LOG("a wave strip is missing; its pair stays still");
        return;
    }
    m_pairs.push_back({a, b, speed});
}

void P006Waves::updateWave(float dt) {
    for (const Pair& pair : m_pairs) {
        float step = pair.speed * dt;
        pair.a->setPositionX(pair.a->getPositionX() + step);
        pair.b->setPositionX(pair.b->getPositionX() + step);
        float w = pair.a->getContentSize().width;
        if (pair.speed > 0) {
            // With w = 1000 and a centred at 505, a covers 5 to 1005; b goes to -495 and covers
            // -995 to 5, leaving no gap. The width is read from a, so both strips must be equally
            // wide.
            if (pair.a->getPositionX() >= w / 2) pair.b->setPositionX(pair.a->getPositionX() - w);
            if (pair.b->getPositionX() >= w / 2) pair.a->setPositionX(pair.b->getPositionX() - w);
        } else {
            if (pair.a->getPositionX() - w / 2 <= 0) pair.b->setPositionX(pair.a->getPositionX() + w);
            if (pair.b->getPositionX() - w / 2 <= 0) pair.a->setPositionX(pair.b->getPositionX() + w);
        }
    }
}
