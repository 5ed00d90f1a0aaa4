// A player that plays the whole game the way a child does: it looks at the running scene, finds the nodes a
// person would see (through the scenes' handles and their public nodes) and where they are, and acts only
// with touches and keys through the real dispatcher, on virtual time. It never reaches into a scene's state.
//
// How to play each scene lives in a strategy of its own (tests/support/voyage/strategies); the player finds
// the strategy for the running scene, lets it play until the scene asks for another, and writes down what it
// saw: the scenes in order, the encounters met at sea, the games won and lost, the deliveries and the games
// whose loading fell back because no scene is registered for them yet.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/GameNumber.h"
#include "platform/engine/base/Math.h"

namespace eng {
class Node;
}
class GameApp;

namespace mivel::test {

class Harness;

// What a strategy of a game that can be lost is asked to do.
enum class Aim { Win, Lose };

// What the voyage has done so far, as the player saw it.
struct VoyageProgress {
    std::vector<GameNumber> scenes;  // every scene that came to rest, in order; None where the game restarted
    std::set<int> encountersMet;     // trigger tags seen on the sea
    std::map<GameNumber, int> won;
    std::map<GameNumber, int> lost;
    std::set<GameNumber> fellBack;      // games the loading scene had nothing registered for
    std::set<GameNumber> leftUnplayed;  // games the player has no strategy for, left with the back key
    int deliveries = 0;
    int goodsDeliveries = 0;  // of those, goods to their house
    int heartTaps = 0;
    int restarts = 0;
    // Hearts the player expects: one per game won that awards one, one per delivery.
    int expectedHearts = 0;
    // What the player did, a line per step, for the message of a failure.
    std::vector<std::string> journal;
};

class VoyagePlayer {
public:
    static constexpr double kSceneLimit = 15;  // seconds a scene change may take

    VoyagePlayer(Harness& harness, GameApp& app);

    // Plays scene after scene until `done` holds between two scenes; false when `seconds` of game time pass
    // first or a scene has no strategy.
    bool playUntil(const std::function<bool()>& done, double seconds);
    // Quits the game and starts it again on the same saved data, as a child closing and reopening it.
    void restartGame();

    // ---- for strategies: looking ----
    // The scene at rest (entered, no change under way, touches on); None while changing.
    GameNumber sceneAtRest() const;
    bool changing() const;
    VoyageProgress& progress() { return progress_; }
    const VoyageProgress& progress() const { return progress_; }
    // The aim for a game that can be lost: win it the first time, lose it the second, then win again.
    Aim aimFor(GameNumber game) const;
    double seconds() const { return seconds_; }
    // Writes down a step of play, with the game time.
    void note(const std::string& what);
    // What was won, lost and fell back, and the encounters met, in a line each.
    std::string summary() const;
    // The last lines of the journal, for a failure message.
    std::string lastNotes(size_t lines = 25) const;

    // ---- for strategies: acting ----
    Harness& harness() { return harness_; }
    void step(int frames = 1);
    void wait(double seconds);
    // Steps until `condition` holds; false when `seconds` pass first.
    bool waitFor(const std::function<bool()>& condition, double seconds);
    // Steps until the scene asks for another (or another already shows); false after `seconds`.
    bool waitForLeaving(double seconds);
    void tap(eng::Vec2 at);
    // Taps the node as a person would; false (written in the journal) when a finger could not.
    bool tap(eng::Node& node);
    void press(eng::Vec2 at);
    void moveTo(eng::Vec2 at);
    void lift(eng::Vec2 at);
    void drag(eng::Vec2 from, eng::Vec2 to, double seconds);
    void drag(const std::vector<eng::Vec2>& path, double seconds);
    void pressBack();
    // Lets a drive of the game's own tests, which steps the harness itself, play; its frames count as game
    // time.
    void drive(const std::function<void()>& play);

private:
    bool waitForRest(double seconds);
    void noteLeaving(GameNumber from);

    Harness& harness_;
    GameApp& app_;
    VoyageProgress progress_;
    double seconds_ = 0;
};

}  // namespace mivel::test
