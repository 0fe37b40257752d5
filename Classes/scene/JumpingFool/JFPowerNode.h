// The touch receiver of the gap-jump game: every touch anywhere on the screen is a lift of the figure.
#pragma once

#include "engine/Event.h"
#include "engine/Node.h"

class JFPowerNode : public engine::Node {
public:
    ENGINE_CREATE_FUNC(JFPowerNode)

    bool init() override { return true; }
    // The touch listener lives exactly while this node runs: registered on enter, removed on exit.
    void onEnter() override;
    void onExit() override;

    // The first touch also removes the guide; every touch is claimed.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch*, engine::Event*) {}
    virtual void onTouchEnded(engine::Touch*, engine::Event*) {}
};
