// The one jump score node on a plate.
#include "scene/OneJump/OJScoreNode.h"

#include "MusicManager.h"

bool OJScoreNode::init() {
    SHScoreNode::init();
    return true;
}

void OJScoreNode::playSound() { MusicManager::getInstance()->playEffect(EFFECT_SCORE, false); }
