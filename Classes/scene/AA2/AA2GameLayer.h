// The rotating-circle game: a circle turns with hoops standing out of it, and every tap throws the front
// figure of the queue below onto it, where it sticks as one more hoop for a point; a throw that meets a
// hoop's figure ends the game. An empty queue starts the next level, which the next game goes on from.
#pragma once

#include "engine/Event.h"
#include "engine/EventListener.h"
#include "engine/Ref.h"
#include "scene/GameLayerBase.h"

class AA2CircleNode;
class AA2RoleGroup;

class AA2GameLayer : public GameLayerBase {
public:
    ENGINE_CREATE_FUNC(AA2GameLayer)
    ~AA2GameLayer() override;

    // The live game layer, or null when none is alive; the circle, the hoops and the queue reach the layer
    // only through it.
    static AA2GameLayer* shareAA2GameLayer();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // A tap anywhere throws the front figure while touch is enabled; otherwise the touch is not claimed.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    // The current level: a fresh circle and a new queue walking in.
    void startNewTurn();
    // On to the next level once the circle has shrunk away.
    void endCurTurn();
    // Touch stays off for good.
    void stopGame();
    void enableTouch();
    bool isTouchEnabled() const { return m_touchEnabled; }

    virtual AA2CircleNode* getCircleNode() const { return m_circleNode; }
    virtual AA2RoleGroup* getRoleGroup() const { return m_roleGroup; }

private:
    static AA2GameLayer* instance;

    // Children of this layer; the tree owns them.
    AA2CircleNode* m_circleNode = nullptr;
    AA2RoleGroup* m_roleGroup = nullptr;
    bool m_touchEnabled = false;
    // Kept to take it out again when the layer enters twice.
    engine::RefPtr<engine::EventListenerTouchOneByOne> m_touchListener;
};
