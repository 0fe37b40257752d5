// The knife-dodging game: waves of spinning knives cross the band between the two ground lines through the
// window's centre; a swipe walks the figure to the band's edge. The result is the time until a knife hits.
#pragma once

#include "engine/Math.h"
#include "engine/SpriteBatchNode.h"
#include "scene/GameLayerBase.h"

class TMRunner;
class TimeLabel;

class TrueManGameLayer : public GameLayerBase {
public:
    ENGINE_CREATE_FUNC(TrueManGameLayer)
    ~TrueManGameLayer() override;

    // The live layer, or null.
    static TrueManGameLayer* shareTrueManGameLayer();

    // The visible window in design units.
    static engine::Size windowSize();
    // The free margin above and below the band: 50 units of a 320-unit-wide window.
    static float bandMargin();
    // The band's diagonal, the window's width by the band's height.
    static float bandDiagonal();
    // Units a second of both the knives and the figure.
    static float speed();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // The game's knives still in flight go back to the pool as free ones.
    void cleanup() override;
    // The layer's touch listener; each runs the base's touch hook first.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    void startRun();
    void generateBmobSpirteGroup(float dt);
    void checkCollisioin(float dt);
    void moveWithEndPoint(const engine::Vec2& end);
    void stop();
    void gameover();

    TMRunner* getRunner() const { return m_runner; }
    engine::SpriteBatchNode* getKnifeBatch() const { return m_knifeBatch; }
    TimeLabel* getTimeLabel() const { return m_timeLabel; }
    bool isStopped() const { return m_stopped; }
    int getWaveSize() const { return m_waveSize; }
    bool isSwipeArmed() const { return m_swipeArmed; }

private:
    static TrueManGameLayer* instance;

    engine::Vec2 m_touchStart;
    bool m_swipeArmed = false;
    // Descendants of this layer; the tree owns them.
    TMRunner* m_runner = nullptr;
    engine::SpriteBatchNode* m_knifeBatch = nullptr;
    TimeLabel* m_timeLabel = nullptr;
    bool m_stopped = false;
    int m_waveSize = 0;
    // The figure's death has ended and the switch to the game-over screen is under way.
    bool m_leaving = false;
};
