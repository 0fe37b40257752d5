// The parallax landscape: design places, tiles re-dressed on wrapping, layer speeds and the view's moves.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "PlayScreensTestSupport.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "scene/Global/DesignPoint.h"
#include "scene/Global/GLBottom.h"
#include "scene/Global/GLCloudView.h"
#include "scene/Global/GLLandscapeView.h"
#include "scene/Global/GLScrollView.h"
#include "scene/Global/GLStarView.h"
#include "scene/Global/JFBottom.h"

namespace {

using Places = std::set<std::pair<float, float>>;

// The tests build landscape tiles and strips, then compare where their children stand with the
// places the design tables and window size call for. Where a shuffle decides the places, the
// random draws are scripted so the outcome can be worked out by hand; otherwise a set of positions
// shows that no two children share a place. The later tests put a whole landscape on the running
// scene and step frames, which ties velocity, each layer's share of the move and the reuse of
// tiles together.
Places placesOf(engine::Node* tile) {
    Places places;
    for (engine::Node* child : tile->getChildren()) places.insert({child->getPositionX(), child->getPositionY()});
    return places;
}

class Landscape : public kittest::RunningSceneTest {};

testkit::Stage::Options tallWindow() {
    testkit::Stage::Options options;
    options.height = 2340;
    return options;
}

// The window must be chosen before the stage is built, so the height goes in through the
// constructor instead of SetUp.
class TallLandscape : public kittest::RunningSceneTest {
protected:
    TallLandscape() : RunningSceneTest(tallWindow()) {}
};

TEST_F(TallLandscape, DesignPlacesFollowTheWindowAndStarsUseThem) {
    const engine::Vec2 star = designPointInWindow(engine::Vec2(92, 1399), engine::Size(1080, 2340));
    EXPECT_FLOAT_EQ(star.x, 92);
    // The distance from the top is what scales: 1920 - 1399 = 521, times 2340 / 1920 is 634.96875,
    // and 2340 minus that is 1705.03125. In a 1920 window the place is unchanged.
    EXPECT_FLOAT_EQ(star.y, 1705.03125f);
    EXPECT_EQ(designPointInWindow(engine::Vec2(92, 1399), engine::Size(1080, 1920)), engine::Vec2(92, 1399));

    // Every star of a tile stands on a mapped place of the star table, each on its own.
    GLStarView* tile = GLStarView::create();
    ASSERT_EQ(tile->getChildrenCount(), 5u);
    EXPECT_EQ(tile->getContentSize(), engine::Size(1080, 2340));
    const Places used = placesOf(tile);
    // The set drops duplicates, so five entries for five children mean that no two stars overlap.
    EXPECT_EQ(used.size(), 5u);
    for (engine::Node* child : tile->getChildren()) {
        // This reverses the mapping. A star on a mapped table place comes back as a whole number,
        // apart from rounding.
        const float inDesign = 1920 - (2340 - child->getPositionY()) * 1920 / 2340;
        EXPECT_NEAR(inDesign, std::round(inDesign), 0.01f);
        EXPECT_GE(child->getScale(), 0.4f);
        EXPECT_LE(child->getScale(), 0.7f + 1e-6f);
    }
}

TEST_F(Landscape, CloudTilesAreGreyAndMoveToOtherPlacesWhenReset) {
    // The two picture draws (clouds 1 and 2), then a shuffle that draws j = i for every i.
    engine::random::script({0, 1, 6, 5, 4, 3, 2, 1});
    GLCloudView* tile = GLCloudView::create(false);
    ASSERT_EQ(tile->getChildrenCount(), 2u);
    auto* first = static_cast<engine::Sprite*>(tile->getChildren()[0]);
    auto* second = static_cast<engine::Sprite*>(tile->getChildren()[1]);
    EXPECT_EQ(first->getSpriteFrame()->getName(), "gl_cloud01.png");
    EXPECT_EQ(second->getSpriteFrame()->getName(), "gl_cloud02.png");
    EXPECT_EQ(first->getColor(), engine::Color3B(166, 166, 166));
    // The table stays in its order.
    EXPECT_EQ(first->getPosition(), engine::Vec2(193, 1718));
    EXPECT_EQ(second->getPosition(), engine::Vec2(285, 1510));

    // The table is shared and keeps its shuffled order: swapping the last place to the front moves cloud 0 there.
    engine::random::script({0, 5, 4, 3, 2, 1});
    tile->resetStatus();
    EXPECT_EQ(first->getPosition(), engine::Vec2(109, 1237));
    EXPECT_EQ(second->getPosition(), engine::Vec2(285, 1510));
}

TEST_F(Landscape, GroundTilesSpreadTheirPicturesOverDistinctSlotsOnTheirHeight) {
    // The draws are not scripted here, so the rules are checked over many rounds instead of one
    // exact layout.
    for (int round = 0; round < 20; ++round) {
        // Two sprites on five slots: the width of 1080 is cut into 5 + 1 parts of 180, and the
        // slots are the inner borders at 180 to 900.
        GLScrollView* flowers = GLScrollView::create(std::vector<std::string>{"gl_glass.png", "gl_flower.png"}, 2, 5, 300, 1080);
        ASSERT_EQ(flowers->getSpriteCount(), 2);
        EXPECT_EQ(flowers->getContentSize(), engine::Size(1080, 1920));
        const Places used = placesOf(flowers);
        ASSERT_EQ(used.size(), 2u);
        for (const auto& [x, y] : used) {
            EXPECT_FLOAT_EQ(y, 300);
            const float slot = x / 180;  // W/6
            EXPECT_NEAR(slot, std::round(slot), 1e-4f);
            // The slot number runs from 1 to 5; the small margins only absorb float error.
            EXPECT_GE(slot, 0.99f);
            EXPECT_LE(slot, 5.01f);
        }
        const std::string name = flowers->getSprite(0)->getSpriteFrame()->getName();
        EXPECT_TRUE(name == "gl_glass.png" || name == "gl_flower.png") << name;
        EXPECT_EQ(flowers->getSprite(0)->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
        EXPECT_FLOAT_EQ(flowers->getSprite(0)->getScale(), 1.0f);

        GLScrollView* mountain = GLScrollView::create("gl_mountain.png", 1, 2, 50, 2160);
        const float x = mountain->getSprite(0)->getPositionX();
        // Two slots on a width of 2160 lie at 2160 / 3 = 720 and at 1440.
        EXPECT_TRUE(x == 720 || x == 1440) << x;
    }
}

TEST_F(Landscape, GroundTilesOutsideTheirContractNeitherCrashNorOverrun) {
    std::string logged;
    auto previous = engine::setLogSink([&](std::string_view line) { logged += std::string(line) + "\n"; });
    // An empty picture list still yields a tile, only without sprites, and resetting it must cope
    // with having nothing to place.
    GLScrollView* empty = GLScrollView::create(std::vector<std::string>{}, 2, 5, 0, 1080);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getChildrenCount(), 0u);
    empty->resetStatus();
    EXPECT_NE(logged.find("Classes/scene/Global/GLCloudView function:init line:145"), std::string::npos);

    // Twelve sprites are more than both the three slots and the tile's limit, so the count is cut
    // to kMaxSprites, which is 10.
    GLScrollView* crowded = GLScrollView::create("gl_tree.png", 12, 3, 0, 1080);
    EXPECT_EQ(crowded->getSpriteCount(), GLScrollView::kMaxSprites);
    EXPECT_EQ(crowded->getChildrenCount(), 10u);
    engine::setLogSink(previous);
}

TEST_F(Landscape, LightStripsOfTheNaturalBandHeightStandWhereTheBottomOnesDo) {
    const std::vector<long> draws{3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9};
    engine::random::script(draws);
    GLBottom* bottom = GLBottom::create(123);
    // The script is set again so that the second tile starts from the same first draw; otherwise
    // it would go on where the first one stopped and the places would differ.
    engine::random::script(draws);
    JFBottom* band = JFBottom::create(JFBottom::kNaturalHeight);
    EXPECT_EQ(placesOf(bottom), placesOf(band));

    // Both tables carry their order over to the next tile, so the same draws keep them alike.
    engine::random::script(draws);
    GLBottom* again = GLBottom::create(0);
    engine::random::script(draws);
    // At half the natural height, each y is halved while x stays. Children are compared by index,
    // which works because both tiles add them in the same order.
    JFBottom* half = JFBottom::create(JFBottom::kNaturalHeight / 2);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(half->getChildren()[i]->getPositionY(), again->getChildren()[i]->getPositionY() / 2);
        EXPECT_FLOAT_EQ(half->getChildren()[i]->getPositionX(), again->getChildren()[i]->getPositionX());
    }
}

TEST_F(Landscape, LayersFollowTheirShareOfTheMoveAndReuseTheirTiles) {
    GLLandscapeView* view = GLLandscapeView::create(0, ScrollImage::DIRECTION_HORIZONTAL, true);
    scene()->addChild(view);
    view->addStarView();
    view->addCloudView();
    view->addGroundView(200);
    view->addBottomView(0);
    engine::ParallaxNode* parallax = view->getParallaxNode();
    ASSERT_EQ(view->getChildrenCount(), 1u);
    ASSERT_EQ(parallax->getChildrenCount(), 6u);  // no sun: create never asks for it
    stage.step(30);
    // Half a second has passed, so a velocity of 0 must mean no movement at all.
    EXPECT_FLOAT_EQ(parallax->getPositionX(), 0);  // velocity 0: still

    view->runWithVelocity(50);
    view->runWithVelocity(120);  // replaces the first move
    stage.step(120);
    const float moved = parallax->getPositionX();
    // 120 frames are two seconds, and 2 * 120 = 240 to the left. If the first move still ran as
    // well, it would be 340.
    EXPECT_NEAR(moved, -240, 0.5f);
    EXPECT_EQ(parallax->getNumberOfRunningActions(), 1u);
    // depth -> share of the move
    const std::vector<std::pair<int, float>> shares{{1, 0.2f}, {2, 0.2f}, {3, 0.4f}, {4, 0.6f}, {5, 0.8f}, {6, 1.0f}};
    // The strips are children of the moving node, so each must make up for the part of the move it
    // does not follow. At depth 3 the share is 0.4: the strip should stand at -96, so with the
    // parent at -240 its own x is 144.
    for (const auto& [depth, share] : shares) {
        int found = 0;
        for (engine::Node* strip : parallax->getChildren()) {
            if (strip->getLocalZOrder() != depth) continue;
            ++found;
            // Where the strip stands in the view: the parallax node's place plus the strip's own.
            EXPECT_NEAR(moved + strip->getPositionX(), moved * share, 0.01f) << "depth " << depth;
            EXPECT_EQ(strip->getChildrenCount(), 2u);
        }
        // Exactly one strip per depth; without this count, a missing layer would pass the loop
        // unnoticed.
        EXPECT_EQ(found, 1) << "depth " << depth;
    }
    // The mountain tiles are two windows wide, the others one.
    for (engine::Node* strip : parallax->getChildren()) {
        const float expected = strip->getLocalZOrder() == 3 ? 2160.0f : 1080.0f;
        EXPECT_FLOAT_EQ(static_cast<ScrollImage*>(strip)->getTileSize(), expected);
    }

    // Stopping actions on the view has to reach the parallax node, which is the one that moves.
    // The same goes for the MoveBy started on the view below.
    view->stopAllActions();
    const float frozen = parallax->getPositionX();
    stage.step(10);
    EXPECT_FLOAT_EQ(parallax->getPositionX(), frozen);
    view->runAction(engine::MoveBy::create(0.5f, engine::Vec2(-100, 0)));
    // The move takes 30 frames; 40 make sure that it has ended.
    stage.step(40);
    EXPECT_NEAR(parallax->getPositionX(), frozen - 100, 0.01f);
}

TEST_F(Landscape, AMovingLandscapeWrapsItsTilesWithoutMakingNewOnes) {
    GLLandscapeView* view = GLLandscapeView::create(2000, ScrollImage::DIRECTION_HORIZONTAL, false);
    scene()->addChild(view);
    view->addBottomView(0);
    view->addLightView(300);
    engine::Node* bottom = view->getParallaxNode()->getChildren()[0];
    // This is a copy of the child list, so the comparison after the run shows the same nodes in
    // the same order.
    const auto tiles = bottom->getChildren();
    stage.step(240);  // 8000 points: several wraps
    EXPECT_EQ(bottom->getChildren(), tiles);
    for (engine::Node* tile : bottom->getChildren()) {
        const float x = bottom->convertToWorldSpace(tile->getPosition()).x;
        // A tile may leave the window by its full width before it wraps, plus what one frame moves
        // it: 2000 / 60 is about 33, hence the margin of 40.
        EXPECT_GT(x, -1080 - 40);
        EXPECT_LT(x, 2160);
    }
}

TEST_F(Landscape, AVerticalLandscapeMovesDown) {
    GLLandscapeView* view = GLLandscapeView::create(60, ScrollImage::DIRECTION_VERTICAL, false);
    scene()->addChild(view);
    view->addStarView();
    stage.step(60);
    // One second at 60 points a second moves the node down by 60 and leaves x alone.
    EXPECT_NEAR(view->getParallaxNode()->getPositionY(), -60, 0.01f);
    EXPECT_FLOAT_EQ(view->getParallaxNode()->getPositionX(), 0);
    auto* strip = static_cast<ScrollImage*>(view->getParallaxNode()->getChildren()[0]);
    // For a vertical strip the tile size is the height of the window, not its width.
    EXPECT_FLOAT_EQ(strip->getTileSize(), 1920);
    EXPECT_EQ(strip->getDirection(), ScrollImage::DIRECTION_VERTICAL);
}

TEST_F(Landscape, TheSunStandsStillBelowTheTopWhenAskedForThroughInit) {
    // The view is made with new, so the test owns the reference and gives it back with release at
    // the end.
    auto* view = new GLLandscapeView();
    view->init(0, ScrollImage::DIRECTION_HORIZONTAL, true);
    engine::ParallaxNode* parallax = view->getParallaxNode();
    ASSERT_EQ(parallax->getChildrenCount(), 1u);
    engine::Node* sun = parallax->getChildren()[0];
    EXPECT_EQ(sun->getLocalZOrder(), 0);
    EXPECT_FLOAT_EQ(sun->getPositionX(), 0.4f * 1080);
    // The sun's upper edge is 300 below the top of the window; half its height is taken off
    // because the position is its centre.
    EXPECT_FLOAT_EQ(sun->getPositionY(), 1920 - sun->getContentSize().height / 2 - 300);
    // It follows none of the move: its place in the view stays.
    parallax->setPosition(-500, -20);
    EXPECT_EQ(parallax->convertToWorldSpace(sun->getPosition()),
              engine::Vec2(0.4f * 1080, 1920 - sun->getContentSize().height / 2 - 300));
    view->release();
}

}  // namespace
