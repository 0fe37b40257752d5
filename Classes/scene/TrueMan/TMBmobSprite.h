// One flying knife of the knife-dodging game: it starts hidden just outside an edge of the band, crosses
// the window's centre at the game's speed while it spins, and frees itself for reuse at the far side.
#pragma once

#include "scene/Global/CatchObject.h"

class TMBmobSprite : public CatchObject {
public:
    // Hands the knife out autoreleased whether or not its set-up succeeded; the type is not used.
    static TMBmobSprite* create(int type);

    bool init() override;
    // Dead, still, and off its parent: free for the next wave.
    void setDead() override;

    // Draws a side and a start point, then starts the flight to the mirrored point and the spin.
    void moveToTarget();
};
