// The queue game's score: white text, and the score sound on every point whatever the sound id.
#pragma once

#include "scene/ScoreNode.h"

class GSScoreNode : public ScoreNode {
public:
    ENGINE_CREATE_FUNC(GSScoreNode)

    bool init() override;
    void playSound() override;
};
