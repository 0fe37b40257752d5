// The one jump box line.
#include "scene/OneJump/OJStickNodeLine.h"

#include <new>
#include <vector>

#include "MusicManager.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "scene/Global/KeptSnapshot.h"
#include "scene/OneJump/OJGameBase.h"
#include "scene/OneJump/OJRunner.h"
#include "scene/OneJump/OJStickNode.h"
#include "scene/OneJump/OneJumpGameLayer.h"
#include "scene/ScoreNode.h"

namespace {

constexpr const char* kGroundPicture = "gl_ground_line.png";
// Above the mover, which is added at the default order 0, so the ground is drawn over the boxes.
constexpr int kGroundZOrder = 1;
constexpr float kGroundThickness = 10;
constexpr int kBoxCount = 3;
// The first box starts this many window widths from the lane's left edge (from the right edge going right).
constexpr float kFirstBoxWidths = 1.5f;
// The length of one slide, not a limit: the move is relative and repeats from wherever the mover
// has got to.
constexpr float kSlideDistance = 10000;

float windowWidth() { return engine::Director::getInstance()->getVisibleSize().width; }

}  // namespace

OJStickNodeLine* OJStickNodeLine::createWithDirection(bool rightToLeft) {
    auto* line = new (std::nothrow) OJStickNodeLine();
    if (line && line->initWithDirection(rightToLeft)) {
        line->autorelease();
        return line;
    }
    delete line;
    return nullptr;
}

bool OJStickNodeLine::initWithDirection(bool rightToLeft) {
    if (!engine::Node::init()) return false;
    m_rightToLeft = rightToLeft;
    m_speed = kSpeed;
    const float width = windowWidth();
    if (engine::Sprite* ground = engine::Sprite::create(kGroundPicture)) {
        const engine::Size size = ground->getContentSize();
        // The picture is stretched to the window's width and to a thickness of 10, whatever its
        // own size; one 20 high gets a scale of 0.5. The checks avoid a division by zero.
        if (size.width > 0) ground->setScaleX(width / size.width);
        if (size.height > 0) ground->setScaleY(kGroundThickness / size.height);
        // The centre lies 5 below the line's origin, so the top edge of the ground is at y 0,
        // where the boxes are placed.
        ground->setPosition(engine::Vec2(width / 2, -kGroundThickness / 2));
        addChild(ground, kGroundZOrder);
    }
    // The boxes hang on a node of their own so that one action slides them all while the ground
    // stays still.
    m_mover = engine::Node::create();
    addChild(m_mover);
    return true;
}

void OJStickNodeLine::initSticks() {
    for (int i = 0; i < kBoxCount; ++i) generateNewStick(i);
}

void OJStickNodeLine::generateNewStick(int index) {
    const auto* lane = dynamic_cast<OJGameBase*>(getParent());
    OJStickNode* box = OJStickNode::create(lane && lane->getGameIndex() == 0);
    if (!box) return;
    // Placed before it is added: resetPosition() takes an empty mover to mean the first box, and
    // would otherwise pick the new box as its own reference.
    resetPosition(box, index);
    m_mover->addChild(box);
    // Read after adding, since the world position depends on the parents. Without it the first
    // update() would compare against 0 and could count a pass that never happened.
    box->setPreWorldPosx(box->getBoxRect().origin.x);
}

void OJStickNodeLine::resetPosition(OJStickNode* box, int index) {
    const float width = windowWidth();
    const auto& boxes = m_mover->getChildren();
    if (boxes.empty()) {
        // In a window 1080 wide this is x 1620 for boxes going left and x -540 for boxes going
        // right.
        box->setPosition(engine::Vec2(m_rightToLeft ? kFirstBoxWidths * width : (1 - kFirstBoxWidths) * width, 0));
        return;
    }
    const std::size_t count = boxes.size();
    // With three boxes, box 0 follows box 2, box 1 follows box 0 and box 2 follows box 1, so the
    // row closes into a ring. The next line falls back to the last box when the index is out of
    // range, as after a box that could not be created.
    const std::size_t referenceIndex = index == 0 ? count - 1 : static_cast<std::size_t>(index - 1);
    const engine::Node* reference = boxes.at(referenceIndex < count ? referenceIndex : count - 1);
    // From half a window width up to one unit short of a whole one.
    const int range = static_cast<int>(width - width / 2);
    // For a width of 1080 the spacing runs from 540 to 1079. A range of 0 skips the remainder,
    // which would divide by zero.
    const float spacing = width / 2 + static_cast<float>(range > 0 ? engine::random::lrand48() % range : 0);
    // Both positions are in the mover's space, so the spacing holds however far the mover has
    // slid.
    const float x = reference->getPositionX() + (m_rightToLeft ? spacing : -spacing);
    box->setPosition(engine::Vec2(x, 0));
}

void OJStickNodeLine::startRun() {
    // At a speed of 600 each slide of 10000 lasts about 16.7 seconds. Hits and passes are checked
    // only from here on, because update() is scheduled together with the slide.
    const float distance = m_rightToLeft ? -kSlideDistance : kSlideDistance;
    engine::Action* slide =
        engine::RepeatForever::create(engine::MoveBy::create(kSlideDistance / m_speed, engine::Vec2(distance, 0)));
    slide->setTag(kSlideTag);
    m_mover->runAction(slide);
    scheduleUpdate();
}

void OJStickNodeLine::stopRun() {
    m_mover->stopActionByTag(kSlideTag);
    unscheduleUpdate();
}

void OJStickNodeLine::update(float) {
    OneJumpGameLayer* game = OneJumpGameLayer::shareOneJumpGameLayer();
    const auto* lane = dynamic_cast<OJGameBase*>(getParent());
    if (!game || !lane || !lane->getRunner()) return;
    const float width = windowWidth();
    // The loop walks a copy that holds references, so a change to the mover's children while it
    // runs cannot upset it.
    const KeptSnapshot<engine::Node> boxes(m_childrenWalked, m_mover->getChildren());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        auto* box = dynamic_cast<OJStickNode*>(boxes[i].get());
        if (!box) continue;
        engine::Rect rect = box->getBoxRect();
        // A box is gone only when its whole width is outside: its right edge at 0 or less going
        // left, its left edge at the window's width or more going right.
        const bool gone = m_rightToLeft ? rect.getMaxX() <= 0 : rect.origin.x >= width;
        if (gone) {
            resetPosition(box, static_cast<int>(i));
            // Read again so that the tests below use the new place. The previous x stays the old
            // one, already beyond the figure, so the jump back does not count as a pass.
            rect = box->getBoxRect();
        }

        const engine::Rect runner = lane->getRunner()->getWorldBoundBox();
        // The loop goes on after a hit, so a second box may report one too; a lane that has
        // already stopped ignores the repeat.
        if (runner.intersectsRect(rect)) {
            MusicManager::getInstance()->playEffect(EFFECT_HIT, false);
            game->stopRun();
        }

        const float previous = box->getPreWorldPosx();
        // A pass is the one frame in which the box's trailing edge crosses the figure's far side.
        // Going left with the figure's left edge at 210 and a box 80 wide, a move from x 135 to
        // 125 takes the right edge from 215 to 205 and scores. In the next frame the previous edge
        // is already 205, so it does not score twice.
        const bool passed = m_rightToLeft
                                ? previous + rect.size.width >= runner.getMinX() && rect.getMaxX() < runner.getMinX()
                                : previous <= runner.getMaxX() && rect.origin.x > runner.getMaxX();
        if (passed && game->getScoreNode()) game->getScoreNode()->addScore(1);
        box->setPreWorldPosx(rect.origin.x);
    }
}
