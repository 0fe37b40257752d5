// The hoops game: hold to charge, release to jump; passing through the hanging hoop and landing beyond it
// scores a point and scrolls one window on, touching the rim or the ropes ends the game.
#pragma once

#include "engine/Math.h"
#include "scene/GameLayerBase.h"

class CIJumpSprite;
class GLLandscapeView;
class ScoreNode;

class CircleGameLayer : public GameLayerBase {
public:
    ENGINE_CREATE_FUNC(CircleGameLayer)
    ~CircleGameLayer() override;

    // The live layer, or null.
    static CircleGameLayer* shareCircleGameLayer();

    bool init() override;

    virtual CIJumpSprite* getJumpSprite() const { return m_jumpSprite; }
    virtual engine::Node* getRopeCicleParent01() const { return m_ropeCircleParent01; }
    virtual engine::Node* getRopeCicleParent02() const { return m_ropeCircleParent02; }
    virtual ScoreNode* getScoreNode() const { return m_gameScoreNode; }

    // Stores the score, then switches to the game-over screen after half a second; only the first call acts.
    void gameover();
    void moveGameBase(float dx);
    // Hangs one hoop on a random jump track starting at `base` (world coordinates).
    void generateNewCircles(const engine::Vec2& base);
    void addNewCircle(const engine::Vec2& centre, float size);
    // Puts the current hoop's right half in front of the figure (true) or back into the hoop (false).
    void changeRightCirlceParent(bool front);
    void gotoNextLevel();

    engine::Node* getGameBase() const { return m_gameBase; }
    GLLandscapeView* getLandscape() const { return m_landscape; }

private:
    static CircleGameLayer* instance;

    // Descendants of this layer; the tree owns them.
    CIJumpSprite* m_jumpSprite = nullptr;
    engine::Node* m_ropeCircleParent01 = nullptr;
    engine::Node* m_ropeCircleParent02 = nullptr;
    ScoreNode* m_gameScoreNode = nullptr;
    GLLandscapeView* m_landscape = nullptr;
    engine::Node* m_gameBase = nullptr;
    bool m_over = false;
};
