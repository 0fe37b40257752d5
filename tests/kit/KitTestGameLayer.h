// The smallest game on the kit: a figure, the base score node counting up once the guide is gone, a clock of
// the time played, a speed-up, a tap scoring a point, and a failure that ends the game. It proves that the
// game layer contract builds and drives the base from its guide to the game-over switch.
#pragma once

#include "engine/Event.h"
#include "engine/EventListener.h"
#include "scene/GameLayerBase.h"
#include "scene/Global/GLRoleSprite.h"
#include "scene/TimeLabel.h"

class KitTestGameLayer : public GameLayerBase {
public:
    // The live game layer, for the game's parts.
    static KitTestGameLayer* instance;
    static KitTestGameLayer* shareKitTestGameLayer() { return instance; }

    ENGINE_CREATE_FUNC(KitTestGameLayer)
    ~KitTestGameLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The figure falls: the base score node's score is the result, the time played goes with it.
    void fail();

    GLRoleSprite* getRoleSprite() const { return m_role; }
    TimeLabel* getTimeLabel() const { return m_clock; }
    bool isPlaying() const { return m_playing; }

private:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    // Children of this layer.
    GLRoleSprite* m_role = nullptr;
    TimeLabel* m_clock = nullptr;
    bool m_playing = false;
};
