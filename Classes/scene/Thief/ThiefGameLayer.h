// The thief double-jump runner: the figure runs on the spot while stages of a floor and a ceiling scroll
// to the left; a tap jumps, a second tap in the air jumps again, the first landing on each new stage scores,
// and a hit block or a flight without a landing ends the game.
#pragma once

#include "scene/GameLayerBase.h"

class ScoreNode;
class THRoleSprite;
class THStageGroup;

class ThiefGameLayer : public GameLayerBase {
public:
    ENGINE_CREATE_FUNC(ThiefGameLayer)
    ~ThiefGameLayer() override;

    // The live layer, or null; the figure and the stages reach the layer only through it.
    static ThiefGameLayer* shareThiefGameLayer();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;

    virtual THStageGroup* getStageGroup() const { return m_stageGroup; }
    virtual THRoleSprite* getRoleSprite() const { return m_roleSprite; }
    virtual ScoreNode* getScoreNode() const { return m_gameScoreNode; }

    // The stages start to scroll; on the first touch.
    void start();
    // Scrolling, stage checks and touches end for good.
    void stop();
    // Stores the score as the result and switches to the game-over screen at once.
    void gameover();

    // True from the set-up until stop().
    bool isAcceptingTouches() const { return m_acceptingTouches; }

private:
    static ThiefGameLayer* instance;

    // Children of this layer; the tree owns them.
    THStageGroup* m_stageGroup = nullptr;
    THRoleSprite* m_roleSprite = nullptr;
    ScoreNode* m_gameScoreNode = nullptr;
    bool m_acceptingTouches = false;
};
