// The two-lane runner game: two lanes, one above the other, each with a runner that jumps or slides past
// the obstacles scrolling towards it; every obstacle passed scores, the first one touched ends the game.
#pragma once

#include "scene/GameLayerBase.h"

class ND2GameBase;
class ScoreNode;

class VozovaDuz02GameLayer : public GameLayerBase {
public:
    ENGINE_CREATE_FUNC(VozovaDuz02GameLayer)

    // The live layer, for the game's parts; null when there is none.
    static VozovaDuz02GameLayer* shareVozovaDuz02GameLayer();

    ~VozovaDuz02GameLayer() override;

    bool init() override;
    // The game's own score; the base's score node stays empty.
    virtual ScoreNode* getScoreNode() const { return m_scoreNode; }

    void startRun();
    // Both lanes stop and both runners drop.
    void stopRun();
    // The end of one runner's drop; the game ends after the second.
    void dropComplete();
    void gameOver();

    ND2GameBase* getUpperLane() const { return m_upperLane; }
    ND2GameBase* getLowerLane() const { return m_lowerLane; }
    int getDroppedCount() const { return m_droppedCount; }

private:
    static VozovaDuz02GameLayer* instance;

    // Children of this layer; the tree owns them.
    ND2GameBase* m_upperLane = nullptr;
    ND2GameBase* m_lowerLane = nullptr;
    ScoreNode* m_scoreNode = nullptr;
    int m_droppedCount = 0;
};
