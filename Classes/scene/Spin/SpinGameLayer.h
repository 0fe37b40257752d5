// The spin game: the runner runs around the outside of turning circles hung one above the other; a tap
// sends it off along its tangent, a circle it comes close to catches it, the screen follows it upward, and
// flying out at the left, the right or the bottom ends the game. The game keeps no score.
#pragma once

#include "scene/GameLayerBase.h"

class SPCircleGroup;
class SPCircleSprite;
class SPRunner;

class SpinGameLayer : public GameLayerBase {
public:
    ENGINE_CREATE_FUNC(SpinGameLayer)
    ~SpinGameLayer() override;

    // The live layer, or null; the circles and the runner reach the layer only through it.
    static SpinGameLayer* shareSpinGameLayer();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // Sends the runner off, also while it flies; an ended game takes no taps.
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;

    virtual SPRunner* getRunner() const { return m_runner; }

    // Moves everything that scrolls by dy.
    void moveGameBase(float dy);
    // Puts the runner on the circle's orbit at the angle (radians, about the circle's centre) and starts it
    // running around.
    void tieRunnerToCircle(SPCircleSprite* circle, float angle);
    // Sends the runner off along its clockwise tangent and places the circle it leaves on top.
    void runnerLeaveCircle();
    // The runner is off the screen: the game ends, once.
    void runnerLeftScreen();

    SPCircleGroup* getCircleGroup() const { return m_circleGroup; }
    engine::Node* getGameBase() const { return m_gameBase; }
    SPCircleSprite* getCurCircle() const { return m_curCircle; }
    bool isOver() const { return m_over; }

private:
    static SpinGameLayer* instance;

    // Descendants of this layer; the tree owns them.
    SPCircleGroup* m_circleGroup = nullptr;
    engine::Node* m_gameBase = nullptr;
    SPCircleSprite* m_curCircle = nullptr;
    SPRunner* m_runner = nullptr;
    bool m_over = false;
};
