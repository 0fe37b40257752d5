// The colour ring of the colour ring game: five sectors, each drawn as twenty concentric thin arcs.
#pragma once

#include "engine/Math.h"
#include "scene/Global/GLNode.h"

class CN2CircleNode : public GLNode {
public:
    ENGINE_CREATE_FUNC(CN2CircleNode)

    // Placed at the ring's centre, with the ring drawn.
    bool init() override;
    // One drawing node per arc, added to this node: 20 arcs one unit apart for each of the five sectors.
    void drawCircle();

    // The ring's centre, the middle of the window.
    static engine::Vec2 getRingCentre();
    // Radius of the ring's outer edge; the inner edge lies 19 units further in.
    static float getOuterRadius();
};
