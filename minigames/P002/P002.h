// Loading goods: the scene picks goods the ship does not carry yet (one kind per pet, not the player's own),
// shows them by a house with a bubble while the shopkeeper stands by, and the player drags them onto the
// ship, where they stay aboard until a goods house on the ocean takes them.
//
// Every goods number may be ruled out (the player's kind and everything aboard); then any one is taken.
#pragma once

#include <vector>

#include "kit/TQHandles.h"
#include "minigames/common/BoardingGame.h"

class TQSkeletonAnimation;
class TQSprite;

class P002 : public BoardingGame {
public:
    static const TQLayoutFile kLayout;
    static const TQLayoutNode<TQSprite> kGoods;
    static const TQLayoutNode<TQSprite> kHand;
    static const TQLayoutNode<TQSprite> kHouse;
    static const TQLayoutNode<TQSkeletonAnimation> kBoss;
    static constexpr float kBossTurn = 3;
    static constexpr int kGoodsKinds = 6;

    P002();
    static eng::Scene* createScene(void* parameter);

    GameNumber getGameNumber() override { return GameNumber::P002; }
    bool init() override;

    void surGoods();
    void initGoods();
    void initBoss();

    TQSprite* getGoods() const { return m_item; }
    int getGoodsNumber() const { return m_goodsNumber; }
    const std::vector<int>& getCandidates() const { return m_candidates; }

protected:
    bool takeAboard(TQSprite* item, FreeBoneInfo* place) override;

private:
    std::vector<int> m_candidates;
    int m_goodsNumber = -1;
};
