// The jump ball cloud-climbing game: taps steer the figure and jump it off the ground, every cloud it
// touches bursts and throws it higher, the view follows it up, and the height in meters is the score; after a
// cloud, landing on the ground or falling out of the view ends the game.
#pragma once

#include "engine/Math.h"
#include "scene/GameLayerBase.h"

class JBBallGroup;
class JBJumpSprite;
class JBScoreNode;

class JumpBallGameLayer : public GameLayerBase {
public:
    ENGINE_CREATE_FUNC(JumpBallGameLayer)
    JumpBallGameLayer();
    ~JumpBallGameLayer() override;

    // The live layer, or null; the clouds and the figure reach the layer only through it.
    static JumpBallGameLayer* shareJumpBallGameLayer();
    // The ground line's height in the world node, (H - W) / 2, and the figure's centre standing on it.
    static float groundLevel();
    static float standingY();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

    virtual JBBallGroup* getBallGroup() const { return m_ballGroup; }
    virtual JBJumpSprite* getJumpSprite() const { return m_jumpSprite; }
    virtual engine::Vec2 getTouchPoint() const { return m_touchPoint; }
    virtual bool getTouchBall() const { return m_touchBall; }
    virtual void setTouchBall(bool touched) { m_touchBall = touched; }
    virtual JBScoreNode* getScoreNode() const { return m_jbScoreNode; }

    // Scrolls the world by dy (down when negative).
    void moveGame(float dy);
    // Freezes the figure, records the score and switches to the game-over screen 0.5 s later; once.
    void gameover();
    void enableTouch() { m_touchEnabled = true; }
    void disableTouch() { m_touchEnabled = false; }

    bool isTouchEnabled() const { return m_touchEnabled; }
    // True from the first gameover() on.
    bool isOver() const { return m_over; }
    engine::Node* getWorldNode() const { return m_worldNode; }

private:
    static JumpBallGameLayer* instance;

    // Descendants of this layer; the tree owns them.
    engine::Node* m_worldNode = nullptr;
    bool m_touchEnabled = false;
    JBBallGroup* m_ballGroup = nullptr;
    JBJumpSprite* m_jumpSprite = nullptr;
    engine::Vec2 m_touchPoint;
    bool m_touchBall = false;
    JBScoreNode* m_jbScoreNode = nullptr;
    bool m_over = false;
};
