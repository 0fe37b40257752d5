// The no crash game: two halves of the screen, each with a pole that its runner climbs up and down once a
// turn while a column of four spinning obstacles sweeps along it the other way. A tap in a half moves that
// half's runner to the other side of its pole; an obstacle meeting a runner on its side ends the game, and
// every climb the left runner completes scores a point.
#pragma once

#include "scene/GameLayerBase.h"

class NCGameBase;
class ScoreNode;

class NoCrashGameLayer : public GameLayerBase {
public:
    ENGINE_CREATE_FUNC(NoCrashGameLayer)
    ~NoCrashGameLayer() override;

    // The live layer, or null.
    static NoCrashGameLayer* shareNoCrashGameLayer();

    bool init() override;
    void onEnter() override;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

    // Freezes both halves and, half a second later, goes to the game-over screen. A game ends once.
    void gameover();

    ScoreNode* getScoreNode() const { return m_scoreNode; }
    NCGameBase* getLeftHalf() const { return m_leftHalf; }
    NCGameBase* getRightHalf() const { return m_rightHalf; }
    bool isStarted() const { return m_started; }
    bool isGameOver() const { return m_over; }

private:
    static NoCrashGameLayer* instance;

    // Children of this layer; the tree owns them.
    NCGameBase* m_leftHalf = nullptr;
    NCGameBase* m_rightHalf = nullptr;
    bool m_started = false;
    bool m_over = false;
};
