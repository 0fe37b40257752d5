// The base of every mini-game layer: the pause button and the pause, the rule guide, the score node, ground
// lines, clipping areas, the gradual speed-up of the whole game, the delayed switch to the game-over screen,
// the direction pad and the touch-trail hooks.
//
// A game layer derives from this class, keeps a class-wide pointer `instance` to its live object with a
// static accessor "share" + its class name, calls GameLayerBase::init() first in its own init, and, where it
// adds touch or contact listeners of its own, calls the base's onEnter and onExit first in its overrides.
// Its touch listeners go through addOwnTouchListener (scene/OwnTouchListener.h). A resume runs every enter
// hook again; the kit then halts again whatever the pause found halted (parts frozen at the end, paused
// timers and actions, listeners taken away), so an enter hook registers its listeners with no guard of its
// own for a game that has stopped.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/ClippingNode.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/MotionStreak.h"
#include "scene/BaseLayer.h"

class GuideNode;
class RZScaleButton;
class ScoreNode;

enum GameDirection : int {
    DIRECTION_LEFT = 0,
    DIRECTION_RIGHT = 1,
    DIRECTION_UP = 2,
    DIRECTION_DOWN = 3,
};

class GameLayerBase : public BaseLayer {
public:
    // Builds the screen that pauseGame shows over the halted game.
    using PauseLayerFactory = std::function<engine::Node*()>;

    ~GameLayerBase() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Halts the running game layer, posts "EVENT_PAUSE" and shows the pause screen; nothing when no game
    // layer is running. A touch the game holds ends for it first, where the finger was last seen, through
    // the listener's own lift (a menu's is cancelled), so no finger stays down through the pause.
    static void pauseGame();
    // Called by the resume after the enter hooks have run again: whatever was halted in the game when it
    // paused (a part frozen at its end, paused timers or actions, listeners taken away) is halted again, so
    // a game that has stopped stays stopped through any number of pauses and resumes.
    static void settleAfterResume();
    // The pause screen's create(); with none set, pauseGame halts the game and shows nothing.
    static void setPauseLayerFactory(PauseLayerFactory factory);
    // The built-in pause screen's create().
    static PauseLayerFactory defaultPauseLayerFactory();

    void addScoreNode();
    // The current game's rule, centred on the position, until the first touch.
    void addGuide(const engine::Vec2& position, float size);
    void addBottomLine(float y);
    void addTopLine(float y);
    // The switch to the game-over screen after `delay` seconds; the game has stored its result. A game ends
    // once: later calls (of either form) do nothing.
    void gotoGameoverLayer(float delay);
    // Stores the base score node's score as the result, then gotoGameoverLayer.
    void gotoGameOverLayerNew(float delay);
    // Raises the global time scale evenly from where it is to `targetScale` over about `seconds`.
    void startSpeedUp(float targetScale, float seconds);
    void speedUp(float dt);
    // Moving parts in m_clipNode show only in the band that leaves `margin` free at the bottom and the top.
    void addClipArea(float margin, engine::Node* node);
    // Moving parts in m_clipNode show everywhere but in the bottom band of that height.
    void addClipAreaWithBottomHeight(float height, engine::Node* node);
    // A null parent means this layer.
    void addClipAreaWithRect(const engine::Rect& rect, bool inverted, engine::Node* parent);
    void addMotionStreak();
    void addDirectionButtons();

    virtual void pressdownWithDirection(GameDirection) {}
    virtual void pressupWithDirection(GameDirection) {}
    virtual bool touchBegan(engine::Touch* touch, engine::Event* event);
    virtual void touchMoved(engine::Touch* touch, engine::Event* event);
    virtual void touchEnded(engine::Touch* touch, engine::Event* event);
    virtual ScoreNode* getNewScoreNode() const { return m_scoreNode; }

    GuideNode* getGuideNode() const { return m_guideNode; }
    bool isGameEnded() const { return m_gameEnded; }

protected:
    // Each is a descendant of this layer (or null); the tree owns them.
    RZScaleButton* m_pauseButton = nullptr;
    // Cleared when the guide removes itself.
    GuideNode* m_guideNode = nullptr;
    engine::ClippingNode* m_clipNode = nullptr;
    float m_targetTimeScale = 0;
    float m_timeScaleStep = 0;
    engine::MotionStreak* m_motionStreak = nullptr;
    ScoreNode* m_scoreNode = nullptr;

private:
    // What the pause found in one node of the game's tree.
    struct PausedPart {
        engine::Node* node = nullptr;
        // Holds the descendants alive until the resume; the layer itself is not held (that would be a cycle).
        engine::RefPtr<engine::Node> keep;
        bool running = false;
        bool timersPaused = false;
        bool actionsPaused = false;
        std::map<std::string, int> listeners;  // by listener id
    };
    void liftHeldTouches();
    void recordParts(engine::Node* node);
    void restoreParts();
    bool isInGame(const engine::Node* node) const;

    bool m_gameEnded = false;
    std::vector<PausedPart> m_partsAtPause;
};
