// The sky of the jump cloud game.
#include "scene/JumpCloud/JCSky.h"

#include <cstddef>
#include <cstdlib>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "scene/JumpCloud/JCCloud.h"
#include "scene/JumpCloud/JCJumper.h"
#include "scene/JumpCloud/JumpCloudGameLayer.h"

namespace {

// Clouds keep this far from either edge of the window.
constexpr long kEdgeMargin = 100;
// Speeds are whole numbers from 200 to 299. This spread leaves at least one speed 50 away from any
// other: beside 249 only 299 fits, beside 250 only 200. A narrower spread or a larger required
// difference could leave the redraw loop in resetCloud() without an end.
constexpr long kLeastSpeed = 200;
constexpr long kSpeedSpread = 100;
// Each cloud's speed differs from the one below by at least this much.
constexpr int kLeastSpeedDifference = 50;
constexpr float kScrollSecondsPerCloud = 0.5f;
// A cloud whose top is this far below the window is placed again.
constexpr float kGoneBelow = -10;

engine::Size windowSize() { return engine::Director::getInstance()->getVisibleSize(); }

float drawSpeed() { return static_cast<float>(kLeastSpeed + engine::random::lrand48() % kSpeedSpread); }

}  // namespace

float JCSky::groundY() {
    const engine::Size win = windowSize();
    return (win.height - win.width) / 2;
}

bool JCSky::init() {
    // -1 stands for the ground: getCurCloud() then returns null and getNextCloud() the first
    // cloud.
    m_curCloudIndex = -1;
    m_cloudContainer = engine::Node::create();
    addChild(m_cloudContainer);
    const engine::Size win = windowSize();
    engine::log("dWinsize.height:%f", static_cast<double>(win.height));
    // With no last cloud, the first one goes one spacing above the ground and each later one a
    // spacing above its predecessor, so the container's order is also the order of height.
    m_lastCloud = nullptr;
    for (int i = 0; i < kCloudCount; ++i) {
        JCCloud* cloud = JCCloud::create();
        if (!cloud) return false;
        m_cloudContainer->addChild(cloud);
        resetCloud(cloud);
    }
    engine::Sprite* ground = engine::Sprite::create("gl_ground_line.png");
    if (!ground) return false;
    const float width = ground->getContentSize().width;
    if (width > 0) ground->setScale(win.width / width);
    ground->setPosition(engine::Vec2(win.width / 2, groundY()));
    // A child of the sky, so the ground scrolls away together with the clouds.
    addChild(ground);
    return true;
}

void JCSky::resetCloud(JCCloud* cloud) {
    const engine::Size win = windowSize();
    // A 640 wide window gives a span of 440 and x from 100 to 539. The window must be wider than
    // 200, or the remainder below has no valid divisor. A cloud is at most 199 wide, so the margin
    // also keeps its distances to both edges positive for startRun().
    const auto span = static_cast<long>(win.width - 2 * kEdgeMargin);
    const auto x = static_cast<float>(kEdgeMargin + engine::random::lrand48() % span);
    float y = groundY() + kCloudSpacing;
    float speed = drawSpeed();
    if (m_lastCloud) {
        // These are container coordinates, which the scrolling leaves alone because the sky itself
        // moves.
        y = m_lastCloud->getPositionY() + kCloudSpacing;
        // The cloud below may be gliding left with a negative velocity, so only the magnitudes are
        // compared.
        const int below = std::abs(static_cast<int>(m_lastCloud->getVelocity()));
        while (std::abs(static_cast<int>(speed) - below) < kLeastSpeedDifference) speed = drawSpeed();
    }
    cloud->setVelocity(speed);
    cloud->setPosition(engine::Vec2(x, y));
    cloud->resetSize();
    // Comes after the velocity, position and size, all of which the glide is worked out from.
    cloud->startRun();
    m_lastCloud = cloud;
}

JCCloud* JCSky::getCloud(int index) const {
    const auto& clouds = m_cloudContainer->getChildren();
    if (index < 0 || static_cast<std::size_t>(index) >= clouds.size()) return nullptr;
    // The cast holds because init() puts nothing but clouds into the container.
    return static_cast<JCCloud*>(clouds[static_cast<std::size_t>(index)]);
}

JCCloud* JCSky::getCurCloud() const { return m_curCloudIndex == -1 ? nullptr : getCloud(m_curCloudIndex); }

JCCloud* JCSky::getNextCloud() const {
    const int next = m_curCloudIndex == -1 ? 0 : m_curCloudIndex + 1;
    // After the last index comes 0 again, which by then should be a cloud moved to the top of the
    // column.
    return getCloud(next % kCloudCount);
}

void JCSky::gotoNextCloud(int n) {
    m_curCloudIndex = (m_curCloudIndex + n) % kCloudCount;
    const float seconds = kScrollSecondsPerCloud * static_cast<float>(n);
    const engine::Vec2 down(0, -kCloudSpacing * static_cast<float>(n));
    JumpCloudGameLayer* layer = JumpCloudGameLayer::shareJumpCloudGameLayer();
    JCJumper* jumper = layer ? layer->getJumper() : nullptr;
    // The figure is not moved by the sky, so it gets the same move over the same time and keeps
    // its height above the cloud.
    if (jumper) jumper->runAction(engine::MoveBy::create(seconds, down));
    runAction(engine::Sequence::create(engine::MoveBy::create(seconds, down), engine::CallFunc::create([this] {
                                           // Looked up again because half a second or more has
                                           // passed since the scroll began. Input returns only
                                           // now, so no jump can start while the sky is still
                                           // moving.
                                           JumpCloudGameLayer* live = JumpCloudGameLayer::shareJumpCloudGameLayer();
                                           if (JCJumper* figure = live ? live->getJumper() : nullptr) {
                                               figure->enableOperator();
                                           }
                                           checkAndResetClouds();
                                       })));
}

void JCSky::checkAndResetClouds() {
    const auto clouds = m_cloudContainer->getChildren();
    for (engine::Node* node : clouds) {
        auto* cloud = static_cast<JCCloud*>(node);
        // The box is in world coordinates and so includes the sky's scroll; the cloud's own y
        // would never show that it has left the window.
        if (cloud->getBoundBox().getMaxY() < kGoneBelow) resetCloud(cloud);
    }
}
