// The layer under every full-screen screen: a background filling the window, and the device's back key,
// which acts by the screen that is showing.
#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Event.h"
#include "engine/Layer.h"

class BaseLayer : public engine::Layer {
public:
    // A colour layer of the window's size at z order 0.
    void addBackground(const engine::Color4B& colour);
    // The picture centred on the window at z order 0, stretched along each axis where the window is larger
    // (never shrunk, the aspect ratio not kept).
    void addBackground(const std::string& imageFile);
    void addGameBackground();

    // The back key counts only while this layer is in the running scene.
    void onEnter() override;
    // Drops every listener registered for this layer, the back key's and any a subclass added.
    void onExit() override;
    // Acts on the release of the back key (code 6) only.
    virtual void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event);
};
