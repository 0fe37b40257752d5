// A full-screen modal layer that swallows every touch while it is up (the pause and settings screens).
// It registers no back key.
#pragma once

#include "engine/Event.h"
#include "scene/BaseLayer.h"

class WQDialog : public BaseLayer {
public:
    ENGINE_CREATE_FUNC(WQDialog)
    // Builds nothing.
    bool init() override { return true; }
    void addGrayLayer();

    void onEnter() override;
    void onExit() override;
    // Claims every touch; the dialog's own menus, drawn above it, still get theirs first.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
};
