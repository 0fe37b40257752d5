// One hoop of the hoops game.
#include "scene/Circle/CIRopeCircleNode.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/Ref.h"
#include "scene/Circle/CIJumpSprite.h"
#include "scene/Circle/CircleGameLayer.h"

namespace {

// Builds a hoop from two half rings and two ropes, and ends the game when the figure crosses its
// plane too high or too low. The halves are separate sprites so that the layer can lift the right
// one in front of the figure during a jump. The layer starts the check at a jump and stops it when
// the level is passed; in between, each run compares the figure's last x with its present one, and
// a bad crossing makes the figure drop.
constexpr const char* kLeftHalfPicture = "ho_circle_01.png";
constexpr const char* kRightHalfPicture = "ho_circle_02.png";
constexpr const char* kRopePicture = "ho_rope.png";
// The halves meet at the hoop's origin.
constexpr engine::Vec2 kLeftHalfAnchor{0.99f, 0.5f};
constexpr engine::Vec2 kRightHalfAnchor{0.01f, 0.5f};
// A rope is anchored at the end that touches the ring, so stretching it moves only the far end.
constexpr engine::Vec2 kUpperRopeAnchor{0.5f, 0};
constexpr engine::Vec2 kLowerRopeAnchor{0.5f, 1};
// How far each rope reaches into the ring.
constexpr float kRopeOverlap = 5;
// The ropes run on past the window's top and below the ground line.
constexpr double kRopeLengthFactor = 1.2;
constexpr float kRopeWidthPerRingScale = 0.6f;
constexpr double kGroundPerHeight = 0.35;
constexpr float kCrossingMargin = 20;

engine::Sprite* addHalf(engine::Node* hoop, const char* picture, const engine::Vec2& anchor, float scale) {
    engine::Sprite* half = engine::Sprite::create(picture);
    if (!half) return nullptr;
    half->setAnchorPoint(anchor);
    hoop->addChild(half);
    half->setScale(scale);
    if (engine::Texture2D* texture = half->getTexture()) texture->setAntiAliasTexParameters();
    half->setOpacity(255);
    return half;
}

void addRope(engine::Node* hoop, const engine::Vec2& anchor, const engine::Vec2& position, double length, float ringScale) {
    engine::Sprite* rope = engine::Sprite::create(kRopePicture);
    if (!rope) return;
    rope->setAnchorPoint(anchor);
    rope->setPosition(position);
    hoop->addChild(rope);
    const float imageHeight = rope->getContentSize().height;
    // A length of 200 with a picture 60 high gives 1.2 * 200 / 60 = 4, a rope 240 long.
    if (imageHeight > 0) rope->setScaleY(static_cast<float>(kRopeLengthFactor * length / imageHeight));
    rope->setScaleX(kRopeWidthPerRingScale * ringScale);
    rope->setOpacity(255);
}

}  // namespace

CIRopeCircleNode* CIRopeCircleNode::create(const engine::Vec2& centre, float size) {
    CIRopeCircleNode* hoop = engine::createRef<CIRopeCircleNode>();
    hoop->build(centre, size);
    return hoop;
}

void CIRopeCircleNode::build(const engine::Vec2& centre, float size) {
    // The centre is in world coordinates, since the rope lengths are taken from it, the window's
    // height and the ground. The hoop's own position is left to the caller.
    m_centre = centre;
    m_size = size;
    float ringScale = 1;
    // This sprite is only measured and not added. Both halves take the scale found from the left
    // picture, so the two pictures need the same height.
    if (engine::Sprite* measure = engine::Sprite::create(kLeftHalfPicture)) {
        const float imageHeight = measure->getContentSize().height;
        if (imageHeight > 0) ringScale = size / imageHeight;
    }
    addHalf(this, kLeftHalfPicture, kLeftHalfAnchor, ringScale);
    m_rightCircle = addHalf(this, kRightHalfPicture, kRightHalfAnchor, ringScale);

    const double windowHeight = engine::Director::getInstance()->getVisibleSize().height;
    const double ground = kGroundPerHeight * windowHeight;
    addRope(this, kUpperRopeAnchor, engine::Vec2(0, size / 2 - kRopeOverlap), windowHeight - centre.y + size / 2,
            ringScale);
    addRope(this, kLowerRopeAnchor, engine::Vec2(0, -size / 2 + kRopeOverlap),
            (static_cast<double>(centre.y) - size / 2) - ground, ringScale);
}

void CIRopeCircleNode::startCheckCollection() { schedule(&CIRopeCircleNode::checkCollection); }

void CIRopeCircleNode::stopCheckCollection() { unschedule(&CIRopeCircleNode::checkCollection); }

void CIRopeCircleNode::checkCollection(float) {
    CircleGameLayer* layer = CircleGameLayer::shareCircleGameLayer();
    CIJumpSprite* figure = layer ? layer->getJumpSprite() : nullptr;
    if (!figure) return;
    const engine::Vec2 hoop = convertToWorldSpace(engine::Vec2(0, 0));
    const float previous = figure->getPrePosX();
    const float current = figure->getWorldPosition().x;
    const engine::Size fact = figure->getFactSize(true);
    // The crossing counts from where the figure's front edge reaches the hoop's plane, half its
    // width before its centre does.
    const float line = hoop.x - fact.width / 2;
    if (previous < line && current >= line) {
        const int dy = static_cast<int>(std::fabs(figure->getPositionY() - hoop.y));
        // A ring of 260 and a figure 120 high allow 130 - 60 - 20 = 50. The distance is cut to a
        // whole number first, so 50.9 still passes and 51 does not.
        const float allowed = m_size / 2 - fact.height / 2 - kCrossingMargin;
        if (static_cast<float>(dy) > allowed) {
            // The check ends before the fall begins, so the same crossing cannot start a second
            // fall.
            unscheduleAllCallbacks();
            figure->drop();
        }
    }
    // Stored on every run, crossing or not, so that the next run tests just the stretch flown in
    // between.
    figure->setPrePosX(current);
}
