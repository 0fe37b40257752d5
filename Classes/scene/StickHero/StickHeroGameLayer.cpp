// The stick hero game.
#include "scene/StickHero/StickHeroGameLayer.h"

#include <algorithm>
#include <cstddef>

#include "AnimManager.h"
#include "GlobalData.h"
#include "MusicManager.h"
#include "Util.h"
#include "ZibbetManager.h"
#include "scene/GameFont.h"
#include "scene/Global/GLLandscapeView.h"
#include "scene/ScoreNode.h"
#include "scene/StickHero/SHPowerNode.h"
#include "scene/StickHero/SHStickNode.h"
#include "scene/StickHero/StickHeroSprite.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animate.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

namespace {

// Runs the game as a chain of timed actions. A released stick enters at walkToNextStick, which
// shuts the touch and lets it fall; readyWalk measures it and starts the walk; walkEnd then either
// drops figure and stick and leads to gameover, or scrolls the world, slides in a new pillar and
// opens the touch. All three steps rely on the last two children of m_stickNodes being the current
// and the next pillar. The callbacks reach the layer through the static instance and do nothing
// once it is null.
constexpr engine::Color3B kScoreColour{65, 59, 71};
constexpr float kScoreFontSize = 60;
constexpr float kScoreTopOffset = 90;
constexpr float kGuideFontSize = 60;
constexpr float kGuideHeightShare = 0.75f;

constexpr float kMinGap = 50;

constexpr const char* kStickPicture = "sh_stage.png";
constexpr float kStickFlatDegrees = 90;
constexpr float kStickFallSeconds = 0.3f;
constexpr float kWalkSpeed = 750;
// The landscape moves this far on every walk, short or long.
constexpr float kLandscapeWalkShift = 750;
// The perfect window: the heart taken as 27 wide, whatever its picture.
constexpr float kHeartHalfWidth = 13.5f;
constexpr int kScorePerCrossing = 1;
constexpr int kScorePerPerfect = 1;

constexpr const char* kPlusOneText = "+ 1";
constexpr float kPlusOneFontSize = 45;
constexpr float kPlusOneRaise = 10;
constexpr float kPlusOneRise = 70;
constexpr float kPlusOneSeconds = 0.7f;
constexpr const char* kPerfectText = "Perfect!";
constexpr float kPerfectFontSize = 100;
constexpr float kPerfectStartScale = 0.5f;
constexpr float kPerfectGrowSeconds = 0.4f;
constexpr float kPerfectFadeSeconds = 1.0f;
constexpr engine::Color3B kLabelColour{0, 0, 0};

constexpr float kFallHeightPerPillarTop = 1.2f;
constexpr float kFallSeconds = 0.25f;
constexpr float kStickHangDegrees = 90;
constexpr float kScrollSeconds = 0.3f;
// The oldest pillar goes once the container holds more than this many.
constexpr std::size_t kMaxKeptPillars = 3;
constexpr float kGameOverDelay = 0;

engine::Vec2 window() {
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    return {size.width, size.height};
}

}  // namespace

StickHeroGameLayer* StickHeroGameLayer::instance = nullptr;

StickHeroGameLayer::~StickHeroGameLayer() {
    // A newer layer may already have registered itself; its pointer must survive the end of this
    // one.
    if (instance == this) instance = nullptr;
}

StickHeroGameLayer* StickHeroGameLayer::shareStickHeroGameLayer() { return instance; }

bool StickHeroGameLayer::init() {
    instance = this;
    if (!GameLayerBase::init()) return false;
    // Has to come before the first pillar is created: with a count left from an earlier game that
    // pillar would get a random width and a heart.
    SHStickNode::s_stageCount = 0;
    addGameBackground();
    const engine::Vec2 win = window();

    m_landscape = GLLandscapeView::create(0, ScrollImage::DIRECTION_HORIZONTAL, false);
    if (!m_landscape) return false;
    addChild(m_landscape);
    m_landscape->addStarView();
    m_landscape->addCloudView();

    m_worldNode = engine::Node::create();
    addChild(m_worldNode);
    m_hero = StickHeroSprite::create();
    if (!m_hero) return false;
    m_worldNode->addChild(m_hero);

    m_powerNode = SHPowerNode::create();
    if (!m_powerNode) return false;
    // A child of the layer, not of m_worldNode: each scroll brings the edge the figure stands on
    // back to x 247, where the bar stays fixed.
    addChild(m_powerNode);

    // Added after the figure, so pillars and sticks are drawn over it.
    m_stickNodes = engine::Node::create();
    m_worldNode->addChild(m_stickNodes);
    SHStickNode* first = SHStickNode::create();
    first->setPosition(engine::Vec2(SHStickNode::kFirstRightX, SHStickNode::kTopPerHeight * win.y));
    m_stickNodes->addChild(first);
    m_stickNodes->addChild(generateNextStickNode(first->getPositionX()));

    m_gameScoreNode = ScoreNode::create();
    if (!m_gameScoreNode) return false;
    addChild(m_gameScoreNode);
    m_gameScoreNode->setColor(kScoreColour);
    m_gameScoreNode->setFontSize(kScoreFontSize);
    m_gameScoreNode->setPosition(engine::Vec2(win.x / 2, win.y - kScoreTopOffset));
    m_gameScoreNode->setSoundId(EFFECT_SCORE);

    addGuide(engine::Vec2(win.x / 2, kGuideHeightShare * win.y), kGuideFontSize);
    return true;
}

// x is the right edge of the pillar to follow, in the coordinates of m_stickNodes. The result has
// no parent yet; the caller adds it.
SHStickNode* StickHeroGameLayer::generateNextStickNode(float x) {
    SHStickNode* pillar = SHStickNode::create();
    const engine::Vec2 win = window();
    const float w = pillar->getContentSize().width;
    // The gap leaves the whole pillar inside the window right of the figure's pillar; at least one choice.
    const int spread = std::max(1, static_cast<int>(win.x - SHStickNode::kFirstRightX - w - kMinGap));
    // For a window 1080 wide and a pillar of 160, spread is 1080 - 247 - 160 - 50 = 623. The
    // largest remainder, 622, makes the gap 672 and, from x 247, puts the far edge at 1079.
    const float gap = kMinGap + static_cast<float>(Util::getInstance()->getRand() % spread);
    pillar->setPosition(engine::Vec2(x + gap + w, SHStickNode::kTopPerHeight * win.y));
    return pillar;
}

void StickHeroGameLayer::walkToNextStick(float length) {
    // Stays shut through fall and walk until the scroll in walkEnd opens it. A failed walk returns
    // before that scroll, so no further stick can grow.
    m_powerNode->setCanTouch(false);
    const auto& pillars = m_stickNodes->getChildren();
    if (pillars.size() < 2) return;
    engine::Node* current = pillars[pillars.size() - 2];

    const int hero = ZibbetManager::getInstance()->getCurHeroId();
    // Fetched here just for its duration: the stick waits that long before it falls, or not at all
    // when there is no animation.
    engine::Animate* fight = AnimManager::getInstance()->getAnimate(ANIM_FIGHT, hero);
    const float fightSeconds = fight ? fight->getDuration() : 0;
    m_hero->glRunFightAnim([] {
        if (StickHeroGameLayer* layer = shareStickHeroGameLayer()) layer->getStickHeroSprite()->glStayStand(false);
    }, false);

    engine::Sprite* stick = engine::Sprite::create(kStickPicture);
    // Replaces the hidden bar with a sprite of the same picture, scaled to the length at release.
    stick->setScaleY(length / stick->getContentSize().height);
    stick->setAnchorPoint(engine::Vec2(0.5f, 0));
    stick->setPosition(engine::Vec2::ZERO);
    // The pillar's origin is its top right corner, so the stick stands where the bar stood. As the
    // pillar's child it scrolls with it and leaves with it.
    current->addChild(stick);
    // The callback can use the bare pointer because the sequence runs on the stick itself.
    stick->runAction(engine::Sequence::create({
        engine::DelayTime::create(fightSeconds),
        engine::RotateTo::create(kStickFallSeconds, kStickFlatDegrees),
        engine::CallFunc::create([stick] {
            if (StickHeroGameLayer* layer = shareStickHeroGameLayer()) layer->readyWalk(stick);
        }),
    }));
}

void StickHeroGameLayer::readyWalk(engine::Sprite* stick) {
    MusicManager::getInstance()->playEffect(EFFECT_HIT, false);
    m_hero->glRunWalkAnim(false);

    // The turn to 90 degrees changes neither factor, so this is again the length given to
    // walkToNextStick.
    const float length = stick->getContentSize().height * stick->getScaleY();
    const auto& pillars = m_stickNodes->getChildren();
    const auto* current = static_cast<const SHStickNode*>(pillars[pillars.size() - 2]);
    const auto* next = static_cast<const SHStickNode*>(pillars.back());
    // Distances count from the current pillar's right edge, the foot of the stick. With edges at
    // 247 and 700 and a next pillar 160 wide, far is 453 and near is 293.
    const float far = next->getPositionX() - current->getPositionX();
    const float near = far - next->getContentSize().width;

    // Both limits still count as reached: in that example lengths from 293 to 453 succeed.
    const bool fail = length < near || length > far;
    // A success ends at the next pillar's right edge whatever the length, because the next stick
    // grows there. A failure ends at the stick's tip.
    const float walk = fail ? length : far;
    const float seconds = walk / kWalkSpeed;
    // The walk runs on the figure, not on the stick, so the callback holds its own reference to
    // keep the stick alive until walkEnd.
    engine::RefPtr<engine::Sprite> kept(stick);
    m_hero->runAction(engine::Sequence::create({
        engine::MoveBy::create(seconds, engine::Vec2(walk, 0)),
        engine::CallFunc::create([kept, fail] {
            if (StickHeroGameLayer* layer = shareStickHeroGameLayer()) layer->walkEnd(kept.get(), fail);
        }),
    }));

    // getTargetX is negative, so the sum is the heart's distance from the stick's foot: -80 with
    // far 453 gives 373, and lengths from 359.5 to 386.5 are perfect.
    const float heart = next->getTargetX() + far;
    if (next->hasHeart() && length >= heart - kHeartHalfWidth && length <= heart + kHeartHalfWidth) {
        showPerfect(next);
    }
    m_landscape->runAction(engine::MoveBy::create(seconds, engine::Vec2(-kLandscapeWalkShift, 0)));
}

void StickHeroGameLayer::showPerfect(const SHStickNode* next) {
    // Paid as the walk starts. With the point for the crossing itself, added after the scroll, a
    // perfect landing brings 2.
    m_gameScoreNode->addScoreWithAction(kScorePerPerfect, true);
    MusicManager::getInstance()->playEffect(EFFECT_PERFECT, false);

    const engine::Vec2 topCentre(next->getPositionX() - next->getContentSize().width / 2,
                                 next->getPositionY() + kPlusOneRaise);
    engine::Label* plusOne = engine::Label::createWithTTF(kPlusOneText, gameFontName(), kPlusOneFontSize);
    plusOne->setColor(kLabelColour);
    plusOne->setAnchorPoint(engine::Vec2(0.5f, 0));
    // The label belongs to the layer while the pillar's position is in the scrolled world, so the
    // point is converted through world coordinates.
    plusOne->setPosition(convertToNodeSpace(m_stickNodes->convertToWorldSpace(topCentre)));
    addChild(plusOne);
    plusOne->runAction(engine::Sequence::create({
        engine::Spawn::create({engine::MoveBy::create(kPlusOneSeconds, engine::Vec2(0, kPlusOneRise)),
                               engine::FadeOut::create(kPlusOneSeconds)}),
        engine::RemoveSelf::create(),
    }));

    const engine::Vec2 win = window();
    engine::Label* perfect = engine::Label::createWithTTF(kPerfectText, gameFontName(), kPerfectFontSize);
    perfect->setColor(kLabelColour);
    perfect->setPosition(engine::Vec2(win.x / 2, win.y / 2 + win.y / 4));
    perfect->setScale(kPerfectStartScale);
    addChild(perfect);
    perfect->runAction(engine::Sequence::create({
        engine::EaseBounceOut::create(engine::ScaleTo::create(kPerfectGrowSeconds, 1)),
        engine::FadeOut::create(kPerfectFadeSeconds),
        engine::RemoveSelf::create(),
    }));
}

void StickHeroGameLayer::walkEnd(engine::Sprite* stick, bool fail) {
    m_hero->glStayStand(false);
    const engine::Vec2 win = window();
    if (fail) {
        // In a window 1920 high the pillar tops are at 768 and the drop is 921.6, which takes a
        // figure from there to 153.6 below the bottom edge.
        const float drop = SHStickNode::kTopPerHeight * win.y * kFallHeightPerPillarTop;
        m_hero->runAction(engine::MoveBy::create(kFallSeconds, engine::Vec2(0, -drop)));
        // Turns on from the 90 degrees of the fall to 180, so the stick hangs down from the
        // pillar's corner. The game ends when it gets there.
        stick->runAction(engine::Sequence::create({
            engine::RotateBy::create(kFallSeconds, kStickHangDegrees),
            engine::CallFunc::create([] {
                if (StickHeroGameLayer* layer = shareStickHeroGameLayer()) layer->gameover();
            }),
        }));
        return;
    }

    const auto& pillars = m_stickNodes->getChildren();
    const engine::Node* current = pillars[pillars.size() - 2];
    const engine::Node* next = pillars.back();
    const float far = next->getPositionX() - current->getPositionX();

    // Moves the figure and all pillars left together, until the edge just reached is where the
    // current pillar's edge was.
    m_worldNode->runAction(engine::Sequence::create({
        engine::MoveBy::create(kScrollSeconds, engine::Vec2(-far, 0)),
        engine::CallFunc::create([] {
            StickHeroGameLayer* layer = shareStickHeroGameLayer();
            if (!layer) return;
            layer->getSHPowerNode()->setCanTouch(true);
            engine::Node* container = layer->getStickNodes();
            // The front child is the oldest. With more than three in the container it is neither
            // of the last two, which the next walk needs.
            if (container->getChildrenCount() > kMaxKeptPillars) container->getChildren().front()->removeFromParent();
        }),
    }));

    SHStickNode* pillar = generateNextStickNode(current->getPositionX());
    // Before the scroll the current pillar's edge is on screen where the next one's will be after it.
    const engine::Vec2 target = convertToNodeSpace(m_stickNodes->convertToWorldSpace(pillar->getPosition()));
    // The position is the right edge, so the pillar starts with its left edge on the window's
    // right border, just out of sight.
    pillar->setPosition(engine::Vec2(win.x + pillar->getContentSize().width, target.y));
    // Slides in as a child of the layer; inside the world node the scroll would shift it as well.
    addChild(pillar);
    engine::RefPtr<SHStickNode> kept(pillar);
    pillar->runAction(engine::Sequence::create({
        engine::MoveTo::create(kScrollSeconds, target),
        engine::CallFunc::create([kept] {
            StickHeroGameLayer* layer = shareStickHeroGameLayer();
            if (!layer) return;
            layer->getScoreNode()->addScoreWithAction(kScorePerCrossing, true);
            SHStickNode* node = kept.get();
            // Taken while the layer is still the parent, as the removal below leaves no parent to
            // convert with.
            const engine::Vec2 world = node->getParent()->convertToWorldSpace(node->getPosition());
            // Without cleanup, since this runs inside the pillar's own action. The kept reference
            // holds the pillar while it has no parent.
            node->removeFromParentAndCleanup(false);
            engine::Node* container = layer->getStickNodes();
            // Appended last, it becomes the next pillar, and the one the figure stands on becomes
            // the current.
            container->addChild(node);
            // Converted again because the container has scrolled: after a first scroll of 453, a
            // pillar at 650 on screen gets x 1103 here.
            node->setPosition(container->convertToNodeSpace(world));
        }),
    }));

    m_landscape->runAction(engine::MoveBy::create(kScrollSeconds, engine::Vec2(-far, 0)));
}

void StickHeroGameLayer::gameover() {
    MusicManager::getInstance()->playEffect(EFFECT_CRASH, false);
    // Stored before the screen change is requested, while the score node still exists.
    GlobalData::getInstance()->m_lastScore = m_gameScoreNode->getCurrentScore();
    gotoGameoverLayer(kGameOverDelay);
}
