// The obstacles of one lane of the two-lane runner.
#include "scene/VozovaDuz02/ND2StickNodeLine.h"

#include <cmath>
#include <vector>

#include "MusicManager.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "scene/Global/KeptSnapshot.h"
#include "scene/Global/UncheckedCreate.h"
#include "scene/ScoreNode.h"
#include "scene/VozovaDuz02/ND2GameBase.h"
#include "scene/VozovaDuz02/ND2Runner.h"
#include "scene/VozovaDuz02/ND2StickNode.h"
#include "scene/VozovaDuz02/VozovaDuz02GameLayer.h"

namespace {

// Lays out a ground strip and a container of obstacles, then scrolls the container leftwards for
// as long as the lane runs. The sticks keep their places inside the container; one that has left
// the window is moved behind its predecessor, so a few nodes serve an endless track. Each frame
// update recycles, tests for a hit and scores, in that order, comparing world positions with those
// of the frame before. initSticks must run before startRun, so that there are sticks to scroll.
constexpr float kSpeedPerSecond = 500;
constexpr const char* kGroundPicture = "gl_ground_line.png";
constexpr float kGroundThickness = 10;
constexpr int kGroundZOrder = 1;
// The first obstacle starts this many window widths from the left edge.
constexpr float kFirstStickWidths = 1.5f;
// The least gap between obstacles is this part of the window width; the draw adds up to as much again.
constexpr float kGapWidths = 2.0f / 3.0f;
// One long move, repeated, makes a steady scroll.
constexpr float kScrollDistance = 10000;
constexpr int kPointsPerStick = 1;

}  // namespace

ND2StickNodeLine* ND2StickNodeLine::createWithDirection(const bool& rightToLeft) {
    return createUncheckedWith<ND2StickNodeLine>(&ND2StickNodeLine::initWithDirection, rightToLeft);
}

bool ND2StickNodeLine::initWithDirection(const bool& rightToLeft) {
    m_rightToLeft = rightToLeft;
    m_speed = kSpeedPerSecond;
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    if (engine::Sprite* ground = engine::Sprite::create(kGroundPicture)) {
        const engine::Size size = ground->getContentSize();
        if (size.width > 0) ground->setScaleX(win.width / size.width);
        if (size.height > 0) ground->setScaleY(kGroundThickness / size.height);
        // The strip is 10 thick and centred at y -5, so its top edge lies at y 0, where the sticks
        // stand.
        ground->setPosition(engine::Vec2(win.width / 2, -kGroundThickness / 2));
        addChild(ground, kGroundZOrder);
    }
    m_stickContainer = engine::Node::create();
    addChild(m_stickContainer, 0);
    return true;
}

void ND2StickNodeLine::initSticks() {
    // Goes in rising order, because each stick is placed by the one added before it.
    for (int index = 0; index < kStickCount; ++index) generateNewStick(index);
}

void ND2StickNodeLine::generateNewStick(int index) {
    ND2StickNode* stick = ND2StickNode::create(true);
    if (!stick) return;
    // Placed before it is added, so the container holds just the earlier sticks: an empty list
    // marks the first one, and a stick is never measured against itself.
    resetPosition(stick, index);
    m_stickContainer->addChild(stick);
    stick->setPreWorldPosx(m_stickContainer->convertToWorldSpace(stick->getPosition()).x);
}

void ND2StickNodeLine::resetPosition(ND2StickNode* stick, int index) {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    const auto& sticks = m_stickContainer->getChildren();
    if (sticks.empty()) {
        stick->setPosition(engine::Vec2(kFirstStickWidths * win.width, 0));
    } else {
        // The cycle wraps: with three sticks, index 0 follows stick 2, 1 follows 0 and 2 follows
        // 1.
        const std::size_t before = index > 0 ? static_cast<std::size_t>(index - 1) : sticks.size() - 1;
        // Falls back to the last child when the index is out of range, as when an earlier stick
        // could not be created and the list is shorter.
        engine::Node* reference = sticks[before < sticks.size() ? before : sticks.size() - 1];
        const float least = kGapWidths * win.width;
        const auto spread = static_cast<long>(std::floor(least));
        const long draw = engine::random::lrand48();
        // In a window 900 wide the least gap is 600 and the draw adds 0 to 599, giving 600 to
        // 1199. The test on spread avoids a remainder by zero in a window too narrow to give a
        // whole unit.
        const float gap = least + static_cast<float>(spread > 0 ? draw % spread : 0);
        stick->setPosition(engine::Vec2(reference->getPositionX() + gap, 0));
    }
    stick->resetStatus();
}

void ND2StickNodeLine::startRun() {
    // At 500 units a second the move of 10000 lasts 20 seconds, then repeats from where it ended.
    engine::Action* scroll = engine::RepeatForever::create(
        engine::MoveBy::create(kScrollDistance / m_speed, engine::Vec2(-kScrollDistance, 0)));
    scroll->setTag(kScrollTag);
    m_stickContainer->runAction(scroll);
    scheduleUpdate();
}

void ND2StickNodeLine::update(float) {
    auto* lane = dynamic_cast<ND2GameBase*>(getParent());
    ND2Runner* runner = lane ? lane->getRunner() : nullptr;
    VozovaDuz02GameLayer* layer = VozovaDuz02GameLayer::shareVozovaDuz02GameLayer();
    if (!runner || !layer) return;

    const KeptSnapshot<engine::Node> snapshot(m_childrenWalked, m_stickContainer->getChildren());
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        auto* stick = dynamic_cast<ND2StickNode*>(snapshot[i].get());
        if (!stick) continue;
        const float x = m_stickContainer->convertToWorldSpace(stick->getPosition()).x;
        // Recycled once its right edge reaches the window's left edge. The snapshot keeps the
        // children's order, so i leads resetPosition to the right predecessor.
        if (x + stick->getContentSize().width <= 0) resetPosition(stick, static_cast<int>(i));

        const engine::Rect runnerBox = runner->getWorldBoundBox();
        // Read after a possible recycling, so the tests below see the stick at its new place and
        // with its new shape.
        const engine::Rect box = stick->getBoxRect();
        // Sliding spares the runner from boxes alone; a block still hits a sliding runner.
        const bool slidingUnderBox = runner->getRotating() && stick->getType() == ND2StickNode::kTypeBox;
        if (!slidingUnderBox && runnerBox.intersectsRect(box)) {
            MusicManager::getInstance()->playEffect(EFFECT_HIT, false);
            layer->stopRun();
        }

        const float runnerLeft = runnerBox.getMinX();
        // Scores in the one frame where the right edge crosses the runner's left side. With that
        // side at 240 and a stick 60 wide, going from x 182 to 174 moves the edge from 242 to 234
        // and scores; next frame the old edge is already below 240.
        if (stick->getPreWorldPosx() + box.size.width >= runnerLeft && box.getMinX() + box.size.width < runnerLeft) {
            if (ScoreNode* score = layer->getScoreNode()) score->addScore(kPointsPerStick);
        }
        // Stored for a recycled stick too, so its jump to the right is not compared with its old
        // place.
        stick->setPreWorldPosx(box.getMinX());
    }
}
