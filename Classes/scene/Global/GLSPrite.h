// A sprite that knows its hit box in world space, with two factors that shrink or grow the box without
// changing what is drawn, and a two-valued status for the games' own use.
#pragma once

#include <string>

#include "AnimManager.h"
#include "engine/Sprite.h"

class GLSPrite : public engine::Sprite {
public:
    // Its meaning belongs to the game that sets it.
    enum GLStatus : int {
        GL_STATUS_0 = 0,
        GL_STATUS_1 = 1,
    };

    static constexpr int kAnimationTag = 10001;
    static constexpr int kMovementTag = 10002;

    static GLSPrite* create(const std::string& file);

    // Axis-aligned, its size getFactSize(true), placed so that the anchor sits at the world position;
    // rotation does not enter.
    virtual engine::Rect getWorldBoundBox() const;
    // The content size times the node's own scale (not its parents'), and times the factors when asked.
    virtual engine::Size getFactSize(bool withFactors) const;
    // The box with mirrored anchors; nothing uses it.
    virtual engine::Rect getWorldBoundBox(bool flipX, bool flipY) const;
    virtual float getScaleFactorX() const { return m_scaleFactorX; }
    virtual void setScaleFactorX(float factor) { m_scaleFactorX = factor; }
    virtual float getScaleFactorY() const { return m_scaleFactorY; }
    virtual void setScaleFactorY(float factor) { m_scaleFactorY = factor; }
    virtual GLStatus getGLStatus() const { return m_status; }
    virtual void setGLStatus(GLStatus status) { m_status = status; }

    // The position in world space (the local one when there is no parent).
    engine::Vec2 getWorldPosition() const;
    void setScaleFactor(float factor);
    void setRoleScaleFactor(float x, float y);
    // An animation of the kinds without a hero, under the animation tag; -1 times is for ever.
    void runGLAnimation(AnimType type, int times);

protected:
    float m_scaleFactorX = 1.0f;
    float m_scaleFactorY = 1.0f;
    // Free for a derived sprite, such as its initial scale.
    float m_baseScale = 0;
    GLStatus m_status = GL_STATUS_0;
};
