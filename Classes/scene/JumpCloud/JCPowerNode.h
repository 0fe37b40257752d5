// The touch input of the jump cloud game: a touch on the right half of the window jumps right, any other
// jumps left, while the figure may jump.
#pragma once

#include "engine/Event.h"
#include "engine/Node.h"
#include "engine/ProgressTimer.h"

class JCPowerNode : public engine::Node {
public:
    ENGINE_CREATE_FUNC(JCPowerNode)

    bool init() override;
    // The touch listener lives exactly while this node runs: registered on enter, removed on exit.
    void onEnter() override;
    void onExit() override;

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch*, engine::Event*) {}
    virtual void onTouchEnded(engine::Touch*, engine::Event*) {}
    virtual bool getCanTouch() const { return m_canTouch; }
    virtual void setCanTouch(bool canTouch) { m_canTouch = canTouch; }

private:
    // A radial display that stays empty; a child of this node, the tree owns it.
    engine::ProgressTimer* m_ring = nullptr;
    bool m_canTouch = false;
    engine::Vec2 m_touchLocation;
};
