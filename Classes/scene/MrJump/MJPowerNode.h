// The touch receiver of the parkour game: every tap while the game runs is a jump of the figure.
#pragma once

#include "engine/Event.h"
#include "engine/Node.h"

class MJPowerNode : public engine::Node {
public:
    ENGINE_CREATE_FUNC(MJPowerNode)

    bool init() override { return true; }
    // The touch listener lives exactly while this node runs: registered on enter, removed on exit.
    void onEnter() override;
    void onExit() override;

    // Anywhere on the screen: the first touch also removes the guide. Not taken once the game is over.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch*, engine::Event*) {}
    virtual void onTouchEnded(engine::Touch*, engine::Event*) {}
};
