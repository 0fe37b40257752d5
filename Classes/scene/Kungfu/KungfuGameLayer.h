// The four-lane fight game: the player stands where a horizontal and a vertical lane cross, enemies walk in
// along the four arms, and a swipe (or a tap, to the right) punches the nearest enemy of an arm away.
#pragma once

#include <map>

#include "engine/Event.h"
#include "engine/Math.h"
#include "scene/GameLayerBase.h"
#include "scene/Kungfu/KFDirection.h"

class KFPlayerSprite;
class ScoreNode;

class KungfuGameLayer : public GameLayerBase {
public:
    // The live game layer, for the game's parts.
    static KungfuGameLayer* instance;
    static KungfuGameLayer* shareKungfuGameLayer() { return instance; }

    ENGINE_CREATE_FUNC(KungfuGameLayer)
    ~KungfuGameLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual KFPlayerSprite* getPlayerSprite() const { return m_playerSprite; }
    virtual ScoreNode* getScoreNode() const { return m_ownScoreNode; }

    void drawGrids();
    void drawNode(const engine::Vec2& from, const engine::Vec2& to);
    void startGame();
    void stopGame();
    void generateEnemy(float dt);
    void hitEnemyWithDirection(int direction);
    void moveEnd(const engine::Vec2& location);
    void gameover();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // The arm a swipe of that movement punches: its angle as the engine's point angle gives it (0 for no
    // movement), turned into [0, 2pi).
    static KFDirection directionOfSwipe(const engine::Vec2& movement);
    // The arm of an angle in [0, 2pi]; each sector's lower bound belongs to it.
    static KFDirection directionOfAngle(double angle);

    // The geometry of the current window: a cell is a seventh of its width, the cross sits at its centre.
    static float cellSize();
    static engine::Vec2 centre();

    engine::Node* getContentNode() const { return m_contentNode; }
    engine::Node* getLaneNode(int direction) const;

private:
    // Descendants of this layer; the tree owns them.
    engine::Node* m_contentNode = nullptr;
    std::map<int, engine::Node*> m_lanes;
    KFPlayerSprite* m_playerSprite = nullptr;
    // The game's own score; the base's score node stays empty.
    ScoreNode* m_ownScoreNode = nullptr;
    engine::Vec2 m_touchStart;
    bool m_swipeHandled = false;
};
