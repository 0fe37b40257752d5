// The fly up figure: it hops up on every tap, falls back toward its starting height, and drags the camera
// along whenever it moves.
#pragma once

#include "scene/Global/GLRoleSprite.h"

class FURoleSprite : public GLRoleSprite {
public:
    static constexpr float kFigureHeight = 150;
    static constexpr float kStartY = 375;

    ENGINE_CREATE_FUNC(FURoleSprite)

    bool init() override;
    void setPosition(const engine::Vec2& position) override;
    using engine::Node::setPosition;

    void start();
    void jump();
    void drop();
    void crash();

    bool isStarted() const { return m_started; }

private:
    bool m_started = false;
    // The off-bottom rule runs on every later move of a fall; the game ends once.
    bool m_leftScreen = false;
};
