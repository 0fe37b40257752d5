// One road of the road-crossing game: two to four lanes (five in the rare case of a uniform draw of exactly
// 1), each with one occupant crossing it, and a strip of pavement above; it applies the collision rules.
#pragma once

#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"

class CR2RoadNode : public engine::Node {
public:
    static constexpr float kLaneHeight = 200;
    static constexpr float kPavementHeight = 300;
    static constexpr float kLineThickness = 6;

    static CR2RoadNode* create(int lanes);
    bool init(int lanes);

    // The height, in its parent, where the next road begins.
    float getEndPosY() const;
    // Walkers touched by a figure join the player, cars knock away unprotected followers; true when a car
    // hit the player.
    bool checkCollision();

    int getLanes() const { return m_lanes; }
    engine::Node* getCarContainer() const { return m_carContainer; }
    engine::Node* getLineBatch() const { return m_lineBatch; }

private:
    int m_lanes = 0;
    // Children of this road.
    engine::Node* m_carContainer = nullptr;
    engine::Node* m_lineBatch = nullptr;
    // checkCollision()'s copy of the occupants, between calls.
    std::vector<engine::RefPtr<engine::Node>> m_occupantsWalked;
};
