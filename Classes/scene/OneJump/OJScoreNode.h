// A score node on a plate for the one jump game, with the score sound; the game shows a plain score node.
#pragma once

#include "scene/SHScoreNode.h"

class OJScoreNode : public SHScoreNode {
public:
    ENGINE_CREATE_FUNC(OJScoreNode)

    bool init() override;
    void playSound() override;
};
