// A road of the road-crossing game.
#include "scene/CrossRoad/CR2RoadNode.h"

#include <vector>

#include "MusicManager.h"
#include "engine/Director.h"
#include "engine/SpriteBatchNode.h"
#include "scene/CrossRoad/CR2CarSprite.h"
#include "scene/CrossRoad/CR2RoleSprite.h"
#include "scene/CrossRoad/CrossRoadGameLayer.h"
#include "scene/Global/KeptSnapshot.h"
#include "scene/Global/GLViewUtil.h"

namespace {

// Builds a road from dashed lane separators, two solid lines and one occupant per lane, then tests
// the occupants against the player's figures. init() lays everything out upward from the road's
// own y = 0, so roads stack by position alone. checkCollision() reaches the figures through the
// shared game layer; it has the layer add and drop followers, and leaves ending the game to its
// caller.
constexpr const char* kLinePicture = "gl_smallline.png";
// Only a hint: a road of four lanes has 62 line pieces.
constexpr unsigned kLineBatchCapacity = 29;
constexpr int kDashesPerLine = 20;

}  // namespace

// The road comes back autoreleased: the caller must add it to a parent or retain it to keep it.
CR2RoadNode* CR2RoadNode::create(int lanes) {
    auto* road = new CR2RoadNode();
    road->init(lanes);
    road->autorelease();
    return road;
}

bool CR2RoadNode::init(int lanes) {
    Node::init();
    m_lanes = lanes;
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    m_lineBatch = engine::SpriteBatchNode::create(kLinePicture, kLineBatchCapacity);
    addChild(m_lineBatch);
    GLViewUtil* lines = GLViewUtil::getInstance();
    // Starts at 1 because the line at y = 0 is the end line of the road below, or the group's own
    // line under the first road. Three lanes give dashes at 200 and 400 and solid lines at 600 and
    // 900.
    for (int j = 1; j < lanes; ++j) {
        const float y = kLaneHeight * static_cast<float>(j);
        lines->drawSoftLine(m_lineBatch, engine::Vec2(0, y), engine::Vec2(width, y), kDashesPerLine, kLineThickness);
    }
    const float lanesTop = kLaneHeight * static_cast<float>(lanes);
    lines->drawSolidLine(m_lineBatch, engine::Vec2(0, lanesTop), engine::Vec2(width, lanesTop), kLineThickness);
    const float end = lanesTop + kPavementHeight;
    lines->drawSolidLine(m_lineBatch, engine::Vec2(0, end), engine::Vec2(width, end), kLineThickness);

    m_carContainer = engine::Node::create();
    addChild(m_carContainer);
    for (int j = 0; j < lanes; ++j) {
        CR2CarSprite* occupant = CR2CarSprite::create();
        m_carContainer->addChild(occupant);
        // The middle of the lane: 100 for lane 0, 300 for lane 1.
        occupant->run(kLaneHeight * (static_cast<float>(j) + 0.5f));
    }
    return true;
}

// Measured in the parent's coordinates: a three-lane road placed at 1000 ends at 1000 + 600 + 300
// = 1900.
float CR2RoadNode::getEndPosY() const {
    return getPositionY() + kLaneHeight * static_cast<float>(m_lanes) + kPavementHeight;
}

bool CR2RoadNode::checkCollision() {
    CrossRoadGameLayer* layer = CrossRoadGameLayer::shareCrossRoadGameLayer();
    if (!layer || !layer->getRoleSprite()) return false;
    MusicManager* sounds = MusicManager::getInstance();
    // The player first, then the follower slots in order; a slot is read when its turn comes, so a follower
    // that joins during the check is checked too.
    for (int slot = -1; slot < CrossRoadGameLayer::kBrotherSlots; ++slot) {
        CR2RoleSprite* figure = slot < 0 ? layer->getRoleSprite() : layer->getBrotherRoleSprite(slot);
        if (!figure) continue;
        const engine::RefPtr<CR2RoleSprite> keepFigure(figure);
        const engine::Rect figureBox = figure->getWorldBoundBox();
        // A copy: a recruited walker leaves the road meanwhile.
        const KeptSnapshot<engine::Node> occupants(m_occupantsWalked, m_carContainer->getChildren());
        for (const engine::RefPtr<engine::Node>& node : occupants) {
            auto* occupant = dynamic_cast<CR2CarSprite*>(node.get());
            // A walker that an earlier figure recruited has left the road.
            if (!occupant || occupant->getParent() != m_carContainer) continue;
            if (!occupant->getWorldBoundBox().intersectsRect(figureBox)) continue;
            if (occupant->getType() == CR2CarSprite::TYPE_WALKER) {
                sounds->playEffect(EFFECT_PERFECT, false);
                // Leaving the road comes before joining, so a later figure in this same check
                // finds another parent and cannot recruit the walker twice.
                occupant->removeFromParent();
                layer->addBrother();
            } else if (figure == layer->getRoleSprite()) {
                sounds->playEffect(EFFECT_CRASH, false);
                return true;
            } else if (!figure->getProtected()) {
                sounds->playEffect(EFFECT_HIT, false);
                // The slot is emptied first: removeBrother() applies the run mode again to the
                // figures still in slots, and that must not reach the one about to be knocked
                // away.
                layer->removeBrother(figure);
                figure->shark();
            }
        }
    }
    return false;
}
