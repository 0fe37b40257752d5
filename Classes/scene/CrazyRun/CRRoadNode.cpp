// One segment of the zig-zag road.
#include "scene/CrazyRun/CRRoadNode.h"

#include <cmath>
#include <vector>

#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/PhysicsBody.h"
#include "scene/CrazyRun/DBBitmask.h"
#include "scene/Global/GLSPrite.h"
#include "scene/Global/UncheckedCreate.h"

namespace {

constexpr const char* kVerticalLineImage = "cr_line_ver.png";
constexpr const char* kHorizontalLineImage = "cr_line_hor.png";
constexpr const char* kRiceImage = "dm_rice.png";
// A rice's hit box (and body) is 80 % of its drawn size.
constexpr float kRiceHitFactor = 0.8f;
constexpr float kBlinkHalfSeconds = 0.1f;
// The bodies only report contacts; their material is what every body of the game gets.
constexpr engine::PhysicsMaterial kBodyMaterial{1.0f, 1.0f, 0.0f};

// Also gives the length an edge picture is stretched to.
float distance(const engine::Vec2& a, const engine::Vec2& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A line picture stretched along one edge; vertical pictures stretch in height, horizontal ones in width.
GLSPrite* makeEdgeLine(const char* image, bool vertical, const engine::Vec2& from, const engine::Vec2& to) {
    GLSPrite* line = GLSPrite::create(image);
    line->setPosition((from + to) * 0.5f);
    const engine::Size picture = line->getContentSize();
    const float edge = distance(from, to);
    // The scale is edge length over picture length, so a 300 long edge with a 100 high picture
    // gets 3. A picture with no extent keeps its scale, which avoids dividing by zero.
    if (vertical && picture.height > 0) line->setScaleY(edge / picture.height);
    if (!vertical && picture.width > 0) line->setScaleX(edge / picture.width);
    return line;
}

}  // namespace

CRRoadNode* CRRoadNode::create(const CRRoadPoint& point) { return createUnchecked<CRRoadNode>(point); }

// Builds only what is drawn, in the road's own frame, because positions come straight from the
// point. Bodies wait for start(), so the segment can be laid out before the game runs.
bool CRRoadNode::init(const CRRoadPoint& point) {
    m_visited = false;
    m_leaved = false;
    m_roadPoint = point;

    const bool vertical = point.m_direction == CRRoadPoint::UP || point.m_direction == CRRoadPoint::DOWN;
    const char* image = vertical ? kVerticalLineImage : kHorizontalLineImage;
    m_line1 = makeEdgeLine(image, vertical, point.m_p0, point.m_p1);
    addChild(m_line1);
    m_line2 = makeEdgeLine(image, vertical, point.m_p2, point.m_p3);
    addChild(m_line2);

    // The rice has a parent of its own so that start() can walk it without meeting the edge lines.
    m_riceHolder = engine::Node::create();
    addChild(m_riceHolder);
    for (const engine::Vec2& spot : point.m_ricePoints) {
        GLSPrite* rice = GLSPrite::create(kRiceImage);
        rice->setPosition(spot);
        m_riceHolder->addChild(rice);
        // Has to be set before start(), which sizes the body from the hit box.
        rice->setScaleFactor(kRiceHitFactor);
        rice->setTag(kRiceTag);
    }
    return true;
}

// Needs the lines and the holder that init() makes. The group calls it for the segments present
// when the game starts, and addRoad() for those made while it runs.
void CRRoadNode::start() {
    const DBBitmask& masks = kCrazyRunBitmask;
    for (GLSPrite* line : {m_line1, m_line2}) {
        tiePhysicsBody(line, kEdgeLineTag, line->getFactSize(true), masks.m_categoryBitmask,
                       masks.m_collisionBitmask, masks.m_contactTestBitmask);
    }
    const std::vector<engine::Node*> rices(m_riceHolder->getChildren().begin(), m_riceHolder->getChildren().end());
    for (engine::Node* node : rices) {
        auto* rice = dynamic_cast<GLSPrite*>(node);
        if (!rice) continue;
        tiePhysicsBody(rice, kRiceTag, rice->getFactSize(true), masks.m_categoryBitmask, masks.m_collisionBitmask,
                       masks.m_contactTestBitmask);
    }
}

// Static because the walking figure ties its body here too. The tag decides what a contact means:
// the layer takes a rice for points, and a touch between the figure and anything else ends the
// game.
void CRRoadNode::tiePhysicsBody(engine::Node* node, int tag, const engine::Size& size, int category,
                                int collision, int contactTest) {
    node->setTag(tag);
    engine::PhysicsBody* body = engine::PhysicsBody::createBox(size, kBodyMaterial);
    body->setCategoryBitmask(category);
    body->setCollisionBitmask(collision);
    body->setContactTestBitmask(contactTest);
    // The road is moved by actions on its parent, so gravity must not pull the bodies away from
    // it.
    body->setGravityEnable(false);
    node->setPhysicsBody(body);
}

// The two edges differ in length and position at a turn, so the segment has left only when both
// lines are out of view.
bool CRRoadNode::isInScreen() const { return isNodeInScreen(m_line1) || isNodeInScreen(m_line2); }

bool CRRoadNode::isNodeInScreen(GLSPrite* line) const {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    const engine::Rect box = line->getWorldBoundBox();
    const float x = box.origin.x;
    const float y = box.origin.y;
    // Out of view means wholly past one side. Touching the border still counts as in view: on a
    // window 720 wide, a box starting at x = 720 is in and one at 721 is out.
    return !(x > win.width || x + box.size.width < 0 || y > win.height || y + box.size.height < 0);
}

// One blink takes 0.2 s, out and in. The layer uses it on the edge that was hit; stopGame() stops
// the actions of the figure and the road's base, not those of this node, so the blinking goes on.
void CRRoadNode::shark(engine::Node* node) {
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeOut::create(kBlinkHalfSeconds), engine::FadeIn::create(kBlinkHalfSeconds))));
}
