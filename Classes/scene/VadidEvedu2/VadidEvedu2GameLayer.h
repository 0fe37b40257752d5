// The colour ring game: a figure circles a ring of five coloured sectors; a tap while it is inside the
// sector of its own colour scores, changes its colour and turns it round, anything else ends the game.
#pragma once

#include "engine/Event.h"
#include "scene/GameLayerBase.h"

class CN2CircleNode;
class CN2RoleSprite;

class VadidEvedu2GameLayer : public GameLayerBase {
public:
    ENGINE_CREATE_FUNC(VadidEvedu2GameLayer)

    // The live layer, for the game's parts; null when there is none.
    static VadidEvedu2GameLayer* shareVadidEvedu2GameLayer();

    ~VadidEvedu2GameLayer() override;

    bool init() override;
    // The touch listener lives exactly while the layer is in the frame loop, and never again once the game
    // has stopped.
    void onEnter() override;
    void onExit() override;
    // Anywhere on the screen: the first touch starts the run, every later one is judged.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    virtual CN2CircleNode* getCircleNode() const { return m_circleNode; }
    virtual CN2RoleSprite* getRoleSprite() const { return m_roleSprite; }

    void startGame();
    // Neither touches nor the back key reach the game any more.
    void stopGame();
    bool isGameStopped() const { return m_stopped; }

private:
    static VadidEvedu2GameLayer* instance;

    // Children of this layer; the tree owns them.
    CN2CircleNode* m_circleNode = nullptr;
    CN2RoleSprite* m_roleSprite = nullptr;
    bool m_stopped = false;
};
