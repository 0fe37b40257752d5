// The drawing helpers.
#include "scene/Global/GLViewUtil.h"

#include <cmath>
#include <numbers>

#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "scene/GameFont.h"

namespace {

// Draws lines out of stretched copies of one bar picture, shows a short-lived text, and moves
// nodes between parents. Both line methods work out centre, length and angle and leave the sprite
// to addBar(), which adds it as a child of the given parent. The bars are not remembered here, so
// clearing a line is up to the owner of that parent.
constexpr const char* kBarPicture = "gl_smallline.png";
constexpr float kRemindFontSize = 100.0f;
constexpr float kRemindStartScale = 0.5f;
constexpr float kRemindPopTime = 0.4f;
constexpr float kRemindFadeTime = 1.0f;

// One bar stretched to length by thickness, centred at `centre`, turned along `angle` (radians).
void addBar(engine::Node* parent, const engine::Vec2& centre, float length, float thickness, float angle) {
    engine::Sprite* bar = engine::Sprite::create(kBarPicture);
    if (!bar) return;
    parent->addChild(bar);
    bar->setPosition(centre);
    const engine::Size size = bar->getContentSize();
    // Scale is the wanted size over the picture's own: a length of 200 from a picture 50 wide
    // gives 4.
    bar->setScaleX(length / size.width);
    bar->setScaleY(thickness / size.height);
    // Radians become degrees with the sign turned round, so an angle of pi / 2 is set as -90.
    bar->setRotation(-angle * 180.0f / std::numbers::pi_v<float>);
}

}  // namespace

GLViewUtil* GLViewUtil::getInstance() {
    // Created on first use and kept for the life of the process.
    static GLViewUtil* const instance = new GLViewUtil();
    return instance;
}

void GLViewUtil::drawSolidLine(engine::Node* parent, const engine::Vec2& from, const engine::Vec2& to,
                               float thickness) {
    if (!parent) return;
    const engine::Vec2 delta = to - from;
    const float d = delta.length();
    // The bar is centred on the midpoint, so half of its length reaches each end.
    addBar(parent, (from + to) * 0.5f, d, thickness, std::atan2(delta.y, delta.x));
}

void GLViewUtil::drawSoftLine(engine::Node* parent, const engine::Vec2& from, const engine::Vec2& to, int count,
                              float thickness) {
    if (!parent) return;
    const engine::Vec2 delta = to - from;
    const float d = delta.length();
    // `count` dashes have count - 1 gaps between them, 2 * count - 1 equal pieces in all: 3 dashes
    // over 100 make pieces of 20.
    const float piece = d / static_cast<float>(2 * count - 1);
    const float angle = std::atan2(delta.y, delta.x);
    for (int i = 0; i < count; ++i) {
        // Dash i starts after 2 * i pieces and its centre lies half a piece further: with pieces
        // of 20 the centres are at 10, 50 and 90.
        const float along = (2.0f * static_cast<float>(i) + 0.5f) * piece;
        // A line of no length has its dashes at its one point instead of nowhere.
        const engine::Vec2 centre = d > 0 ? from + delta * (along / d) : from;
        addBar(parent, centre, piece, thickness, angle);
    }
}

void GLViewUtil::showRemindText(const std::string& text, const engine::Vec2& position) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    engine::Label* label = engine::Label::createWithTTF(text, gameFontName(), kRemindFontSize);
    if (!label) return;
    label->setColor(engine::Color3B::BLACK);
    label->setPosition(position);
    scene->addChild(label);
    label->setScale(kRemindStartScale);
    // The steps run one after another, and the removal has to come last because it takes the
    // label, and its actions, off the scene.
    label->runAction(engine::Sequence::create(engine::EaseBounceOut::create(engine::ScaleTo::create(kRemindPopTime, 1.0f)),
                                              engine::FadeOut::create(kRemindFadeTime), engine::RemoveSelf::create()));
}

void GLViewUtil::changeParent(engine::Node* child, engine::Node* newParent) {
    if (!child || !newParent) return;
    engine::Node* oldParent = child->getParent();
    // Read before the removal, while the old parent can still convert the position.
    const engine::Vec2 world = oldParent ? oldParent->convertToWorldSpace(child->getPosition()) : child->getPosition();
    // Removal drops the old parent's reference; without this one the child could be destroyed
    // before it is added again.
    const engine::RefPtr<engine::Node> keep(child);
    child->removeFromParentAndCleanup(true);
    newParent->addChild(child);
    // Only the position is carried over: a different scale or rotation of the new parent does
    // change how the child looks.
    child->setPosition(newParent->convertToNodeSpace(world));
}
