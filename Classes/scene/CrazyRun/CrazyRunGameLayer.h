// The zig-zag road game: the figure walks on the spot while the road, drawn turned by 45 degrees, slides
// under it; a tap turns it a quarter turn left or right (never back down the road), the score counts up
// with the time and a rice gives 50 more, and the first touch of a road edge ends the game.
#pragma once

#include "engine/PhysicsContact.h"
#include "scene/CrazyRun/CRRoadPoint.h"
#include "scene/GameLayerBase.h"

class CRRoadGroup;
class CRRoleSprite;

class CrazyRunGameLayer : public GameLayerBase {
public:
    ENGINE_CREATE_FUNC(CrazyRunGameLayer)
    ~CrazyRunGameLayer() override;

    // The live layer, or null.
    static CrazyRunGameLayer* shareCrazyRunGameLayer();

    bool init() override;
    // The base's back key, then this game's touch and contact listeners.
    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;

    void readyStartGame(float dt);
    // Starts the walk, the road's bodies and recycling, the score and the speed-up.
    void startGame();
    // Ends the game once: everything stops and the game-over screen follows.
    void stopGame();
    // Restarts the slide of the road and the figure's walk for the current heading.
    void refrestStatusWhenDirectionChanged();

    virtual CRRoadGroup* getRoadGroup() const { return m_roadGroup; }
    virtual CRRoleSprite* getRoleSprite() const { return m_roleSprite; }
    virtual engine::Node* getGameBase() const { return m_gameBase; }
    virtual bool getRunning() const { return m_running; }
    CRRoadPoint::Direction getDirection() const { return m_direction; }

private:
    static CrazyRunGameLayer* instance;

    bool contactBegan(engine::PhysicsContact& contact);

    // Descendants of this layer; the tree owns them.
    CRRoadGroup* m_roadGroup = nullptr;
    CRRoleSprite* m_roleSprite = nullptr;
    engine::Node* m_gameBase = nullptr;
    bool m_running = false;
    CRRoadPoint::Direction m_direction = CRRoadPoint::UP;
};
