// The dodge ball game: balls hop into a square arena from either side, the figure runs toward the wall
// on the side of a held finger, and the first ball that touches it ends the game; the result is the time
// survived.
#pragma once

#include "scene/GameLayerBase.h"

class DBRunner;
class DBWall;
class TimeLabel;

class DodgeBallGameLayer : public GameLayerBase {
public:
    // At most this many balls live at once.
    static constexpr int kMaxBalls = 8;

    ENGINE_CREATE_FUNC(DodgeBallGameLayer)
    ~DodgeBallGameLayer() override;

    // The live layer, or null.
    static DodgeBallGameLayer* shareDodgeBallGameLayer();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

    virtual DBRunner* getRunner() const { return m_runner; }

    bool isGameover() const { return m_gameover; }
    // A new ball, unless the arena is full.
    void generateBall(float dt);
    // The first ball at once, then one every 0.6 s.
    void newTurn();
    // Stops the clock and stores its time as the result; the game-over screen follows a second later.
    void gameover();

    // The balls are its children.
    engine::Node* getBallContainer() const { return m_ballContainer; }
    TimeLabel* getTimeLabel() const { return m_timeLabel; }
    DBWall* getWall() const { return m_wall; }

private:
    static DodgeBallGameLayer* instance;

    // Descendants of this layer; the tree owns them.
    DBWall* m_wall = nullptr;
    engine::Node* m_ballContainer = nullptr;
    TimeLabel* m_timeLabel = nullptr;
    DBRunner* m_runner = nullptr;
    bool m_gameover = false;
};
