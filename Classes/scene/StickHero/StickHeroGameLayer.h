// The stick hero game: holding a finger grows a stick from the figure's pillar; on release it falls to the
// right, and a tip on the next pillar lets the figure cross and the world scroll one pillar on, while a
// stick too short or too long lets the figure fall and ends the game.
#pragma once

#include "scene/GameLayerBase.h"

namespace engine {
class Sprite;
}
class GLLandscapeView;
class ScoreNode;
class SHPowerNode;
class SHStickNode;
class StickHeroSprite;

class StickHeroGameLayer : public GameLayerBase {
public:
    ENGINE_CREATE_FUNC(StickHeroGameLayer)
    ~StickHeroGameLayer() override;

    // The live layer, or null.
    static StickHeroGameLayer* shareStickHeroGameLayer();

    bool init() override;

    virtual StickHeroSprite* getStickHeroSprite() const { return m_hero; }
    virtual SHPowerNode* getSHPowerNode() const { return m_powerNode; }
    // The pillars, oldest first: the figure stands on the second to last one.
    virtual engine::Node* getStickNodes() const { return m_stickNodes; }
    virtual ScoreNode* getScoreNode() const { return m_gameScoreNode; }

    // A new pillar to the right of the one whose top-right corner is at x; not added anywhere.
    SHStickNode* generateNextStickNode(float x);
    // The stick of that length goes up on the figure's pillar and falls over after the fight pose.
    void walkToNextStick(float length);
    // The stick lies flat: judged, and the figure walks.
    void readyWalk(engine::Sprite* stick);
    // The walk is over: the figure falls, or the world scrolls one pillar on.
    void walkEnd(engine::Sprite* stick, bool fail);

    GLLandscapeView* getLandscape() const { return m_landscape; }
    engine::Node* getWorldNode() const { return m_worldNode; }

private:
    static StickHeroGameLayer* instance;

    void showPerfect(const SHStickNode* next);
    void gameover();

    // Descendants of this layer; the tree owns them.
    StickHeroSprite* m_hero = nullptr;
    SHPowerNode* m_powerNode = nullptr;
    engine::Node* m_stickNodes = nullptr;
    ScoreNode* m_gameScoreNode = nullptr;
    GLLandscapeView* m_landscape = nullptr;
    engine::Node* m_worldNode = nullptr;
};
