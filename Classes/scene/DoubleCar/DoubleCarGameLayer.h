// The double car game: two rings side by side, each with the player's runner and one enemy going opposite
// ways; each half of the screen switches its ring's runner's lane, a crash on either ring ends the game and
// every pass on the left ring scores a point. The game speeds up from time scale 1 to 2 over 90 s.
#pragma once

#include <vector>

#include "scene/GameLayerBase.h"

class DCGameBase;
class ScoreNode;

class DoubleCarGameLayer : public GameLayerBase {
public:
    ENGINE_CREATE_FUNC(DoubleCarGameLayer)
    ~DoubleCarGameLayer() override;

    // The live layer, or null.
    static DoubleCarGameLayer* shareDoubleCarGameLayer();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void touchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);

    void startRun();
    void stop(DCGameBase* crashedBoard);
    void dropComplete();
    void gameover();
    void addScore(int score);

    DCGameBase* getBoard(int index) const { return index == 0 ? m_board0 : m_board1; }
    ScoreNode* getScoreNode() const { return m_gameScoreNode; }
    bool isGameOver() const { return m_gameOver; }
    bool isStarted() const { return m_started; }
    int getFallCount() const { return m_fallCount; }

private:
    static DoubleCarGameLayer* instance;

    // Children of this layer; the tree owns them.
    DCGameBase* m_board0 = nullptr;
    DCGameBase* m_board1 = nullptr;
    ScoreNode* m_gameScoreNode = nullptr;
    bool m_gameOver = false;
    int m_fallCount = 0;
    bool m_started = false;
};
