// Punches of the fight game: a swipe or tap knocks the front enemy of an arm away when it is within a cell
// of the centre and scores; a punch towards an empty or out-of-reach arm only shows; the angle table.
#include <cmath>
#include <numbers>

#include "KungfuTestSupport.h"
#include "engine/ActionInterval.h"
#include "scene/GuideNode.h"

using namespace kungfutest;

namespace {

class KungfuPunch : public KungfuTest {
protected:
    // An enemy of that arm standing still at that distance from the centre.
    KFEnemySprite* placeEnemy(KFDirection direction, float distance) {
        KFEnemySprite* enemy = KFEnemySprite::createWithDirection(direction);
        game()->getLaneNode(direction)->addChild(enemy);
        enemy->startWalk();
        enemy->stopActionByTag(GLSPrite::kMovementTag);
        enemy->setPosition(centre() + unit(direction) * distance);
        return enemy;
    }
    static engine::Vec2 unit(KFDirection direction) {
        switch (direction) {
            case KF_DIRECTION_LEFT: return {-1, 0};
            case KF_DIRECTION_RIGHT: return {1, 0};
            case KF_DIRECTION_TOP: return {0, 1};
            default: return {0, -1};
        }
    }
    void clearLanes() {
        for (int d = 0; d < 4; ++d) game()->getLaneNode(d)->removeAllChildren();
    }
};

}  // namespace

TEST_F(KungfuPunch, ASwipeTowardsAnEnemyInReachKnocksItBackAlongItsArmAndScores) {
    ASSERT_NE(start(concat({{kEnemy, KF_DIRECTION_RIGHT}, noEnemies(400)})), nullptr);
    ASSERT_TRUE(stepUntil([] { return !walking(KF_DIRECTION_RIGHT).empty(); }));
    KFEnemySprite* enemy = walking(KF_DIRECTION_RIGHT)[0];
    const engine::RefPtr<KFEnemySprite> keep(enemy);
    ASSERT_TRUE(stepUntil([&] { return enemy->getPosition().distance(centre()) <= cell(); }));
    EXPECT_TRUE(GuideNode::s_showing);

    stage.touchDown(0, kSwipeOrigin.x, kSwipeOrigin.y);
    stage.touchMove(0, kSwipeOrigin.x + 9, kSwipeOrigin.y);
    EXPECT_EQ(score(), 0) << "less than 10 units is no swipe yet";
    stage.touchMove(0, kSwipeOrigin.x + 10, kSwipeOrigin.y);
    EXPECT_FALSE(GuideNode::s_showing);
    EXPECT_EQ(score(), 1);
    EXPECT_EQ(game()->getScoreNode()->getLabel()->getString(), "1");
    EXPECT_EQ(effects(), (std::vector<std::string>{"gl_kick.mp3", "gl_hit.mp3"}));
    EXPECT_EQ(enemy->getGLStatus(), GLSPrite::GL_STATUS_0);
    EXPECT_TRUE(walking(KF_DIRECTION_RIGHT).empty());
    EXPECT_EQ(enemy->getParent(), game()->getContentNode());
    EXPECT_EQ(enemy->getLocalZOrder(), 0);
    EXPECT_EQ(effectSprites(), 1);
    EXPECT_FALSE(player()->isFlippedX());

    // The rest of that touch punches no more.
    stage.touchMove(0, kSwipeOrigin.x - 100, kSwipeOrigin.y);
    stage.touchUp(0, kSwipeOrigin.x - 100, kSwipeOrigin.y);
    EXPECT_EQ(effects().size(), 2u);
    EXPECT_EQ(effectSprites(), 1);

    // Back along its arm to 0.2 of its way beyond its start, at one window width a second.
    const engine::Vec2 from = enemy->getPosition();
    const engine::Vec2 expectedEnd = from + (enemy->getStartPoint() - from) * 1.2f;
    const float seconds = expectedEnd.distance(from) / 1080;
    int frames = 0;
    engine::Vec2 last = from;
    while (enemy->getParent() && frames < 600) {
        last = enemy->getPosition();
        stage.step(1);
        ++frames;
    }
    EXPECT_EQ(enemy->getParent(), nullptr) << "removed at the end of its flight";
    EXPECT_NEAR(frames, seconds * 60, 2);
    EXPECT_NEAR(last.distance(expectedEnd), 0, 30);
    EXPECT_EQ(player()->getGLStatus(), GLSPrite::GL_STATUS_1);
}

TEST_F(KungfuPunch, ATouchPunchesOnceTowardsItsDirection) {
    struct Case {
        const char* name;
        std::vector<engine::Vec2> moves;  // from the start of the touch; the last one is where it lifts
        KFDirection punched;
    };
    const std::vector<Case> cases{
        {"a tap", {{0, 0}}, KF_DIRECTION_RIGHT},
        {"a short move up, lifted", {{0, 9}}, KF_DIRECTION_TOP},
        {"a short move down-left, lifted", {{-3, -8}, {-3, -8}}, KF_DIRECTION_BOTTOM},
        {"a swipe left, then back right", {{-12, 0}, {40, 0}, {40, 0}}, KF_DIRECTION_LEFT},
        {"a swipe up", {{2, 11}, {2, 11}}, KF_DIRECTION_TOP},
        {"a swipe down", {{0, -50}}, KF_DIRECTION_BOTTOM},
    };
    ASSERT_NE(start(noEnemies(400)), nullptr);
    int scored = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearLanes();
        for (int d = 0; d < 4; ++d) placeEnemy(static_cast<KFDirection>(d), 0.9f * cell());
        stage.touchDown(0, kSwipeOrigin.x, kSwipeOrigin.y);
        for (std::size_t i = 0; i + 1 < c.moves.size(); ++i) {
            stage.touchMove(0, kSwipeOrigin.x + c.moves[i].x, kSwipeOrigin.y + c.moves[i].y);
        }
        stage.touchUp(0, kSwipeOrigin.x + c.moves.back().x, kSwipeOrigin.y + c.moves.back().y);
        EXPECT_EQ(score(), ++scored);
        for (int d = 0; d < 4; ++d) EXPECT_EQ(walking(d).size(), d == c.punched ? 0u : 1u) << "arm " << d;
        stage.step(1);
    }
}

TEST_F(KungfuPunch, PunchesThatReachNoEnemyOnlyShow) {
    ASSERT_NE(start(noEnemies(400)), nullptr);
    KFEnemySprite* right = placeEnemy(KF_DIRECTION_RIGHT, 0.5f * cell());

    // Towards an empty arm: the punch and its effect show, the enemy on the other arm stays.
    swipe({-30, 0});
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(effects(), std::vector<std::string>{"gl_kick.mp3"});
    EXPECT_EQ(walking(KF_DIRECTION_RIGHT).size(), 1u);
    EXPECT_EQ(right->getGLStatus(), GLSPrite::GL_STATUS_1);
    EXPECT_TRUE(player()->isFlippedX()) << "faces left";
    ASSERT_EQ(effectSprites(), 1);
    // A punch during the last one starts at once, with an effect of its own.
    swipe({0, 30});
    EXPECT_EQ(effectSprites(), 2);
    EXPECT_EQ(effectCount("gl_kick.mp3"), 2);
    EXPECT_TRUE(player()->isFlippedX()) << "punching up keeps the mirror of the punch it cut short";
    stage.step(2);
    EXPECT_FALSE(player()->isFlippedX()) << "back to the stand loop, not mirrored";

    // Only the front enemy of an arm counts, even when the one behind it is in reach.
    clearLanes();
    placeEnemy(KF_DIRECTION_TOP, 1.5f * cell());
    placeEnemy(KF_DIRECTION_TOP, 0.5f * cell());
    game()->hitEnemyWithDirection(KF_DIRECTION_TOP);
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(walking(KF_DIRECTION_TOP).size(), 2u);

    // A cell from the centre is in reach (the farthest position that is at most a cell out); the next
    // position out is not.
    clearLanes();
    KFEnemySprite* edge = placeEnemy(KF_DIRECTION_BOTTOM, cell());
    engine::Vec2 at = edge->getPosition();
    while (at.distance(centre()) > cell()) at.y = std::nextafter(at.y, 2000.0f);
    engine::Vec2 beyond = at;
    beyond.y = std::nextafter(beyond.y, 0.0f);
    while (beyond.distance(centre()) <= cell()) {
        at = beyond;
        beyond.y = std::nextafter(beyond.y, 0.0f);
    }
    ASSERT_NEAR(at.distance(centre()), cell(), 1e-4);
    edge->setPosition(beyond);
    game()->hitEnemyWithDirection(KF_DIRECTION_BOTTOM);
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(edge->getGLStatus(), GLSPrite::GL_STATUS_1);
    edge->setPosition(at);
    game()->hitEnemyWithDirection(KF_DIRECTION_BOTTOM);
    EXPECT_EQ(score(), 1);
    EXPECT_EQ(edge->getGLStatus(), GLSPrite::GL_STATUS_0);
    EXPECT_EQ(effectCount("gl_hit.mp3"), 1);
}

TEST(KungfuSwipeAngle, EachArmOwnsItsLowerBound) {
    constexpr double pi = std::numbers::pi;
    struct Case {
        double angle;
        KFDirection arm;
    };
    const std::vector<Case> cases{
        {0, KF_DIRECTION_RIGHT},
        {std::nextafter(pi / 4, 0.0), KF_DIRECTION_RIGHT},
        {pi / 4, KF_DIRECTION_TOP},
        {pi / 2, KF_DIRECTION_TOP},
        {std::nextafter(3 * pi / 4, 0.0), KF_DIRECTION_TOP},
        {3 * pi / 4, KF_DIRECTION_LEFT},
        {pi, KF_DIRECTION_LEFT},
        {std::nextafter(5 * pi / 4, 0.0), KF_DIRECTION_LEFT},
        {5 * pi / 4, KF_DIRECTION_BOTTOM},
        {3 * pi / 2, KF_DIRECTION_BOTTOM},
        {std::nextafter(7 * pi / 4, 0.0), KF_DIRECTION_BOTTOM},
        {7 * pi / 4, KF_DIRECTION_RIGHT},
        {2 * pi, KF_DIRECTION_RIGHT},
        {static_cast<float>(2 * pi), KF_DIRECTION_RIGHT},
    };
    for (const Case& c : cases) EXPECT_EQ(KungfuGameLayer::directionOfAngle(c.angle), c.arm) << c.angle;
}

TEST(KungfuSwipeAngle, SwipesTakeTheSinglePrecisionAngleOfTheirMovement) {
    struct Case {
        const char* name;
        engine::Vec2 movement;
        KFDirection arm;
    };
    const std::vector<Case> cases{
        {"no movement", {0, 0}, KF_DIRECTION_RIGHT},
        {"right", {12, 0}, KF_DIRECTION_RIGHT},
        {"up", {0, 12}, KF_DIRECTION_TOP},
        {"left", {-12, 0}, KF_DIRECTION_LEFT},
        {"down", {0, -12}, KF_DIRECTION_BOTTOM},
        {"left along the negative zero, angle -pi", {-12, -0.0f}, KF_DIRECTION_LEFT},
        {"left just below the axis", {-12, -1e-6f}, KF_DIRECTION_LEFT},
        {"right just below the axis, angle near 2 pi", {12, -1e-6f}, KF_DIRECTION_RIGHT},
        {"up-right diagonal", {10, 10}, KF_DIRECTION_TOP},
        {"up-left diagonal", {-10, 10}, KF_DIRECTION_LEFT},
        // The float angle of these diagonals falls just short of the bound.
        {"down-left diagonal", {-10, -10}, KF_DIRECTION_LEFT},
        {"down-right diagonal", {10, -10}, KF_DIRECTION_BOTTOM},
        {"just past down-left", {-10, -10.001f}, KF_DIRECTION_BOTTOM},
        {"just past down-right", {10.001f, -10}, KF_DIRECTION_RIGHT},
    };
    for (const Case& c : cases) EXPECT_EQ(KungfuGameLayer::directionOfSwipe(c.movement), c.arm) << c.name;
}
