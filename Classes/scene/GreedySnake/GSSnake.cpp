// One walking figure of the queue game.
#include "scene/GreedySnake/GSSnake.h"

#include <algorithm>
#include <new>

#include "ZibbetManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "scene/GreedySnake/GSFood.h"
#include "scene/GreedySnake/GSScoreNode.h"
#include "scene/GreedySnake/GreedySnakeGameLayer.h"

namespace {

constexpr int kFirstFrame = 1;
constexpr float kHeadScale = 5.7f / 11;
constexpr float kBodyScale = 4.2f / 11;
// One cell of W/11 at W/1.6 units a second.
constexpr float kStepSeconds = 1.6f / 11;
constexpr int kBoardCells = 11;
constexpr int kOutsideLow = 0;
constexpr int kOutsideHigh = 12;
// The head's first step starts where it stands.
constexpr GSPos kHeadStartCell{6, 3};

// Tests for exactly 0 or 12, which is enough because getNextPos sends a figure on an edge cell to
// one of these two values and, with the direction kept, from there back onto the board.
bool isOutsideBoard(GSPos pos) {
    return pos.row == kOutsideLow || pos.row == kOutsideHigh || pos.column == kOutsideLow ||
           pos.column == kOutsideHigh;
}

}  // namespace

// The path shared by the figures: an entry holds the cell where a step starts and the direction
// walked from it. A figure keeps an index into this list, so one with a lower index repeats what
// was walked earlier.
std::vector<GSStep> GSSnake::s_vSteps;
// Seconds by which the head's last step overran its end, handed to the walks started next.
float GSSnake::s_stepCarry = 0;
// No choice yet.
GSSnake::Direction GSSnake::s_currentDirection{};
std::map<GSSnake::Direction, AnimType> GSSnake::s_mAnimTypes;
std::map<GSSnake::Direction, engine::Vec2> GSSnake::s_mVectors;

// Returns null when initialisation fails, for instance for a direction that is none of the four;
// the half-made figure is deleted here because it has not yet reached the autorelease pool.
GSSnake* GSSnake::createWithDirection(Direction direction, int stepIndex, bool isHead) {
    auto* snake = new (std::nothrow) GSSnake();
    if (snake && snake->initWithDirection(direction, stepIndex, isHead)) {
        snake->autorelease();
        return snake;
    }
    delete snake;
    return nullptr;
}

bool GSSnake::initWithDirection(Direction direction, int stepIndex, bool isHead) {
    if (s_mAnimTypes.empty()) {
        s_mAnimTypes = {{GSStep::DOWN, ANIM_WALK_DOWN}, {GSStep::UP, ANIM_WALK_UP},
                        {GSStep::LEFT, ANIM_WALK}, {GSStep::RIGHT, ANIM_WALK}};
    }
    // Filled once, so the cell size stays that of the visible width at the first figure's
    // creation.
    if (s_mVectors.empty()) {
        const float cell = engine::Director::getInstance()->getVisibleSize().width / kBoardCells;
        s_mVectors = {{GSStep::DOWN, {0, -cell}}, {GSStep::UP, {0, cell}},
                      {GSStep::LEFT, {-cell, 0}}, {GSStep::RIGHT, {cell, 0}}};
    }
    const auto type = s_mAnimTypes.find(direction);
    if (type == s_mAnimTypes.end()) {
        ENGINE_CHECK(false, "a figure needs one of the four directions");
        return false;
    }
    // Sized by a fixed scale, not by a height.
    GLRoleSprite::init(type->second, 0, kFirstFrame);
    setFlippedX(direction == GSStep::LEFT);
    m_stepIndex = stepIndex;
    m_isHead = isHead;
    // Matches no animation kind, so the first runAnimation call does not return early.
    m_currentAnim = -1;
    setScale(isHead ? kHeadScale : kBodyScale);
    return true;
}

void GSSnake::getDirectionAndRun() {
    GreedySnakeGameLayer* layer = GreedySnakeGameLayer::shareGreedySnakeGameLayer();
    if (!layer || m_stepIndex < 0) {
        ENGINE_CHECK(layer && m_stepIndex >= 0, "a figure walks on a live layer's history");
        return;
    }
    const auto index = static_cast<std::size_t>(m_stepIndex);
    // The first figure to run past the end of the history appends the new step; figures with lower
    // indexes just read theirs. s_currentDirection is read at this moment, so a turn takes effect
    // at a cell boundary, not in mid-step.
    if (index >= s_vSteps.size()) {
        GSStep step;
        step.direction = s_currentDirection;
        if (m_stepIndex == kHeadFirstStepIndex || s_vSteps.empty()) {
            step.row = kHeadStartCell.row;
            step.column = kHeadStartCell.column;
        } else {
            const GSStep& last = s_vSteps.back();
            const GSPos next = getNextPos(last, last);
            step.row = next.row;
            step.column = next.column;
            // The queue never turns outside the board.
            if (isOutsideBoard(next)) step.direction = last.direction;
        }
        s_vSteps.push_back(step);
    }
    if (index >= s_vSteps.size()) {
        ENGINE_CHECK(index < s_vSteps.size(), "a figure ran more than one step past the history");
        return;
    }
    // Setting the position from the grid removes any drift left by the previous move and makes the
    // jump to the opposite side after a border crossing.
    const GSStep step = s_vSteps[index];
    setPosition(layer->getGridPoint(step.row, step.column));
    runWithDirection(step.direction);
}

GSPos GSSnake::getNextPos() const {
    if (m_stepIndex < 0 || static_cast<std::size_t>(m_stepIndex) >= s_vSteps.size()) {
        ENGINE_CHECK(false, "a figure has no step to walk yet");
        return {};
    }
    const GSStep& step = s_vSteps[static_cast<std::size_t>(m_stepIndex)];
    return getNextPos(step, step);
}

// Gives the cell where the step ends. Crossing a border takes two steps: walking right from column
// 11 gives 0, the cell outside the opposite side, and the next step leads from 0 to 1. To the left
// it goes 1, 12, 11.
GSPos GSSnake::getNextPos(const GSStep& step, const GSStep&) {
    GSPos pos{step.row, step.column};
    switch (step.direction) {
        case GSStep::LEFT: pos.column = step.column == 1 ? kOutsideHigh : step.column - 1; break;
        case GSStep::RIGHT: pos.column = step.column == kBoardCells ? kOutsideLow : step.column + 1; break;
        case GSStep::DOWN: pos.row = step.row == kBoardCells ? kOutsideLow : step.row + 1; break;
        case GSStep::UP: pos.row = step.row == 1 ? kOutsideHigh : step.row - 1; break;
    }
    return pos;
}

void GSSnake::runWithDirection(Direction direction) {
    // The tag keeps a single walk per figure and lets stepEnded find the running one.
    stopActionByTag(kMoveActionTag);
    const auto type = s_mAnimTypes.find(direction);
    const auto vector = s_mVectors.find(direction);
    if (type == s_mAnimTypes.end() || vector == s_mVectors.end()) {
        ENGINE_CHECK(false, "a figure walks one of the four directions");
        return;
    }
    runAnimation(type->second, direction == GSStep::LEFT);
    engine::Sequence* walk = engine::Sequence::create(engine::MoveBy::create(kStepSeconds, vector->second),
                                                      engine::CallFunc::create([this] { stepEnded(); }));
    walk->setTag(kMoveActionTag);
    runAction(walk);
    // Without this the overrun of every step would be lost and the queue would slow down with the
    // frame rate. At 60 frames a second a step of about 0.1455 s ends on the ninth frame, at 0.15
    // s, leaving about 0.0045 s.
    if (s_stepCarry > 0) walk->step(s_stepCarry);
}

void GSSnake::runAnimation(int type, bool flipped) {
    // Keeps the frames running smoothly across steps of the same kind. The flip is left alone too,
    // and left and right share ANIM_WALK, so it changes when a vertical step lies between them.
    if (m_currentAnim == type) return;
    m_currentAnim = type;
    setFlippedX(flipped);
    stopActionByTag(kAnimationActionTag);
    const int hero = ZibbetManager::getInstance()->getCurHeroId();
    engine::RepeatForever* frames = AnimManager::getInstance()->getRepeatForever(static_cast<AnimType>(type), hero);
    if (!frames) {
        engine::log("GSSnake::runAnimation: no animation of kind %d", type);
        return;
    }
    frames->setTag(kAnimationActionTag);
    runAction(frames);
}

// The order of the arguments does not matter, and a direction is not the reverse of itself.
bool GSSnake::isReverseDirection(Direction first, Direction second) {
    auto pair = [&](Direction a, Direction b) { return (first == a && second == b) || (first == b && second == a); };
    return pair(GSStep::DOWN, GSStep::UP) || pair(GSStep::LEFT, GSStep::RIGHT);
}

// The head's callback drives the whole queue: it handles the food, has the layer check collisions,
// then starts the next step for all. The other figures return at once, and after the game has
// ended no new step begins.
void GSSnake::stepEnded() {
    if (!m_isHead) return;
    GreedySnakeGameLayer* layer = GreedySnakeGameLayer::shareGreedySnakeGameLayer();
    if (!layer || s_vSteps.empty() || layer->isGameEnded()) return;
    // The step's action is still running while its last part calls back: what it ran past its end.
    s_stepCarry = 0;
    if (auto* walk = dynamic_cast<engine::ActionInterval*>(getActionByTag(kMoveActionTag))) {
        s_stepCarry = std::max(0.0f, walk->getElapsed() - walk->getDuration());
    }
    // Taken by value, so it stays valid if the history grows during the calls below.
    const GSStep last = s_vSteps.back();
    const GSPos reached = getNextPos(last, last);
    GSFood* food = layer->getFood();
    if (food && reached == food->getPos()) {
        layer->generateNewSnake();
        if (GSScoreNode* score = layer->getScoreNode()) score->addScoreWithAction(1, true);
        food->resetRandPos(reached);
    }
    layer->checkCollection();
    layer->getDirectionAndRunForAll();
}
