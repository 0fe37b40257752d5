// The queue game's score.
#include "scene/GreedySnake/GSScoreNode.h"

#include "MusicManager.h"

// Extends the base score node with a white start colour, which the game layer replaces after
// creation.
bool GSScoreNode::init() {
    if (!ScoreNode::init()) return false;
    setColor(engine::Color3B::WHITE);
    return true;
}

void GSScoreNode::playSound() { MusicManager::getInstance()->playEffect(EFFECT_SCORE, false); }
