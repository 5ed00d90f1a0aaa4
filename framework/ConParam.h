// The audio controller's record of one sound key: its last clip and where that clip is in its life.
#pragma once

#include <string>

struct ConParam {
    // A record moves Idle -> (Waiting ->) Limited -> Finished, or Idle -> Finished; every new play of the key
    // starts it again.
    enum State : int {
        Idle = 0,      // preloaded, never started
        Waiting = 1,   // counting down its start delay
        Limited = 2,   // playing, to be cut when its time runs out
        Finished = 3,  // started without a limit, cut, or stopped
    };

    int soundId = -1;  // the effect player's id of the last start
    float timeLeft = 0;
    float delayLeft = 0;
    std::string effectName = "none";  // the effect key given to the effect player
    bool loop = true;
    int state = Idle;
    float volume = 1.0f;
};
