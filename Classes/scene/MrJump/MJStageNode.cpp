// One stage of the parkour game: its eight layouts and its tests against the figure.
#include "scene/MrJump/MJStageNode.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "scene/Global/GLSPrite.h"
#include "scene/MrJump/MJRoleSprite.h"
#include "scene/MrJump/MJStageGroup.h"
#include "scene/MrJump/MrJumpGameLayer.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scale9Sprite.h"
#include "scene/Global/KeptSnapshot.h"

namespace {

constexpr const char* kGroundPicture = "gl_ground.png";
constexpr const char* kBlockPicture = "gl_ground2.png";
constexpr const char* kBoxPicture = "gl_box.png";
constexpr const char* kSpikePicture = "gl_triangle.png";

constexpr float kFigureX = MJRoleSprite::kRunnerX;
constexpr float kSpikeWidth = 85;

// The usual gap before the next stage: r × 300 + 180.
constexpr float kUsualSpaceSpread = 300;
constexpr float kUsualSpaceShortest = 180;
// The ground height of most layouts: r × 300 + 450.
constexpr float kGroundHeightSpread = 300;
constexpr float kGroundHeightLowest = 450;

// Layout 0: a ground two windows long at the height of the figure's feet at the start.
constexpr float kStartGroundWindows = 2;
constexpr float kStartGroundHeight = 600;

// Rows of spikes (layouts 1 and 2): how many rows, the lead-in, the spikes per row and the gap after each.
struct SpikeRowRule {
    int rowsRange;
    int leadRange;
    int leadShortest;
    int countRange;
    int countFewest;
    int gapRange;
    int gapShortest;
};
constexpr SpikeRowRule kSpikeRows{4, 200, 250, 6, 1, 200, 250};
constexpr SpikeRowRule kSpikeRowsUnderBoxes{2, 200, 350, 3, 2, 200, 350};

// Layout 2: the box over a row leaves a slot of the row's half width and the figure's half width above the
// figure's height, plus a margin, but never reaches the figure's height above the highest clearance.
constexpr float kSlotMargin = 50;
constexpr float kSlotHighest = 450;
constexpr float kSlotShortfall = 20;
constexpr float kRowBoxHeight = 85;

// Layout 3: up to five boxes alternating between a low and a high band.
constexpr int kFloatBoxesRange = 5;
constexpr float kBandSpread = 150;
constexpr float kLowBandLowest = 450;
constexpr float kHighBandLowest = 600;
constexpr float kFloatBoxWidth = 250;
constexpr float kFloatBoxHeight = 50;
constexpr float kFloatGapSpread = 300;
constexpr float kFloatGapShortest = 180;

// Layout 4: three to six columns under one ceiling box; the outer columns are wider.
constexpr int kColumnsRange = 4;
constexpr int kColumnsFewest = 3;
constexpr float kInnerColumnWidth = 250;
constexpr int kOuterExtraRange = 150;
constexpr int kOuterExtraShortest = 100;
constexpr float kColumnGapSpread = 150;
constexpr float kColumnGapShortest = 300;
constexpr float kCeilingHeight = 500;
// The ceiling's bottom lies this share of the gap, the figure's height and a margin above the columns.
constexpr float kCeilingGapShare = 0.75f;
constexpr float kCeilingMargin = 50;

// Layouts 5 and 6: stacks of blocks whose levels grow by a ledge per step from the narrow top down.
struct StepRule {
    int stepsRange;
    int stepsFewest;
    int topWidthRange;
    int topWidthShortest;
    int ledgeRange;
    int ledgeShortest;
    // 2: a ledge on both sides (a pyramid); 1: on the left only (a staircase).
    int ledgeSides;
};
constexpr StepRule kPyramid{3, 2, 300, 100, 100, 150, 2};
constexpr StepRule kStaircase{5, 1, 400, 200, 100, 200, 1};
constexpr float kStepHeightSpread = 225;
constexpr float kStepHeightLowest = 150;
// No level may be wider than this, and a stack stays this far below the top of the window.
constexpr float kWidestLevel = 2048;
constexpr float kStackTopMargin = 120;
constexpr float kStaircaseGroundHeight = 750;
// The gap after a staircase is the distance the chain scrolls during the fall from its top, less this.
constexpr float kStaircaseGapShortfall = 20;

// Layout 7: one or two gates, each a pillar and a box with a passage between them.
constexpr float kPassageHeight = 240;
constexpr float kPassageMargin = 20;
constexpr float kPassageFloor = 150;
constexpr float kPassageLowest = std::max(kPassageHeight / 2 + kPassageMargin, kPassageFloor);
constexpr float kPassageHighest = 450;
constexpr float kPillarWidth = 100;
constexpr int kGatesRange = 2;
constexpr float kRunInSpread = 300;
constexpr float kRunInShortest = 150;
constexpr int kRunInRange = 200;
constexpr float kGateBoxShortest = 200;
constexpr float kGatesEndLimit = 2048;

// Layouts 1 to 7 come once each in this order after the flat start, then at random.
constexpr int kLastFixedIndex = 7;
constexpr int kLayoutsRange = 7;

// Falls: 150 units from rest in 0.25 s.
constexpr double kDropReferenceHeight = 150;
constexpr double kDropReferenceSeconds = 0.25;

// The spike's hit box: narrow and nearly full height against a figure in the air, wide and half height
// against a running one.
constexpr float kSpikeAirFactorX = 0.1f;
constexpr float kSpikeAirFactorY = 0.9f;
constexpr float kSpikeRunFactorX = 0.9f;
constexpr float kSpikeRunFactorY = 0.5f;
// A ground's test reaches this far below its top, so that a figure that sank below it in one step meets it.
constexpr float kGroundTestDepth = 2000;

int drawBelow(int range) { return engine::random::rand() % range; }
float drawUnit() { return engine::random::uniform(); }

engine::Size windowSize() { return engine::Director::getInstance()->getVisibleSize(); }

MJRoleSprite* roleSprite() {
    MrJumpGameLayer* layer = MrJumpGameLayer::shareMrJumpGameLayer();
    return layer ? layer->getRoleSprite() : nullptr;
}

engine::Size roleHitSize() {
    if (MJRoleSprite* role = roleSprite()) return role->getFactSize(true);
    engine::log("MJStageNode: no figure to measure, its hit size taken as 0");
    return engine::Size::ZERO;
}

float groundHeight() { return drawUnit() * kGroundHeightSpread + kGroundHeightLowest; }

struct SpikeRow {
    int count = 0;
    float gap = 0;
};

struct SpikeRows {
    float lead = 0;
    std::vector<SpikeRow> rows;
    float width = 0;
};

SpikeRows drawSpikeRows(const SpikeRowRule& rule) {
    SpikeRows drawn;
    const int rows = drawBelow(rule.rowsRange) + 1;
    drawn.lead = static_cast<float>(drawBelow(rule.leadRange) + rule.leadShortest);
    drawn.width = drawn.lead;
    for (int i = 0; i < rows; ++i) {
        SpikeRow row;
        row.count = drawBelow(rule.countRange) + rule.countFewest;
        row.gap = static_cast<float>(drawBelow(rule.gapRange) + rule.gapShortest);
        drawn.width += static_cast<float>(row.count) * kSpikeWidth + row.gap;
        drawn.rows.push_back(row);
    }
    return drawn;
}

struct Step {
    float width = 0;
    float height = 0;
};

struct StepStack {
    std::vector<Step> steps;  // the accepted steps, the top one first
    float height = 0;         // of the accepted steps together
    float groundWidth = 0;
};

// Steps are drawn from the top down until the level below a step would be too wide or the stack too high;
// the step that fails is drawn but not built.
StepStack drawStepStack(const StepRule& rule, int steps, float groundTop) {
    const float highestTop = windowSize().height - kStackTopMargin;
    StepStack stack;
    float width = 0;
    float ledge = 0;
    for (int i = 0; i < steps; ++i) {
        if (i == 0) {
            width = static_cast<float>(drawBelow(rule.topWidthRange) + rule.topWidthShortest);
            stack.groundWidth = width;
        } else {
            width += static_cast<float>(rule.ledgeSides) * ledge;
        }
        const float height = drawUnit() * kStepHeightSpread + kStepHeightLowest;
        ledge = height + static_cast<float>(drawBelow(rule.ledgeRange) + rule.ledgeShortest);
        const float level = width + static_cast<float>(rule.ledgeSides) * ledge;
        engine::log("MJStageNode step %d: width %f ledge %f both ledges %f level %f", i, width, ledge, 2 * ledge,
                    level);
        if (level > kWidestLevel || groundTop + stack.height + height > highestTop) break;
        stack.steps.push_back({width, height});
        stack.height += height;
        stack.groundWidth = level;
    }
    return stack;
}

}  // namespace

bool MJStageNode::init() {
    m_stageType = kNoStageType;
    return true;
}

void MJStageNode::resetStatus(int index, int previousType) {
    removeAllChildren();
    if (index == 0) {
        m_stageType = kNoStageType;
        status00();
    } else {
        int type = index;
        if (index > kLastFixedIndex) {
            do {
                type = drawBelow(kLayoutsRange) + 1;
            } while (type == previousType);
        }
        switch (type) {
            case 1: status01(); break;
            case 2: status02(); break;
            case 3: status03(); break;
            case 4: status04(); break;
            case 5: status05(); break;
            case 6: status06(); break;
            default: status07(); break;
        }
        m_stageType = type;
    }
    m_preWorldPosX = getWorldPosition().x;
}

float MJStageNode::getDropDuration(float height) {
    return static_cast<float>(kDropReferenceSeconds / std::sqrt(kDropReferenceHeight / height));
}

engine::Node* MJStageNode::addPart(const char* picture, int tag, const engine::Vec2& centre, const engine::Size& size) {
    engine::Node* part = engine::Scale9Sprite::createWithSpriteFrameName(picture);
    if (!part) {
        // Without its picture the part still takes its place in the tests.
        engine::log("MJStageNode: no picture %s, the part is left undrawn", picture);
        part = engine::Node::create();
        part->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    }
    part->setContentSize(size);
    part->setPosition(centre);
    part->setTag(tag);
    addChild(part);
    return part;
}

engine::Node* MJStageNode::addGround(float left, const engine::Size& size) {
    return addPart(kGroundPicture, TAG_GROUND, engine::Vec2(left + size.width / 2, size.height / 2), size);
}

engine::Node* MJStageNode::addBlock(const engine::Vec2& centre, const engine::Size& size) {
    return addPart(kBlockPicture, TAG_BLOCK, centre, size);
}

engine::Node* MJStageNode::addBox(const engine::Vec2& centre, const engine::Size& size) {
    return addPart(kBoxPicture, TAG_BOX, centre, size);
}

engine::Node* MJStageNode::addGatePillar(const engine::Vec2& centre, const engine::Size& size) {
    return addPart(kBlockPicture, TAG_GATE, centre, size);
}

engine::Node* MJStageNode::addGateBox(const engine::Vec2& centre, const engine::Size& size) {
    return addPart(kBoxPicture, TAG_GATE, centre, size);
}

GLSPrite* MJStageNode::addSpike(float left, float groundTop) {
    GLSPrite* spike = GLSPrite::create(kSpikePicture);
    const float width = spike->getContentSize().width;
    if (width > 0) spike->setScale(kSpikeWidth / width);
    spike->setAnchorPoint(engine::Vec2(0.5f, 0));
    spike->setPosition(engine::Vec2(left + kSpikeWidth / 2, groundTop));
    spike->setTag(TAG_SPIKE);
    addChild(spike);
    return spike;
}

void MJStageNode::drawUsualSpace() { m_spaceLength = drawUnit() * kUsualSpaceSpread + kUsualSpaceShortest; }

void MJStageNode::status00() {
    const engine::Size size(windowSize().width * kStartGroundWindows, kStartGroundHeight);
    addGround(0, size);
    drawUsualSpace();
    setContentSize(size);
}

void MJStageNode::status01() {
    const SpikeRows drawn = drawSpikeRows(kSpikeRows);
    const float height = groundHeight();
    addGround(0, engine::Size(drawn.width, height));
    float x = drawn.lead;
    for (const SpikeRow& row : drawn.rows) {
        for (int i = 0; i < row.count; ++i, x += kSpikeWidth) addSpike(x, height);
        x += row.gap;
    }
    drawUsualSpace();
    setContentSize(engine::Size(drawn.width, height));
}

void MJStageNode::status02() {
    const engine::Size hit = roleHitSize();
    const SpikeRows drawn = drawSpikeRows(kSpikeRowsUnderBoxes);
    const float height = groundHeight();
    addGround(0, engine::Size(drawn.width, height));
    float x = drawn.lead;
    for (const SpikeRow& row : drawn.rows) {
        const float span = static_cast<float>(row.count) * kSpikeWidth;
        float clearance = (span + hit.width) / 2 + hit.height + kSlotMargin;
        if (hit.height + kSlotHighest <= clearance) clearance = hit.height + kSlotHighest - kSlotShortfall;
        addBox(engine::Vec2(x + span / 2, height + clearance + kRowBoxHeight / 2), engine::Size(span, kRowBoxHeight));
        for (int i = 0; i < row.count; ++i, x += kSpikeWidth) addSpike(x, height);
        x += row.gap;
    }
    drawUsualSpace();
    setContentSize(engine::Size(drawn.width, height));
}

void MJStageNode::status03() {
    const int boxes = drawBelow(kFloatBoxesRange) + 1;
    bool low = (engine::random::rand() & 1) != 0;
    float x = 0;
    for (int i = 0; i < boxes; ++i) {
        const float y = drawUnit() * kBandSpread + (low ? kLowBandLowest : kHighBandLowest);
        low = !low;
        addBox(engine::Vec2(x + kFloatBoxWidth / 2, y), engine::Size(kFloatBoxWidth, kFloatBoxHeight));
        x += kFloatBoxWidth;
        const float gap = drawUnit() * kFloatGapSpread + kFloatGapShortest;
        if (i + 1 < boxes) {
            x += gap;
        } else {
            m_spaceLength = gap;
        }
    }
    setContentSize(engine::Size(x, 0));
}

void MJStageNode::status04() {
    const engine::Size hit = roleHitSize();
    const int columns = drawBelow(kColumnsRange) + kColumnsFewest;
    const float height = groundHeight();
    const float outerWidth = kInnerColumnWidth + static_cast<float>(drawBelow(kOuterExtraRange) + kOuterExtraShortest);
    const float gap = drawUnit() * kColumnGapSpread + kColumnGapShortest;
    float x = 0;
    for (int i = 0; i < columns; ++i) {
        const bool outer = i == 0 || i == columns - 1;
        const float width = outer ? outerWidth : kInnerColumnWidth;
        addGround(x, engine::Size(width, height));
        x += width;
        if (i + 1 < columns) x += gap;
    }
    const float clearance = kCeilingGapShare * gap + hit.height + kCeilingMargin;
    const auto count = static_cast<float>(columns);
    addBox(engine::Vec2(x / 2, height + clearance + kCeilingHeight / 2),
           engine::Size(kInnerColumnWidth * count + (count - 1) * gap, kCeilingHeight));
    drawUsualSpace();
    setContentSize(engine::Size(x, 0));
}

void MJStageNode::status05() {
    const int steps = drawBelow(kPyramid.stepsRange) + kPyramid.stepsFewest;
    const float height = groundHeight();
    const StepStack stack = drawStepStack(kPyramid, steps, height);
    addGround(0, engine::Size(stack.groundWidth, height));
    float top = height + stack.height;
    for (const Step& step : stack.steps) {
        addBlock(engine::Vec2(stack.groundWidth / 2, top - step.height / 2), engine::Size(step.width, step.height));
        top -= step.height;
    }
    drawUsualSpace();
    setContentSize(engine::Size(stack.groundWidth, 0));
}

void MJStageNode::status06() {
    const int steps = drawBelow(kStaircase.stepsRange) + kStaircase.stepsFewest;
    const StepStack stack = drawStepStack(kStaircase, steps, kStaircaseGroundHeight);
    addGround(0, engine::Size(stack.groundWidth, kStaircaseGroundHeight));
    if (stack.steps.empty()) {
        // A window too short for even one step leaves a bare ground; the fall rule would give a negative gap
        // (the next stage overlapping this one), so the shortest usual gap stands in.
        m_spaceLength = kUsualSpaceShortest;
    } else {
        m_spaceLength = getDropDuration(stack.height) * MJStageGroup::kScrollSpeed - kStaircaseGapShortfall;
    }
    float top = kStaircaseGroundHeight + stack.height;
    for (const Step& step : stack.steps) {
        addBlock(engine::Vec2(stack.groundWidth - step.width / 2, top - step.height / 2),
                 engine::Size(step.width, step.height));
        top -= step.height;
    }
    setContentSize(engine::Size(stack.groundWidth, 0));
}

void MJStageNode::status07() {
    const float height = groundHeight();
    const int gates = drawBelow(kGatesRange) + 1;
    float x = 0;
    for (int i = 0; i < gates; ++i) {
        const float centre = drawUnit() * (kPassageHighest - kPassageLowest) + kPassageLowest;
        const float runIn =
            centre / kPassageHighest * kRunInSpread + kRunInShortest + static_cast<float>(drawBelow(kRunInRange));
        const float end = 2 * runIn + x + kPillarWidth;
        if (end > kGatesEndLimit) break;
        const float pillarHeight = centre - kPassageHeight / 2;
        const float pillarX = x + runIn + kPillarWidth / 2;
        addGatePillar(engine::Vec2(pillarX, height + pillarHeight / 2), engine::Size(kPillarWidth, pillarHeight));
        const float boxBottom = centre + kPassageHeight / 2;
        // A low passage gets a taller box, so that every gate box reaches as high.
        const float boxHeight =
            boxBottom < kPassageHighest ? kPassageHighest - boxBottom + kGateBoxShortest : kGateBoxShortest;
        addGateBox(engine::Vec2(pillarX, height + boxBottom + boxHeight / 2), engine::Size(kPillarWidth, boxHeight));
        x = end;
    }
    addGround(0, engine::Size(x, height));
    drawUsualSpace();
    setContentSize(engine::Size(x, 0));
}

void MJStageNode::checkRunEnd() {
    MJRoleSprite* role = roleSprite();
    const float cur = getWorldPosition().x;
    const float prev = m_preWorldPosX;
    if (role && !role->getJumping()) {
        for (engine::Node* child : getChildren()) {
            if (child->getTag() == TAG_SPIKE) continue;
            const float halfWidth = child->getContentSize().width / 2;
            const float prevRight = child->getPositionX() + prev + halfWidth;
            const float curRight = child->getPositionX() + cur + halfWidth;
            if (prevRight >= kFigureX && curRight < kFigureX) role->drop();
        }
    }
    m_preWorldPosX = cur;
}

void MJStageNode::checkJumpCollision() {
    MJRoleSprite* role = roleSprite();
    if (!role) return;
    const KeptSnapshot<engine::Node> parts(m_childrenWalked, getChildren());
    for (const auto& part : parts) {
        // After a crash nothing more may happen to the figure: a landing would cancel its death drop.
        if (role->isCrashed()) return;
        const int tag = part->getTag();
        const bool inAir = role->getJumping();
        if ((tag == TAG_GROUND || tag == TAG_BOX) && !inAir) continue;

        engine::Rect rect;
        if (tag == TAG_SPIKE) {
            auto* spike = dynamic_cast<GLSPrite*>(part.get());
            if (!spike) continue;
            if (inAir) {
                spike->setRoleScaleFactor(kSpikeAirFactorX, kSpikeAirFactorY);
            } else {
                spike->setRoleScaleFactor(kSpikeRunFactorX, kSpikeRunFactorY);
            }
            rect = spike->getWorldBoundBox();
        } else {
            const engine::Vec2 world = convertToWorldSpace(part->getPosition());
            const engine::Size size = part->getContentSize();
            rect = engine::Rect(world.x - size.width / 2, world.y - size.height / 2, size.width, size.height);
        }
        const engine::Rect figure = role->getWorldBoundBox();
        engine::Rect test = rect;
        if (tag == TAG_GROUND) {
            test.origin.y -= kGroundTestDepth;
            test.size.height += kGroundTestDepth;
        }
        if (!figure.intersectsRect(test)) continue;

        if (tag == TAG_SPIKE || tag == TAG_GATE) {
            role->crash();
            continue;
        }
        // Ground, block or box: already behind the figure, landed on from above, or met from the side or below.
        if (rect.getMaxX() < kFigureX) continue;
        if (rect.getMinX() <= kFigureX && rect.getMaxX() >= kFigureX && rect.getMinY() < figure.getMinY()) {
            role->setPositionWithBottomY(rect.getMaxY());
            role->stopJumpAndRun();
        } else {
            role->crash();
        }
    }
}
