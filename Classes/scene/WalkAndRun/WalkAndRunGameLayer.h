// The walk and run game: the figure walks on the spot while balls bouncing in place scroll towards it;
// holding a finger down makes it run (everything scrolls faster), and every ball passed under while it is
// up in the air scores a point, the first one touched ends the game.
#pragma once

#include "scene/GameLayerBase.h"

class GLLandscapeView;
class WABallGroup;
class WARoleSprite;

class WalkAndRunGameLayer : public GameLayerBase {
public:
    ENGINE_CREATE_FUNC(WalkAndRunGameLayer)
    ~WalkAndRunGameLayer() override;

    // The live layer, or null.
    static WalkAndRunGameLayer* shareWalkAndRunGameLayer();

    // Chooses the next step sound; kept for the whole process, across games.
    static bool s_stepToggle;

    bool init() override;
    // The base's steps, then this game's touch listener (not again once the game has stopped).
    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

    // Starts the collision checks.
    void startGame();
    // Ends the scrolling, the steps and all touch handling.
    void stopGame();
    void startRunSteSound();
    void startWalkStepSound();
    void stopStepSound();
    void updateStepSound(float dt);

    virtual WARoleSprite* getRoleSprite() const { return m_roleSprite; }
    virtual WABallGroup* getBallGroup() const { return m_ballGroup; }
    virtual GLLandscapeView* getLandscapeView() const { return m_landscapeView; }
    bool isStopped() const { return m_stopped; }

private:
    static WalkAndRunGameLayer* instance;

    // Descendants of this layer; the tree owns them.
    WARoleSprite* m_roleSprite = nullptr;
    WABallGroup* m_ballGroup = nullptr;
    GLLandscapeView* m_landscapeView = nullptr;
    bool m_stopped = false;
};
