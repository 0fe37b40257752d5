// A modal dialog: a dark shade over the window with a centred 745 by 1141 panel and a close button; it
// swallows every touch while it is up and has no back key.
#pragma once

#include "engine/Event.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

class GLStoreDialog : public engine::Layer {
public:
    static constexpr float kPanelWidth = 745;
    static constexpr float kPanelHeight = 1141;

    ENGINE_CREATE_FUNC(GLStoreDialog)
    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

    engine::Sprite* getPanel() const { return m_panel; }

protected:
    // A child of this dialog; derived dialogs put their content on it, in its own 745 by 1141 space.
    engine::Sprite* m_panel = nullptr;
};
