// The spin colour game: a three-colour wheel turns, and every tap drops the hanging figure onto its top; it
// survives only in its own colour's sector and clear of the figures already there. Nine figures make a turn,
// after which the wheel comes back faster; the first failure ends the game.
#pragma once

#include "engine/Event.h"
#include "engine/EventListener.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "scene/GameLayerBase.h"

class AACircleNode;
class AARoleSprite;
class ScoreNode;

class AAAGameLayer : public GameLayerBase {
public:
    ENGINE_CREATE_FUNC(AAAGameLayer)
    ~AAAGameLayer() override;

    // The live game layer, or null when none is alive; the wheel and the figures reach it only through this.
    static AAAGameLayer* shareAAAGameLayer();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual AARoleSprite* getHangingSprite() const { return m_hangingSprite; }
    virtual AACircleNode* getCircleNode() const { return m_circleNode; }
    virtual ScoreNode* getScoreNode() const { return m_scoreNode; }

    // A tap drops the hanging figure while touch is enabled; otherwise the touch is not claimed.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    void newTurn();
    void generateNewRole();
    void enableTouch() { m_canTouch = true; }
    void disableTouch() { m_canTouch = false; }
    void stopGame() { m_canTouch = false; }
    void gameover(float delay);

    bool canTouch() const { return m_canTouch; }
    int getTurn() const { return m_turn; }

    // The height of a 320 x 50 banner stretched over the window's width, in design units.
    static float bannerHeight();
    // The wheel's centre and the landing point on top of it.
    static engine::Vec2 wheelCentre();
    static engine::Vec2 landingPoint();

private:
    static AAAGameLayer* instance;

    // Children of this layer; the tree owns them.
    AARoleSprite* m_hangingSprite = nullptr;
    AACircleNode* m_circleNode = nullptr;
    ScoreNode* m_scoreNode = nullptr;
    int m_turn = 0;
    bool m_canTouch = false;
    // Kept to take it out again when the layer enters twice.
    engine::RefPtr<engine::EventListenerTouchOneByOne> m_touchListener;
};
