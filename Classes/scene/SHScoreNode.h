// The ready-made score node on a half-transparent plate: white text, a pop and the score sound on every point.
#pragma once

#include "scene/ScoreNode.h"

// Made only through its subclasses.
class SHScoreNode : public ScoreNode {
public:
    bool init() override;
    void addBg();
    void addScore(int n) override;
    // Always the score sound, whatever the sound id.
    void playSound() override;
};
