// The two walkers game: two roads side by side, each with a walker that a tap on its half moves to the
// other lane; eating every rice scores, meeting poop or missing a rice ends the game, which speeds up.
#pragma once

#include "scene/GameLayerBase.h"

class DMRoads;
class ScoreNode;

class DoubleManGameLayer : public GameLayerBase {
public:
    ENGINE_CREATE_FUNC(DoubleManGameLayer)
    ~DoubleManGameLayer() override;

    // The live layer, or null.
    static DoubleManGameLayer* shareDoubleManGameLayer();

    bool init() override;

    virtual ScoreNode* getScoreNode() const { return m_scoreNodeOfGame; }

    // The first touch: both roads start.
    void start();
    // Poop met or a rice missed: both roads stop, the score is stored and the game-over screen follows.
    // Only the first call counts.
    void gameover();

    DMRoads* getLeftRoad() const { return m_leftRoad; }
    DMRoads* getRightRoad() const { return m_rightRoad; }
    bool isStarted() const { return m_started; }
    bool isGameOver() const { return m_gameOver; }

private:
    static DoubleManGameLayer* instance;

    // Children of this layer; the tree owns them.
    DMRoads* m_leftRoad = nullptr;
    DMRoads* m_rightRoad = nullptr;
    ScoreNode* m_scoreNodeOfGame = nullptr;
    bool m_started = false;
    bool m_gameOver = false;
};
