// The jump ball height score: whole meters followed by the unit of the device language.
#pragma once

#include "scene/ScoreNode.h"

class JBScoreNode : public ScoreNode {
public:
    ENGINE_CREATE_FUNC(JBScoreNode)

    // Only the score node's own set-up: this score plays no sound.
    bool init() override;
    void showScoreUI() override;
};
