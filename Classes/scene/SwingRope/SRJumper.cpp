// The figure of the swing rope game.
#include "scene/SwingRope/SRJumper.h"

#include <cmath>
#include <cstddef>

#include "MusicManager.h"
#include "scene/ScoreNode.h"
#include "scene/SwingRope/SRRopeLine.h"
#include "scene/SwingRope/SRSwingRope.h"
#include "scene/SwingRope/SwingRopeGameLayer.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Math.h"
#include "engine/Scene.h"

namespace {

constexpr float kFigureHeight = 150;
constexpr int kHangFrame = 1;
// Where the hands are in the hang frame.
constexpr engine::Vec2 kHandsAnchor{0.27f, 0.74f};
constexpr float kGravity = 1500;
// The path runs to this multiple of the window width when the rope moves right.
constexpr float kPathReachPerWidth = 1.2f;
constexpr float kFlightSeconds = 1.0f;
constexpr float kSplineTension = 0;
// Past this multiple of the width on the right the figure is out of play.
constexpr float kRightLimitPerWidth = 1.5f;
// The hands catch the rope's end from this far below it to this far above it, and this far to either side.
constexpr float kCatchBelow = -20;
constexpr float kCatchAbove = 40;
constexpr float kCatchSideways = 50;
constexpr float kDashRadius = 1;
constexpr engine::Color4F kDashColour{1, 0, 0, 1};
constexpr float kPreviewSeconds = 0.5f;
constexpr int kScorePerCatch = 1;

engine::Vec2 freeEndInWorld(const SRSwingRope* rope) {
    return rope->convertToWorldSpace(rope->getRopeSprite()->getPosition());
}

}  // namespace

bool SRJumper::init() {
    GLRoleSprite::init(ANIM_HANG, kFigureHeight, kHangFrame);
    m_drawPath = true;
    scheduleUpdate();
    update(0);
    return true;
}

void SRJumper::update(float) {
    if (!m_jumping) {
        hang();
        return;
    }
    if (leftPlayArea()) {
        jumpover();
        return;
    }
    if (reachesNextRope()) catchNextRope();
}

void SRJumper::hang() {
    SwingRopeGameLayer* layer = SwingRopeGameLayer::shareSwingRopeGameLayer();
    if (!layer || !layer->getRopeLine()) return;
    const SRSwingRope* rope = layer->getRopeLine()->getCurSwingRope();
    setRotation(rope->getRopeSprite()->getRotation());
    setAnchorPoint(kHandsAnchor);
    setPosition(freeEndInWorld(rope));
}

bool SRJumper::leftPlayArea() const {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 p = getPosition();
    const engine::Size size = getContentSize();
    return p.x + size.width < 0 || p.x - size.width > kRightLimitPerWidth * win.width || p.y + size.height < 0 ||
           p.y - size.height > win.height;
}

bool SRJumper::reachesNextRope() const {
    SwingRopeGameLayer* layer = SwingRopeGameLayer::shareSwingRopeGameLayer();
    if (!layer || !layer->getRopeLine()) return false;
    const engine::Vec2 end = freeEndInWorld(layer->getRopeLine()->getNextSwingRope());
    const engine::Vec2 p = getPosition();
    const float rise = p.y - end.y;
    return rise >= kCatchBelow && rise <= kCatchAbove && std::fabs(p.x - end.x) < kCatchSideways;
}

void SRJumper::catchNextRope() {
    SwingRopeGameLayer* layer = SwingRopeGameLayer::shareSwingRopeGameLayer();
    SRRopeLine* ropes = layer->getRopeLine();
    ropes->moveScene(1);
    jumpend();
    ropes->getCurSwingRope()->gobottomAndStartSwing();
    if (ScoreNode* score = layer->getScoreNode()) score->addScoreWithAction(kScorePerCatch, true);
}

engine::PointArray* SRJumper::getPointArray() const {
    SwingRopeGameLayer* layer = SwingRopeGameLayer::shareSwingRopeGameLayer();
    engine::PointArray* points = engine::PointArray::create(kPathPointCount);
    if (!layer || !layer->getRopeLine()) return points;
    const SRSwingRope* rope = layer->getRopeLine()->getCurSwingRope();

    const float speed = rope->computeVelocity();
    const float launchAngle = -engine::degreesToRadians(getRotation());
    const float vx = speed * std::cos(launchAngle);
    const float vy = speed * std::sin(launchAngle);
    const engine::Vec2 start = getPosition();
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    float step = (kPathReachPerWidth * width - start.x) / kPathPointCount;
    if (!rope->getGoRight()) step = -step;
    // The parabola written from the launch slope, which also holds for a horizontal launch; the form from
    // the apex would divide by a zero apex distance there.
    for (int i = 1; i <= kPathPointCount; ++i) {
        const float x = static_cast<float>(i) * step;
        const float y = x * vy / vx - kGravity / 2 * x * x / (vx * vx);
        points->addControlPoint(start + engine::Vec2(x, y));
    }
    return points;
}

void SRJumper::jump() {
    engine::PointArray* path = getPointArray();
    m_jumping = true;
    if (SwingRopeGameLayer* layer = SwingRopeGameLayer::shareSwingRopeGameLayer()) layer->setTouchEnabled(false);
    runAction(engine::Sequence::create({
        engine::CardinalSplineTo::create(kFlightSeconds, path, kSplineTension),
        engine::CallFunc::create([this] { jumpover(); }),
    }));
    drawPar(path);
}

void SRJumper::jumpend() {
    stopAllActions();
    m_jumping = false;
}

void SRJumper::jumpover() {
    // The per-frame step is not among the timers that unscheduleAllCallbacks removes.
    unscheduleAllCallbacks();
    unscheduleUpdate();
    stopAllActions();
    MusicManager::getInstance()->playEffect(EFFECT_CRASH, false);
    if (SwingRopeGameLayer* layer = SwingRopeGameLayer::shareSwingRopeGameLayer()) layer->gameover();
}

void SRJumper::drawPar(const engine::PointArray* points) {
    if (!m_drawPath || !points) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    m_pathNode = engine::Node::create();
    scene->addChild(m_pathNode);
    // Every other piece of the path: a dashed line.
    const std::size_t count = points->count();
    for (std::size_t i = 0; i + 1 < count; i += 2) {
        engine::DrawNode* dash = engine::DrawNode::create();
        dash->drawSegment(points->getControlPointAtIndex(static_cast<std::ptrdiff_t>(i)),
                          points->getControlPointAtIndex(static_cast<std::ptrdiff_t>(i + 1)), kDashRadius,
                          kDashColour);
        m_pathNode->addChild(dash);
    }
    m_pathNode->runAction(
        engine::Sequence::create({engine::DelayTime::create(kPreviewSeconds), engine::RemoveSelf::create()}));
    m_pathNode = nullptr;
}
