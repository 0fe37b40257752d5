// The orbit hero game: the figure spirals in towards the centre of its orbit and each tap pushes it out;
// items spiral in from the rim, a good one touched scores a point, a bad one touched or the figure reaching
// the centre ends the game.
#pragma once

#include <deque>

#include "engine/Math.h"
#include "scene/GameLayerBase.h"

class OHRunner;
class ScoreNode;

class OrbitHeroGameLayer : public GameLayerBase {
public:
    ENGINE_CREATE_FUNC(OrbitHeroGameLayer)
    ~OrbitHeroGameLayer() override;

    // The live layer, or null.
    static OrbitHeroGameLayer* shareOrbitHeroGameLayer();
    // The centre every orbit turns around, a little left of the window's middle.
    static engine::Vec2 getOrbitCentre();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

    // The first touch: the figure starts, spawning and the collision check begin.
    void startRun();
    // Picks the time to the next item so that it does not come about 4 s after one of the last few.
    void tempFunc(float dt);
    void generateItem(float dt);
    void checkCollision(float dt);
    // Freezes the items and ends taps, spawning and the check.
    void stop();
    // Freezes the figure, stores the score and switches to the game-over screen half a second later.
    void gameover();

    OHRunner* getRunner() const { return m_runner; }
    ScoreNode* getScoreNode() const { return m_gameScoreNode; }
    engine::Node* getItemContainer() const { return m_itemContainer; }
    int getBadCount() const { return m_badCount; }
    int getGoodCount() const { return m_goodCount; }
    const std::deque<float>& getIntervals() const { return m_intervals; }
    bool isStarted() const { return m_started; }
    bool isStopped() const { return m_stopped; }

private:
    static OrbitHeroGameLayer* instance;

    // Descendants of this layer; the tree owns them.
    OHRunner* m_runner = nullptr;
    ScoreNode* m_gameScoreNode = nullptr;
    engine::Node* m_itemContainer = nullptr;
    int m_badCount = 0;
    int m_goodCount = 0;
    // Oldest first.
    std::deque<float> m_intervals;
    bool m_started = false;
    bool m_stopped = false;
    bool m_over = false;
};
