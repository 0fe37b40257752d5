// A pair of sticks of the gap-jump game.
#include "scene/JumpingFool/JFStickNode.h"

#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "scene/JumpingFool/JFJumper.h"
#include "scene/JumpingFool/JFSingleStick.h"
#include "scene/JumpingFool/JumpingFoolGameLayer.h"
#include "scene/ScoreNode.h"

namespace {

// The ground line's share of the window height; the play area is the rest above it.
constexpr double kGroundShare = 0.35;
// The gap lies between these shares of the play area, stretched by a tenth.
constexpr float kSmallestGapShare = 0.18f;
constexpr float kLargestGapShare = 0.3f;
constexpr double kGapStretch = 1.1;
// Each stick keeps at least this share of the play area at rest.
constexpr double kMarginShare = 0.1;
// Half a stick: its centre sits this far beyond the end that faces the gap.
constexpr float kHalfStickLength = JFSingleStick::kLength / 2;
constexpr float kSweepSpeed = 100;
constexpr float kHalfStickWidth = JFSingleStick::kWidth / 2;
// The figure's width as the scoring sees it: its left side is half of this left of its centre.
constexpr float kFigureHalfWidth = 50;
constexpr int kPointPerPair = 1;

}  // namespace

bool JFStickNode::init() {
    m_innerNode = engine::Node::create();
    m_innerNode->setPosition(engine::Vec2::ZERO);
    addChild(m_innerNode);
    // Not in the world yet: this is the inner node's own position.
    m_lastX = convertToWorldSpace(m_innerNode->getPosition()).x;
    generateSticks();
    scheduleUpdate();
    return true;
}

void JFStickNode::generateSticks() {
    const auto h = static_cast<double>(engine::Director::getInstance()->getVisibleSize().height);
    const double play = h - kGroundShare * h;
    const auto smallest = static_cast<float>(play * kSmallestGapShare * kGapStretch);
    const auto largest = static_cast<float>(play * kLargestGapShare * kGapStretch);
    const float gap = (smallest + largest) / 2;
    const double margin = play * kMarginShare;
    const auto range = static_cast<int>(play - gap - 2 * margin);
    const auto topLength = static_cast<float>(margin + engine::random::rand() % range);
    const auto bottomLength = static_cast<float>(play - topLength - gap);

    JFSingleStick* top = JFSingleStick::create();
    top->setPosition(0, static_cast<float>(play - topLength + kHalfStickLength));
    m_innerNode->addChild(top);
    JFSingleStick* bottom = JFSingleStick::create();
    bottom->setPosition(0, static_cast<float>(play - (topLength + gap) - kHalfStickLength));
    bottom->setFlippedY(true);
    m_innerNode->addChild(bottom);

    const float topSeconds = topLength / kSweepSpeed;
    const float bottomSeconds = bottomLength / kSweepSpeed;
    // The top stick withdraws and comes back, then the bottom one sinks and comes back (or the other way).
    engine::FiniteTimeAction* up = engine::MoveBy::create(topSeconds, engine::Vec2(0, topLength));
    engine::FiniteTimeAction* back = engine::MoveBy::create(topSeconds, engine::Vec2(0, -topLength));
    engine::FiniteTimeAction* down = engine::MoveBy::create(bottomSeconds, engine::Vec2(0, -bottomLength));
    engine::FiniteTimeAction* rise = engine::MoveBy::create(bottomSeconds, engine::Vec2(0, bottomLength));
    engine::Sequence* cycle = engine::random::rand() % 2 == 1 ? engine::Sequence::create(up, back, down, rise)
                                                              : engine::Sequence::create(down, rise, up, back);
    m_innerNode->runAction(engine::RepeatForever::create(cycle));
}

void JFStickNode::place(const engine::Vec2& position) {
    setPosition(position);
    m_lastX = convertToWorldSpace(m_innerNode->getPosition()).x;
}

void JFStickNode::update(float) {
    JumpingFoolGameLayer* layer = JumpingFoolGameLayer::shareJumpingFoolGameLayer();
    JFJumper* jumper = layer ? layer->getJumper() : nullptr;
    if (!jumper || jumper->getJumpTimes() == 0) return;

    const float x = convertToWorldSpace(m_innerNode->getPosition()).x;
    const float figureLeft = jumper->getPositionX() - kFigureHalfWidth;
    if (m_lastX + kHalfStickWidth >= figureLeft && x + kHalfStickWidth < figureLeft) {
        if (ScoreNode* score = layer->getScoreNode()) score->addScoreWithAction(kPointPerPair, true);
    }
    if (x + JFSingleStick::kWidth < 0) removeFromParent();
    m_lastX = x;
}
