// The queue game's food: a small standing figure on a random cell of the board.
#pragma once

#include "engine/Sprite.h"
#include "scene/GreedySnake/GSPos.h"

class GSFood : public engine::Sprite {
public:
    ENGINE_CREATE_FUNC(GSFood)

    bool init() override;

    virtual GSPos getPos() const { return m_pos; }
    // Stores the cell and moves the food onto it.
    virtual void setPos(GSPos pos);

    // A random cell of the board other than `avoid`; it may lie under the queue.
    void resetRandPos(GSPos avoid);

private:
    GSPos m_pos;
};
