// One stick of the gap-jump game.
#include "scene/JumpingFool/JFSingleStick.h"

#include "scene/JumpingFool/JFContactBody.h"

// Loads the stick's picture, then tags it and attaches its contact box; without the picture, init
// fails early.
bool JFSingleStick::init() {
    if (!initWithFile("jf_zhangai.png")) return false;
    setTag(kStickTag);
    typeBodyToNode(this);
    return true;
}

void JFSingleStick::typeBodyToNode(engine::Node* node) { jfAttachContactBox(node, engine::Size(kWidth, kLength)); }
