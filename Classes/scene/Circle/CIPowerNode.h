// The power ring of the hoops game and its touch input: a hold charges the ring, the release jumps.
#pragma once

#include "engine/ActionCatmullRom.h"
#include "engine/Event.h"
#include "engine/Node.h"
#include "engine/ProgressTimer.h"

class CIPowerNode : public engine::Node {
public:
    static constexpr int kPreviewTag = 1;

    ENGINE_CREATE_FUNC(CIPowerNode)
    ~CIPowerNode() override;

    // The live node, or null.
    static CIPowerNode* shareCIPowerNode();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual bool touchBegan(engine::Touch* touch, engine::Event* event);
    virtual void touchMoved(engine::Touch* touch, engine::Event* event);
    virtual void touchEnded(engine::Touch* touch, engine::Event* event);
    virtual bool getCanTouch() const { return m_canTouch; }
    virtual void setCanTouch(bool canTouch) { m_canTouch = canTouch; }

    void updateSound(float dt);
    void startDrawPar();
    void stopDrawPar();
    void drawParUpdate(float dt);
    void drawPar(const engine::PointArray* points);

    engine::ProgressTimer* getRing() const { return m_ring; }

private:
    // Most holds have no preview to remove.
    void removePreview();

    static CIPowerNode* instance;

    // A child of this node; the tree owns it.
    engine::ProgressTimer* m_ring = nullptr;
    bool m_canTouch = false;
    engine::Vec2 m_touchStart;
    bool m_previewPending = false;
};
