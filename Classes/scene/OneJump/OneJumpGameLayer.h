// The one jump game: two lanes, one above the other, each with a figure that jumps on a touch in its lane
// over boxes sliding in from the right; a box that meets either figure ends the game for both, and every
// box that gets past a figure scores 1.
#pragma once

#include <utility>

#include "scene/GameLayerBase.h"

class OJGameBase;
class ScoreNode;

class OneJumpGameLayer : public GameLayerBase {
public:
    // The strip at the bottom of the window that belongs to no lane.
    static constexpr float kBottomStrip = 270;

    ENGINE_CREATE_FUNC(OneJumpGameLayer)
    ~OneJumpGameLayer() override;

    // The live layer, or null.
    static OneJumpGameLayer* shareOneJumpGameLayer();

    bool init() override;
    virtual ScoreNode* getScoreNode() const { return m_jumpScoreNode; }
    // Two different kinds from 1 to 4, drawn at the set-up.
    virtual std::pair<int, int> getStickType() const { return {m_stickType1, m_stickType2}; }

    void startRun();
    void stopRun();
    // A figure has finished its fall; the second ends the game.
    void dropComplete();
    void gameOver();

    OJGameBase* getUpperGame() const { return m_upperGame; }
    OJGameBase* getLowerGame() const { return m_lowerGame; }
    int getDrops() const { return m_drops; }
    bool isOver() const { return m_over; }

private:
    static OneJumpGameLayer* instance;

    // Children of this layer; the tree owns them.
    OJGameBase* m_upperGame = nullptr;
    OJGameBase* m_lowerGame = nullptr;
    ScoreNode* m_jumpScoreNode = nullptr;
    int m_drops = 0;
    int m_stickType1 = 0;
    int m_stickType2 = 0;
    bool m_over = false;
};
