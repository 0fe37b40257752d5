// The rotating circle: its picture, the number of the level on it and the turning ring of hoops; while a
// figure is thrown it tests every frame whether the figure meets one of the hoops' figures.
#pragma once

#include "engine/Label.h"
#include "scene/Global/GLNode.h"

class AA2CircleNode : public GLNode {
public:
    ENGINE_CREATE_FUNC(AA2CircleNode)

    bool init() override;
    // Where the circle's centre sits on the game layer: (W/2, 2H/3).
    static engine::Vec2 getCentre();

    // The level's start: a fresh ring of hoops turning at the level's speed while the circle grows.
    void startNewTurn();
    // The level's end: the circle shrinks away, then the game starts the next level.
    void endCurTurn();
    // Counter-clockwise from the ring's x axis.
    void addHoopWithDegree(float degrees);
    // The hoop whose figure stands at the bottom of the circle on screen, where a thrown figure arrives.
    void addNewHoop();
    void startCheckCollision();
    void stopCheckCollision();
    // The collision test, scheduled only while a figure is in flight.
    void update(float dt) override;

    engine::Label* getLevelLabel() const { return m_levelLabel; }
    engine::Node* getHoopRing() const { return m_hoopRing; }

private:
    // Children of this node; the tree owns them.
    engine::Label* m_levelLabel = nullptr;
    engine::Node* m_hoopRing = nullptr;
};
