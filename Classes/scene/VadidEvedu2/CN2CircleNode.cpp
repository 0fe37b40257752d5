// The colour ring.
#include "scene/VadidEvedu2/CN2CircleNode.h"

#include <cmath>
#include <vector>

#include "engine/Color.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "scene/VadidEvedu2/CN2RoleSprite.h"

namespace {

// The outer edge lies this far inside the window's half width.
constexpr float kRingOuterInset = 120 + 50;
// Arcs per sector, one unit apart, from the outer edge inwards.
constexpr int kRingArcs = 20;
constexpr int kArcPoints = 100;
constexpr unsigned kArcSegments = 99;
constexpr float kArcTension = 0;

// Ring colours by colour id 1 to 5.
constexpr engine::Color3B kSectorColours[CN2RoleSprite::kColourCount] = {
    {35, 216, 134},
    {40, 138, 234},
    {244, 206, 17},
    {176, 67, 239},
    {209, 61, 61},
};

}  // namespace

engine::Vec2 CN2CircleNode::getRingCentre() {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    return engine::Vec2(win.width / 2, win.height / 2);
}

float CN2CircleNode::getOuterRadius() {
    return engine::Director::getInstance()->getVisibleSize().width / 2 - kRingOuterInset;
}

bool CN2CircleNode::init() {
    GLNode::init();
    setPosition(getRingCentre());
    drawCircle();
    return true;
}

void CN2CircleNode::drawCircle() {
    const float outer = getOuterRadius();
    for (int sector = 0; sector < CN2RoleSprite::kColourCount; ++sector) {
        // The sector's test span, so that what is drawn and what is tested agree.
        const ColorAngles span = CN2RoleSprite::getColorAngles(sector + 1);
        const float step = CN2RoleSprite::kSectorSpan / kArcSegments;
        const engine::Color4F colour(kSectorColours[sector], 1.0f);
        for (int arc = 0; arc < kRingArcs; ++arc) {
            const float radius = outer - static_cast<float>(arc);
            std::vector<engine::Vec2> points;
            points.reserve(kArcPoints);
            for (int j = 0; j < kArcPoints; ++j) {
                const float angle = span.start + static_cast<float>(j) * step;
                points.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
            }
            engine::DrawNode* line = engine::DrawNode::create();
            line->drawCardinalSpline(points, kArcTension, kArcSegments, colour);
            addChild(line);
        }
    }
}
