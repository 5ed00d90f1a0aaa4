// Taking a friend aboard: the friend the ocean chose stands by its house; dragged onto the ship it jumps onto
// the first free cargo place and stays aboard the shared ship. While it waits it turns every 3 s.
//
// A friend kind outside the six pets means no friend: only the horn and the back button lead on.
#pragma once

#include "kit/TQHandles.h"
#include "minigames/common/BoardingGame.h"

class TQSprite;

class P001 : public BoardingGame {
public:
    static const TQLayoutFile kLayout;
    static const TQLayoutNode<TQSprite> kFriend;
    static const TQLayoutNode<TQSprite> kHand;
    static const TQLayoutNode<TQSprite> kHouse;

    P001();
    static eng::Scene* createScene(void* parameter);

    GameNumber getGameNumber() override { return GameNumber::P001; }
    bool init() override;
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

    void initFriend();
    void playPetAni();

    TQSprite* getFriend() const { return m_item; }
    int getFriendKind() const { return m_friendKind; }

protected:
    bool takeAboard(TQSprite* item, FreeBoneInfo* place) override;
    void onBackFromFullShip() override;
    void onBouncedBesideFullShip() override { playPetAni(); }

private:
    int m_friendKind = MiniGame::kNoPet;
};
