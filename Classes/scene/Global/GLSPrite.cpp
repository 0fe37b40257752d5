// The hit-box sprite.
#include "scene/Global/GLSPrite.h"

#include "engine/ActionInterval.h"
#include "engine/Animate.h"
#include "engine/Log.h"

namespace {

// Computes a sprite's size and hit box in world space and plays animations that belong to no hero.
// Both box methods build on getWorldPosition() and getFactSize(true), so the two factors set here
// change the box but not the node's own scale. Every animation started here carries kAnimationTag,
// which is how a new one finds and replaces the old.
constexpr int kForever = -1;
constexpr int kNoVariant = -1;
// The lines of the failed checks of a sprite without a parent, as the game's logs have always named them.
constexpr int kBoundBoxLine = 28;
constexpr int kMirroredBoundBoxLine = 42;

}  // namespace

GLSPrite* GLSPrite::create(const std::string& file) {
    auto* sprite = new GLSPrite();
    sprite->initWithFile(file);
    sprite->autorelease();
    return sprite;
}

engine::Vec2 GLSPrite::getWorldPosition() const {
    return m_parent ? m_parent->convertToWorldSpace(m_position) : m_position;
}

engine::Size GLSPrite::getFactSize(bool withFactors) const {
    engine::Size size(m_contentSize.width * m_scaleX, m_contentSize.height * m_scaleY);
    if (withFactors) {
        size.width *= m_scaleFactorX;
        size.height *= m_scaleFactorY;
    }
    return size;
}

engine::Rect GLSPrite::getWorldBoundBox() const {
    // A missing parent is only logged: the box is still returned, built on the local position.
    if (!m_parent) engine::log("%s function:%s line:%d", "GLSprite", "getWorldBoundBox", kBoundBoxLine);
    const engine::Vec2 world = getWorldPosition();
    const engine::Size size = getFactSize(true);
    // With content 100 wide, scale 2, factor 0.5 and anchor 0.5, the box is 100 wide, and at world
    // x 300 its left edge is 250.
    return {world.x - m_anchorPoint.x * size.width, world.y - m_anchorPoint.y * size.height, size.width,
            size.height};
}

engine::Rect GLSPrite::getWorldBoundBox(bool flipX, bool flipY) const {
    if (!m_parent) engine::log("%s function:%s line:%d", "GLSprite", "getWorldBoundBox", kMirroredBoundBoxLine);
    const engine::Vec2 world = getWorldPosition();
    const engine::Size size = getFactSize(true);
    const float kx = flipX ? 1 - 2 * m_anchorPoint.x : -m_anchorPoint.x;
    const float ky = flipY ? 1 - 2 * m_anchorPoint.y : -m_anchorPoint.y;
    return {world.x + kx * size.width, world.y + ky * size.height, size.width, size.height};
}

void GLSPrite::setScaleFactor(float factor) {
    m_scaleFactorX = factor;
    m_scaleFactorY = factor;
}

void GLSPrite::setRoleScaleFactor(float x, float y) {
    m_scaleFactorX = x;
    m_scaleFactorY = y;
}

void GLSPrite::runGLAnimation(AnimType type, int times) {
    // Stopped before the lookup, so an unknown kind also ends the animation that was running.
    stopActionByTag(kAnimationTag);
    engine::Animate* animate = AnimManager::getInstance()->getAnimate(type, kNoVariant);
    if (!animate) {
        engine::log("GLSPrite::runGLAnimation: no animation of kind %d", static_cast<int>(type));
        return;
    }
    engine::Action* action = nullptr;
    if (times == kForever) {
        action = engine::RepeatForever::create(animate);
    } else {
        // Negative counts other than -1 become 0 here; cast straight to unsigned they would turn
        // into huge repeat counts.
        action = engine::Repeat::create(animate, static_cast<unsigned>(times > 0 ? times : 0));
    }
    if (!action) return;
    action->setTag(kAnimationTag);
    runAction(action);
}
