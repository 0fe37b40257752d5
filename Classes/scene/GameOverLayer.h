// The screen after every game: the game's name, the result and the best on this device (a score, or a
// time for the timed games), the star rank with the level chain, leaderboard reports, the hero of fifteen
// stars, share, home and again, and shortly after it opens the after-game check.
#pragma once

#include "engine/Label.h"
#include "scene/BaseLayer.h"

class GameOverLayer : public BaseLayer {
public:
    ENGINE_CREATE_FUNC(GameOverLayer)

    bool init() override;
    // Fill the result area for score games and for the timed games.
    void showScore();
    void showTime();
    // The delayed after-game check.
    void showad(float dt);

    void share();
    void home();
    void again();

    engine::Label* getScoreTitleLabel() const { return m_scoreTitleLabel; }
    engine::Label* getScoreLabel() const { return m_scoreLabel; }
    engine::Label* getBestTitleLabel() const { return m_bestTitleLabel; }
    engine::Label* getBestLabel() const { return m_bestLabel; }
    // Seconds between building the screen and the after-game check: the configured delay held to 0.01..0.5.
    static float afterGameDelay();

private:
    void placeStarRank(engine::Node* rank);

    // Not owned: children of the layer.
    engine::Label* m_scoreTitleLabel = nullptr;
    engine::Label* m_scoreLabel = nullptr;
    engine::Label* m_bestTitleLabel = nullptr;
    engine::Label* m_bestLabel = nullptr;
};
