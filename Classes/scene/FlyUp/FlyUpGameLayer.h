// The fly up climb: every tap hops the figure upward, barriers with closing bars or turning sticks lie
// across the way, the camera rises with the figure, and each barrier risen past scores a point.
#pragma once

#include "scene/GameLayerBase.h"

class FUBarrierGroup;
class FURoleSprite;

class FlyUpGameLayer : public GameLayerBase {
public:
    ENGINE_CREATE_FUNC(FlyUpGameLayer)
    ~FlyUpGameLayer() override;

    // The live layer, or null; the figure and the barriers reach the layer only through it.
    static FlyUpGameLayer* shareFlyUpGameLayer();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;

    virtual FUBarrierGroup* getBarrierGroup() const { return m_barrierGroup; }
    virtual FURoleSprite* getRoleSprite() const { return m_roleSprite; }
    engine::Node* getGameBase() const { return m_gameBase; }

    void startGame();
    // Barrier checks, taps and the back key end for good.
    void stopGame();
    // Keeps the figure at or below the middle of the screen; the base only ever moves down.
    void adjustGameBasePos();

    bool isStopped() const { return m_stopped; }

private:
    static FlyUpGameLayer* instance;

    // Children of the tree; the tree owns them.
    FUBarrierGroup* m_barrierGroup = nullptr;
    FURoleSprite* m_roleSprite = nullptr;
    engine::Node* m_gameBase = nullptr;
    // A resume runs the enter step again; a stopped game must not get its listener back.
    bool m_stopped = false;
};
