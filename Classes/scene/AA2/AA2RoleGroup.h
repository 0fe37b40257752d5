// The queue of figures below the circle, front first: it walks in at a level's start, throws its front
// figure onto the circle on a tap and steps up one place after every safe arrival.
#pragma once

#include "engine/Math.h"
#include "engine/Node.h"

class AA2RoleSprite;

class AA2RoleGroup : public engine::Node {
public:
    ENGINE_CREATE_FUNC(AA2RoleGroup)

    bool init() override { return true; }

    // The current level's queue, walking up from below the screen.
    void startNewTurn();
    // Every waiting figure walks by the offset; touch comes back when the front one arrives.
    void moveRoleQueue(const engine::Vec2& offset, float duration);
    void walkEndFunc(AA2RoleSprite* figure, bool isFront);
    // Child 0, or null when the queue is empty.
    AA2RoleSprite* getFirstRoleSprite() const;
    void flyFirstRole();
    // The thrown figure has reached the circle safely.
    void flyEnd();
    // The thrown figure met a hoop's figure: its throw stops and it falls.
    void crashFirstRole();
};
