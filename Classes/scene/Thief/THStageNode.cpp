// One stage of the thief runner.
#include "scene/Thief/THStageNode.h"

#include <cmath>

#include "scene/ScoreNode.h"
#include "scene/Thief/THRoleSprite.h"
#include "scene/Thief/ThiefGameLayer.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

constexpr const char* kBlockPicture = "gl_ground.png";
// The floor's test box reaches this far below the block, so that a figure falling fast through it in one
// frame is still caught.
constexpr float kFloorTestDepth = 2000;
constexpr int kScorePerStage = 1;

}  // namespace

bool THStageNode::init() {
    m_ceiling = engine::Scale9Sprite::create(kBlockPicture);
    m_floor = engine::Scale9Sprite::create(kBlockPicture);
    if (!m_ceiling || !m_floor) {
        engine::log("THStageNode::init: no picture %s for the blocks", kBlockPicture);
        return false;
    }
    // One picture serves both blocks, so the ceiling shows it upside down.
    m_ceiling->setFlippedY(true);
    addChild(m_ceiling);
    addChild(m_floor);
    return true;
}

// Scrolling moves the group and leaves the stage's own position alone, so tests against the figure
// need this conversion.
engine::Vec2 THStageNode::getWorldPosition() const {
    const engine::Node* parent = getParent();
    return parent ? parent->convertToWorldSpace(getPosition()) : getPosition();
}

float THStageNode::drawCentre(float previousCentreY) {
    const float windowHeight = engine::Director::getInstance()->getVisibleSize().height;
    // In a window 1920 high the centres are drawn from 735 up to 1185.
    const float lowest = windowHeight / 2 - kCentreHalfRange;
    float centre = 0;
    // Draws again until the step is large enough. The difference loses its fraction first, so
    // 112.9 counts as 112 and is refused, while 113 passes. Even from a previous centre in the
    // middle of the range about half of the draws pass, so the loop ends soon.
    do {
        centre = lowest + 2 * kCentreHalfRange * engine::random::uniform();
    } while (static_cast<float>(static_cast<int>(std::fabs(centre - previousCentreY))) < kMinCentreStep);
    return centre;
}

void THStageNode::resetStatus(bool first, float previousCentreY) {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    // The figure starts on the first stage, so landing there again after a jump earns nothing.
    m_visited = first;
    m_centerY = first ? win.height / 2 : drawCentre(previousCentreY);

    const float width = first ? win.width + kFirstStageExtraWidth : kStageWidth;
    const float halfOpening = kOpeningHeight / 2;
    // With a window 1920 high and a centre at 1185, the ceiling is 1920 - 1185 - 200 = 535 high
    // and the floor 1920 - 535 - 400 = 985, which leaves the opening between 985 and 1385.
    const engine::Size ceilingSize(width, win.height - m_centerY - halfOpening);
    const engine::Size floorSize(width, win.height - ceilingSize.height - kOpeningHeight);
    m_ceiling->setContentSize(ceilingSize);
    m_floor->setContentSize(floorSize);
    m_ceiling->setPosition(engine::Vec2(0, win.height - ceilingSize.height / 2));
    m_floor->setPosition(engine::Vec2(0, floorSize.height / 2));
    // The first stage is where the figure waits: nothing hangs over it.
    m_ceiling->setVisible(!first);
    // The node takes the floor's size: its width spaces the chain and gives the stage's edges, and
    // its height is where the figure first stands.
    setContentSize(floorSize);
}

void THStageNode::checkRunEnd() {
    ThiefGameLayer* layer = ThiefGameLayer::shareThiefGameLayer();
    THRoleSprite* role = layer ? layer->getRoleSprite() : nullptr;
    const float worldX = getWorldPosition().x;
    const float halfWidth = getContentSize().width / 2;
    // The figure falls in the one frame in which the right edge crosses its line, for example from
    // 205 to 195. In the next frame the remembered edge is already behind it, so the fall isn't
    // started twice.
    if (role && !role->getJumping() && m_preWorldPosX + halfWidth >= THRoleSprite::kRunX &&
        worldX + halfWidth < THRoleSprite::kRunX) {
        role->jump(false);
    }
    // Updated even while the figure is in the air, so that an edge which passed beneath a jump
    // doesn't count as crossed after the landing.
    m_preWorldPosX = worldX;
}

// Treats the block's position as its centre, which is how resetStatus places both blocks.
engine::Rect THStageNode::blockBox(const engine::Node* block) {
    const engine::Size size = block->getContentSize();
    const engine::Vec2 world = block->getParent()->convertToWorldSpace(block->getPosition());
    return engine::Rect(world.x - size.width / 2, world.y - size.height / 2, size.width, size.height);
}

void THStageNode::checkJumpCollision() {
    ThiefGameLayer* layer = ThiefGameLayer::shareThiefGameLayer();
    THRoleSprite* role = layer ? layer->getRoleSprite() : nullptr;
    if (!role || !role->getJumping()) return;
    const engine::Rect figure = role->getWorldBoundBox();

    // The first stage's hidden ceiling still has a size and a place, so visibility decides whether
    // it can be hit.
    if (m_ceiling->isVisible() && figure.intersectsRect(blockBox(m_ceiling))) {
        role->crash();
        return;
    }
    if (!m_floor->isVisible()) return;
    engine::Rect floor = blockBox(m_floor);
    // Lowering the bottom and adding the same amount to the height keeps the top edge in place: a
    // floor 760 high is tested from -2000 to 760.
    floor.origin.y -= kFloorTestDepth;
    floor.size.height += kFloorTestDepth;
    if (!figure.intersectsRect(floor)) return;
    // The figure's box can touch a floor that isn't under its line at x = 200. A floor from -310
    // to 190 is ignored, one from 210 to 710 is a crash, and one from -100 to 400 is a landing.
    if (floor.getMaxX() < THRoleSprite::kRunX) return;  // already behind the figure
    if (floor.getMinX() > THRoleSprite::kRunX) {
        // Still ahead: the figure ran into its front face.
        role->crash();
        return;
    }
    // The stage stands at height 0, so the floor's height is also the height of its top.
    role->setPositionWithBottomY(m_floor->getContentSize().height);
    role->stopJumpAndRun();
    // Scores once for each placement of the stage; resetStatus clears the mark when the stage is
    // recycled.
    if (!m_visited) {
        if (ScoreNode* score = layer->getScoreNode()) score->addScore(kScorePerStage);
        m_visited = true;
    }
}
