// The boxing game: taps on either half of the screen punch the bottom box out of a stack against a draining
// time bar; standing under a box's barrier, or letting the bar run empty, ends the game.
#pragma once

#include "engine/EventListener.h"
#include "engine/Ref.h"
#include "scene/GameLayerBase.h"

class BOBoxGroup;
class BOBoxerSprite;
class BOTimeProgress;
class ScoreNode;

class BoxingGameLayer : public GameLayerBase {
public:
    ENGINE_CREATE_FUNC(BoxingGameLayer)
    ~BoxingGameLayer() override;

    // The live layer, or null.
    static BoxingGameLayer* shareBoxingGameLayer();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;

    virtual BOBoxerSprite* getBoxerSprite() const { return m_boxerSprite; }
    virtual BOTimeProgress* getTimeProgress() const { return m_timeProgress; }

    // Stores the score as the result and switches to the game-over screen shortly after.
    void gameover();
    // The bar begins to drain.
    void start();
    // The figure dies, the bar stops and taps are no longer taken; only the first call counts.
    void stop();

    BOBoxGroup* getBoxGroup() const { return m_boxGroup; }
    ScoreNode* getScoreNode() const { return m_scoreNodeOfGame; }
    bool isStopped() const { return m_stopped; }

private:
    static BoxingGameLayer* instance;

    // Children of this layer; the tree owns them.
    BOBoxGroup* m_boxGroup = nullptr;
    ScoreNode* m_scoreNodeOfGame = nullptr;
    BOBoxerSprite* m_boxerSprite = nullptr;
    BOTimeProgress* m_timeProgress = nullptr;
    // Taken away alone when the game stops, so the back key stays with the base.
    engine::RefPtr<engine::EventListenerTouchOneByOne> m_touchListener;
    bool m_stopped = false;
};
