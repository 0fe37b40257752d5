// One walking figure of the queue game. All figures walk along one class-wide history of steps: each stands
// on its own entry of it and walks that entry's way, and every tick moves each of them on to the next entry,
// the head appending a new one in the direction the player chose last.
#pragma once

#include <map>
#include <vector>

#include "engine/Math.h"
#include "scene/GreedySnake/GSPos.h"
#include "scene/GreedySnake/GSStep.h"
#include "scene/Global/GLRoleSprite.h"

class GSSnake : public GLRoleSprite {
public:
    using Direction = GSStep::Direction;

    static constexpr int kAnimationActionTag = 1;
    static constexpr int kMoveActionTag = 2;
    // The head starts on this entry, just after the entries of the six figures behind it.
    static constexpr int kHeadFirstStepIndex = 6;

    static GSSnake* createWithDirection(Direction direction, int stepIndex, bool isHead);

    virtual bool initWithDirection(Direction direction, int stepIndex, bool isHead);
    virtual int getStepIndex() const { return m_stepIndex; }

    // Appends the head's next step when the figure has run past the history, then puts the figure on its
    // entry and walks it one cell.
    void getDirectionAndRun();
    // The cell the figure reaches by walking its current entry.
    GSPos getNextPos() const;
    // One cell on from the step in its direction, through the cells outside the board and round to the
    // other side; the second step is not used.
    static GSPos getNextPos(const GSStep& step, const GSStep& unused);
    void runWithDirection(Direction direction);
    void runAnimation(int type, bool flipped);
    void addStepIndex() { ++m_stepIndex; }
    static bool isReverseDirection(Direction first, Direction second);

    bool isHead() const { return m_isHead; }
    int getCurrentAnimation() const { return m_currentAnim; }

    // The history every figure walks along; cleared when a game's layer is set up.
    static std::vector<GSStep> s_vSteps;
    // The time the last step ran past its end in its last frame: the next steps start that far along, so
    // the queue keeps its speed whatever the frame length. Cleared with the history.
    static float s_stepCarry;
    // The player's last choice; it outlives a game until the next game's first swipe.
    static Direction s_currentDirection;
    static std::map<Direction, AnimType> s_mAnimTypes;
    // One cell's move each way.
    static std::map<Direction, engine::Vec2> s_mVectors;

private:
    using GLRoleSprite::init;
    // The end of a one-cell walk; only the head's runs the game's tick.
    void stepEnded();

    int m_stepIndex = 0;
    bool m_isHead = false;
    int m_currentAnim = -1;
};
