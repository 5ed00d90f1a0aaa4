// Hands out the ship of a type, prepared for the kind of scene that asks: a plain scene (fixed ornaments),
// the decoration scene (draggable ornaments) or the ship selection scene (the pet made again from the saved
// pet).
//
// Every hand-out takes the ship out of the tree of a scene that is gone (without cleanup) and re-arms what a
// scene's cleanup stopped, so the caller can add it to its own layout at once. A tag outside 1 to 8 is logged
// and answered with ship 1.
#pragma once

class ShipBase;

class ShipManager {
public:
    static ShipBase* instanceShip(int shipTag);
    static ShipBase* instanceShipWithEnvet(int shipTag);
    static ShipBase* selectInstanceShip(int shipTag);

private:
    static ShipBase* prepared(int shipTag);
    static void finish(ShipBase* ship);
};
