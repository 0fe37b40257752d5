// The dark shade the modal dialogs lay over the whole window.
#pragma once

#include "engine/Director.h"
#include "engine/Layer.h"

inline engine::LayerColor* createDialogShade() {
    constexpr uint8_t kShadeAlpha = 200;
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    return engine::LayerColor::create(engine::Color4B(0, 0, 0, kShadeAlpha), win.width, win.height);
}
