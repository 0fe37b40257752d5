// A vertical move by a delta that lets other moves act on the node at the same time: they are taken over.
#pragma once

#include "engine/ActionInterval.h"
#include "engine/Math.h"

class RZMoveBy : public engine::ActionInterval {
public:
    static RZMoveBy* create(float duration, const engine::Vec2& delta);
    bool init(float duration, const engine::Vec2& delta);

    virtual RZMoveBy* clone() const;
    virtual RZMoveBy* reverse() const;
    void startWithTarget(engine::Node* target) override;
    void update(float p) override;

private:
    engine::Vec2 m_delta;
    engine::Vec2 m_startPosition;
    engine::Vec2 m_previousPosition;
};
