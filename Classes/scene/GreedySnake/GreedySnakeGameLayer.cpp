// The queue game.
#include "scene/GreedySnake/GreedySnakeGameLayer.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "GlobalData.h"
#include "MusicManager.h"
#include "Notifications.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/NotificationCenter.h"
#include "scene/GuideNode.h"
#include "scene/GreedySnake/GSFood.h"
#include "scene/GreedySnake/GSScoreNode.h"
#include "scene/GreedySnake/GSSnake.h"
#include "scene/OwnTouchListener.h"

namespace {

constexpr int kBoardCells = 11;
constexpr int kStartFigures = 7;
constexpr int kStartRow = 6;
// The head stands in column 3, the figures behind it in the columns to its right.
constexpr int kHeadStartColumn = 3;
constexpr GSPos kHeadStartCell{kStartRow, kHeadStartColumn};
// The grid's lines: 65, 59, 71 at 10 % opacity.
const engine::Color4F kGridLineColour(0.254902f, 0.231373f, 0.278431f, 0.1f);
constexpr engine::Color3B kScoreColour{65, 59, 71};
constexpr float kScoreTopOffset = 90;
constexpr float kDesignHeight = 1920;
// How far the rule sits below the board's top edge, on a 1920-unit-high window.
constexpr float kGuideBelowBoardTop = 200;
constexpr float kGuideFontSize = 60;
// A finger that moved this far has swiped.
constexpr float kSwipeDistance = 10;
constexpr float kGameOverDelay = 0.5f;

engine::Size windowSize() { return engine::Director::getInstance()->getVisibleSize(); }

float cellSize() { return windowSize().width / kBoardCells; }

// Above and below the square board.
float boardMargin() { return (windowSize().height - kBoardCells * cellSize()) / 2; }

GSStep::Direction swipeDirection(const engine::Vec2& delta) {
    constexpr float kPi = std::numbers::pi_v<float>;
    float angle = std::atan2(delta.y, delta.x);
    if (angle < 0) angle += 2 * kPi;
    if (angle < kPi / 4 || angle >= 7 * kPi / 4) return GSStep::RIGHT;
    if (angle < 3 * kPi / 4) return GSStep::UP;
    if (angle < 5 * kPi / 4) return GSStep::LEFT;
    return GSStep::DOWN;
}

// The figures of the container in queue order.
std::vector<GSSnake*> figuresOf(engine::Node* container) {
    std::vector<GSSnake*> figures;
    if (!container) return figures;
    for (engine::Node* child : container->getChildren()) {
        if (auto* snake = dynamic_cast<GSSnake*>(child)) figures.push_back(snake);
    }
    return figures;
}

}  // namespace

GreedySnakeGameLayer* GreedySnakeGameLayer::instance = nullptr;

GreedySnakeGameLayer::~GreedySnakeGameLayer() {
    if (instance == this) instance = nullptr;
}

GreedySnakeGameLayer* GreedySnakeGameLayer::shareGreedySnakeGameLayer() { return instance; }

bool GreedySnakeGameLayer::init() {
    instance = this;
    if (!GameLayerBase::init()) return false;
    GSSnake::s_vSteps.clear();
    GSSnake::s_stepCarry = 0;
    m_started = false;
    addGameBackground();
    addGridLines();

    m_food = GSFood::create();
    if (!m_food) return false;
    addChild(m_food);
    m_food->resetRandPos(kHeadStartCell);

    const float margin = boardMargin();
    addClipArea(margin, nullptr);
    m_snakeContainer = engine::Node::create();
    m_clipNode->addChild(m_snakeContainer);
    for (int k = 0; k < kStartFigures; ++k) {
        GSSnake* snake = GSSnake::createWithDirection(GSStep::LEFT, GSSnake::kHeadFirstStepIndex - k, k == 0);
        if (!snake) return false;
        snake->setPosition(getGridPoint(kStartRow, kHeadStartColumn + k));
        m_snakeContainer->addChild(snake);
        // Each figure behind the head stands on the entry that walks it into its front neighbour's cell.
        if (k > 0) GSSnake::s_vSteps.push_back({kStartRow, kHeadStartColumn + kStartFigures - k, GSStep::LEFT});
    }
    addBottomLine(margin);
    addTopLine(margin);

    const engine::Size win = windowSize();
    m_gsScoreNode = GSScoreNode::create();
    if (!m_gsScoreNode) return false;
    m_gsScoreNode->setPosition(engine::Vec2(win.width / 2, win.height - kScoreTopOffset));
    addChild(m_gsScoreNode);
    m_gsScoreNode->setColor(kScoreColour);

    addGuide(engine::Vec2(win.width / 2, win.height - (win.height - win.width) / 2 -
                                             win.height / kDesignHeight * kGuideBelowBoardTop),
             kGuideFontSize);
    return true;
}

void GreedySnakeGameLayer::addGridLines() {
    const float cell = cellSize();
    const float length = kBoardCells * cell;
    const engine::Vec2 topLeft = getGridPoint(1, 1) + engine::Vec2(-cell / 2, cell / 2);
    for (int i = 1; i < kBoardCells; ++i) {
        const auto offset = static_cast<float>(i) * cell;
        engine::DrawNode* row = engine::DrawNode::create();
        row->drawLine(topLeft + engine::Vec2(0, -offset), topLeft + engine::Vec2(length, -offset), kGridLineColour);
        addChild(row);
    }
    for (int j = 1; j < kBoardCells; ++j) {
        const auto offset = static_cast<float>(j) * cell;
        engine::DrawNode* column = engine::DrawNode::create();
        column->drawLine(topLeft + engine::Vec2(offset, 0), topLeft + engine::Vec2(offset, -length), kGridLineColour);
        addChild(column);
    }
}

void GreedySnakeGameLayer::onEnter() {
    // The base's entering step gives this game the back key that pauses every game.
    GameLayerBase::onEnter();
    addOwnTouchListener(this, &GreedySnakeGameLayer::touchBegan, &GreedySnakeGameLayer::touchMoved,
                        &GreedySnakeGameLayer::touchEnded);
}

void GreedySnakeGameLayer::onExit() { GameLayerBase::onExit(); }

bool GreedySnakeGameLayer::touchBegan(engine::Touch* touch, engine::Event*) {
    // After the end touches are claimed and do nothing.
    if (isGameEnded()) return true;
    if (GuideNode::s_showing) engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
    MusicManager::getInstance()->playEffect(EFFECT_KICK, false);
    m_swipeStart = touch->getLocation();
    m_swipeArmed = true;
    return true;
}

void GreedySnakeGameLayer::touchMoved(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 location = touch->getLocation();
    if (m_swipeArmed && location.distance(m_swipeStart) >= kSwipeDistance) moveWithEndPoint(location);
}

void GreedySnakeGameLayer::touchEnded(engine::Touch* touch, engine::Event*) {
    if (m_swipeArmed) moveWithEndPoint(touch->getLocation());
}

void GreedySnakeGameLayer::moveWithEndPoint(const engine::Vec2& end) {
    if (isGameEnded()) return;
    const GSStep::Direction direction = swipeDirection(end - m_swipeStart);
    // Only the last choice counts, so two quick swipes within one step can still turn the queue back.
    if (m_started && GSSnake::isReverseDirection(direction, GSSnake::s_currentDirection)) return;
    m_swipeArmed = false;
    GSSnake::s_currentDirection = direction;
    if (m_started) return;
    m_started = true;
    for (GSSnake* snake : figuresOf(m_snakeContainer)) snake->getDirectionAndRun();
}

engine::Vec2 GreedySnakeGameLayer::getGridPoint(int row, int column) const {
    const float cell = cellSize();
    const float top = windowSize().height - boardMargin();
    return {cell / 2 + static_cast<float>(column - 1) * cell, top - cell / 2 - static_cast<float>(row - 1) * cell};
}

void GreedySnakeGameLayer::generateNewSnake() {
    const std::vector<GSSnake*> figures = figuresOf(m_snakeContainer);
    std::vector<GSStep>& steps = GSSnake::s_vSteps;
    if (figures.empty() || steps.empty()) return;
    int index = figures.front()->getStepIndex() - static_cast<int>(figures.size());
    // A meal on the very first step: the history starts with the tail's own entry. The entry behind it
    // (the cell behind the tail, walking the tail's way) goes in front, and every figure moves up one
    // entry, so the newcomer lines up behind the tail as it does after any other meal.
    while (index < 0) {
        const GSStep first = steps.front();
        GSStep backwards = first;
        backwards.direction = first.direction == GSStep::LEFT    ? GSStep::RIGHT
                              : first.direction == GSStep::RIGHT ? GSStep::LEFT
                              : first.direction == GSStep::UP   ? GSStep::DOWN
                                                                : GSStep::UP;
        const GSPos behind = GSSnake::getNextPos(backwards, backwards);
        steps.insert(steps.begin(), GSStep{behind.row, behind.column, first.direction});
        for (GSSnake* snake : figures) snake->addStepIndex();
        ++index;
    }
    const GSStep step = steps[static_cast<std::size_t>(index)];
    GSSnake* snake = GSSnake::createWithDirection(step.direction, index, false);
    if (!snake) return;
    snake->setPosition(getGridPoint(step.row, step.column));
    m_snakeContainer->addChild(snake);
}

void GreedySnakeGameLayer::checkCollection() {
    const std::vector<GSSnake*> figures = figuresOf(m_snakeContainer);
    if (figures.empty()) return;
    const GSPos head = figures.front()->getNextPos();
    for (std::size_t i = 1; i < figures.size(); ++i) {
        if (figures[i]->getNextPos() == head) {
            gameover();
            MusicManager::getInstance()->playEffect(EFFECT_HIT, false);
            return;
        }
    }
}

void GreedySnakeGameLayer::gameover() {
    if (isGameEnded()) return;
    // Leaving the running state stops every figure where it is.
    if (m_snakeContainer) m_snakeContainer->onExit();
    GlobalData::getInstance()->m_lastScore = m_gsScoreNode ? m_gsScoreNode->getCurrentScore() : 0;
    gotoGameoverLayer(kGameOverDelay);
}

void GreedySnakeGameLayer::getDirectionAndRunForAll() {
    for (GSSnake* snake : figuresOf(m_snakeContainer)) {
        snake->addStepIndex();
        snake->getDirectionAndRun();
    }
}
