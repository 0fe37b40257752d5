// The queue game: a queue of walking figures on an 11 x 11 board walks one cell at a time the way the
// player last swiped; the food adds a point and a figure at the end, the board wraps round at its sides,
// and the game ends when the head walks into the queue.
#pragma once

#include "engine/Math.h"
#include "scene/GameLayerBase.h"
#include "scene/GreedySnake/GSStep.h"

class GSFood;
class GSScoreNode;
class GSSnake;

class GreedySnakeGameLayer : public GameLayerBase {
public:
    ENGINE_CREATE_FUNC(GreedySnakeGameLayer)
    ~GreedySnakeGameLayer() override;

    // The live layer, or null.
    static GreedySnakeGameLayer* shareGreedySnakeGameLayer();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

    virtual GSFood* getFood() const { return m_food; }
    virtual GSScoreNode* getScoreNode() const { return m_gsScoreNode; }

    // The centre of the cell; rows count from the top, columns from the left, 0 and 12 lie off the board.
    engine::Vec2 getGridPoint(int row, int column) const;
    // A figure at the end of the queue, on the history entry behind the tail's.
    void generateNewSnake();
    // Ends the game when the head has reached the cell of another figure.
    void checkCollection();
    void gameover();
    // One tick: every figure moves on to its next history entry and walks it.
    void getDirectionAndRunForAll();
    // A swipe from the touch's start to `end`.
    void moveWithEndPoint(const engine::Vec2& end);
    void useSubstituteSnake(GSSnake*) {}

    // The figures, head first, in the order they joined.
    engine::Node* getSnakeContainer() const { return m_snakeContainer; }
    bool isStarted() const { return m_started; }

private:
    static GreedySnakeGameLayer* instance;

    void addGridLines();

    // Descendants of this layer; the tree owns them.
    engine::Node* m_snakeContainer = nullptr;
    bool m_started = false;
    engine::Vec2 m_swipeStart;
    GSFood* m_food = nullptr;
    GSScoreNode* m_gsScoreNode = nullptr;
    bool m_swipeArmed = false;
};
