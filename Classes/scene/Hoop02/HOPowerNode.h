// The power ring of the hoops 2 game and its touch input: a hold charges the ring, the release jumps.
#pragma once

#include "engine/ActionCatmullRom.h"
#include "engine/Event.h"
#include "engine/Node.h"
#include "engine/ProgressTimer.h"

class HOPowerNode : public engine::Node {
public:
    static constexpr int kPreviewTag = 1;

    ENGINE_CREATE_FUNC(HOPowerNode)

    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual bool touchBegan(engine::Touch* touch, engine::Event* event);
    virtual void touchMoved(engine::Touch* touch, engine::Event* event);
    virtual void touchEnded(engine::Touch* touch, engine::Event* event);
    virtual bool getCanTouch() const { return m_canTouch; }
    virtual void setCanTouch(bool canTouch) { m_canTouch = canTouch; }

    void stopGame();
    void updateSound(float dt);
    void startDrawPar();
    void stopDrawPar();
    void drawParUpdate(float dt);
    void drawPar(const engine::PointArray* points);

    engine::ProgressTimer* getRing() const { return m_ring; }

private:
    void removePreview();

    // A child of this node; the tree owns it.
    engine::ProgressTimer* m_ring = nullptr;
    bool m_canTouch = false;
    engine::Vec2 m_touchLocation;
    bool m_firstTouch = false;
    // Set between an accepted touch and its release, so a release after the game ended is ignored.
    bool m_charging = false;
};
