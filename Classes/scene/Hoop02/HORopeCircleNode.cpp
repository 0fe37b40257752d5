// One hoop of the hoops 2 game.
#include "scene/Hoop02/HORopeCircleNode.h"

#include <cmath>

#include "MusicManager.h"
#include "engine/Director.h"
#include "engine/Ref.h"
#include "scene/Hoop02/HORoleSprite.h"
#include "scene/Hoop02/Hoop2GameLayer.h"

namespace {

// Builds a ring from two half pictures and a rope, and decides once, as the hoop crosses the
// figure's front edge, whether the figure went through, hit it or passed below. The halves are
// separate sprites so that the right one can be moved in front of the figure while the left one
// stays behind. The outcome goes straight to the layer as a score or to the figure as a fall.
constexpr const char* kLeftHalfPicture = "ho_circle_01.png";
constexpr const char* kRightHalfPicture = "ho_circle_02.png";
constexpr const char* kRopePicture = "ho_rope.png";
// The halves meet at the hoop's origin.
constexpr engine::Vec2 kLeftHalfAnchor{0.99f, 0.5f};
constexpr engine::Vec2 kRightHalfAnchor{0.01f, 0.5f};
constexpr engine::Vec2 kRopeAnchor{0.5f, 0};
constexpr int kRopeZ = 0;
constexpr int kHalvesZ = 1;
// The rope starts just inside the ring's top.
constexpr float kRopeOverlap = 2;
// The rope runs on past the window's top.
constexpr double kRopeLengthFactor = 1.2;
constexpr float kRopeWidthPerRingScale = 0.6f;
constexpr float kStandingXPerWidth = 0.15f;
// A clean pass leaves this much room between the figure and the ring.
constexpr float kPassMargin = 20;

engine::Sprite* addHalf(engine::Node* hoop, const char* picture, const engine::Vec2& anchor, float scale) {
    engine::Sprite* half = engine::Sprite::create(picture);
    if (!half) return nullptr;
    half->setAnchorPoint(anchor);
    hoop->addChild(half, kHalvesZ);
    half->setScale(scale);
    if (engine::Texture2D* texture = half->getTexture()) texture->setAntiAliasTexParameters();
    return half;
}

}  // namespace

HORopeCircleNode* HORopeCircleNode::create(const engine::Vec2& centre, float size) {
    HORopeCircleNode* hoop = engine::createRef<HORopeCircleNode>();
    hoop->build(centre, size);
    return hoop;
}

void HORopeCircleNode::build(const engine::Vec2& centre, float size) {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    m_centre = centre;
    m_size = size;
    float ringScale = 1;
    engine::Size leftSize;
    // This sprite only supplies the picture's size and is never added to the tree. A 300 ring from
    // a picture 150 high gets a scale of 2; without the picture the scale stays 1 and the content
    // size is zero.
    if (engine::Sprite* measure = engine::Sprite::create(kLeftHalfPicture)) {
        leftSize = measure->getContentSize();
        if (leftSize.height > 0) ringScale = size / leftSize.height;
    }
    addHalf(this, kLeftHalfPicture, kLeftHalfAnchor, ringScale);
    setContentSize(engine::Size(2 * leftSize.width, leftSize.height));
    m_rightCircle = addHalf(this, kRightHalfPicture, kRightHalfAnchor, ringScale);

    if (engine::Sprite* rope = engine::Sprite::create(kRopePicture)) {
        rope->setAnchorPoint(kRopeAnchor);
        rope->setPosition(engine::Vec2(0, size / 2 - kRopeOverlap));
        addChild(rope, kRopeZ);
        const double ropeHeight = rope->getContentSize().height;
        if (ropeHeight > 0) {
            // For a 300 ring centred at 1400 in a 1920-high window this is 670, stretched to 804,
            // so the rope runs from 1548 to 2352.
            const double length = static_cast<double>(win.height) - centre.y + size / 2;
            rope->setScaleY(static_cast<float>(kRopeLengthFactor * length / ropeHeight));
        }
        rope->setScaleX(kRopeWidthPerRingScale * ringScale);
    }
    // Starts the hoop to the right of the crossing line, so the first crossing is noticed.
    m_previousX = win.width;
}

bool HORopeCircleNode::checkCollection(float) {
    Hoop2GameLayer* layer = Hoop2GameLayer::shareHoop2GameLayer();
    HORoleSprite* figure = layer ? layer->getRoleSprite() : nullptr;
    if (!figure || !getParent()) return false;
    const engine::Vec2 h = getParent()->convertToWorldSpace(getPosition());
    const engine::Size fact = figure->getFactSize(true);
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    const float line = kStandingXPerWidth * width + fact.width / 2;
    // True for one check per hoop, because m_previousX then drops below the line. It changes only
    // here, and the group calls this only during jumps, so a hoop that crossed while the figure
    // stood is judged at the next jump's first check.
    if (m_previousX >= line && h.x < line) {
        const float figureY = figure->getPositionY();
        const float dy = std::fabs(std::trunc(figureY - h.y));
        // With a 300 ring and a figure 100 tall this is 150 - 50 - 20 = 80. The distance is cut to
        // a whole number first, so 80.9 still passes.
        const float allowed = m_size / 2 - fact.height / 2 - kPassMargin;
        if (dy <= allowed) {
            layer->passHoop();
        } else if (figureY + fact.height / 2 >= h.y - m_size / 2) {
            MusicManager::getInstance()->playEffect(EFFECT_CRASH, false);
            figure->drop();
            return true;
        }
    }
    m_previousX = h.x;
    return false;
}
