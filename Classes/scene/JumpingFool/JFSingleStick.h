// One stick of the gap-jump game: a long picture with a contact box of its full size, tagged 0 for the
// game's contact rule.
#pragma once

#include "engine/Sprite.h"

class JFSingleStick : public engine::Sprite {
public:
    static constexpr int kStickTag = 0;
    static constexpr float kWidth = 159;
    static constexpr float kLength = 1024;

    ENGINE_CREATE_FUNC(JFSingleStick)

    bool init() override;

    // Makes the stick's contact box and attaches it to the node.
    static void typeBodyToNode(engine::Node* node);
};
