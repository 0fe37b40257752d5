// Shared set-up of the stick hero tests: the game on a 1080 x 1920 window (W = 1080, H = 1920, pillar tops
// at 768) with its random draws scripted, and ways to grow a stick and to run a crossing to its end.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTest.h"
#include "GlobalData.h"
#include "SceneManager.h"
#include "Stage.h"
#include "engine/Random.h"
#include "scene/Global/GLLandscapeView.h"
#include "scene/ScoreNode.h"
#include "scene/StickHero/SHPowerNode.h"
#include "scene/StickHero/SHStickNode.h"
#include "scene/StickHero/StickHeroGameLayer.h"
#include "scene/StickHero/StickHeroSprite.h"

namespace sticktest {

using gametest::effects;

inline constexpr int kPosition = 26;
inline constexpr int kGameType = 1;
inline constexpr float kW = 1080;
inline constexpr float kH = 1920;
inline constexpr float kTop = 0.4f * kH;
inline constexpr float kFullStick = 2 * (kW - 247);

// The lrand48() value that gives that width (60 to 299) to a pillar.
inline long widthDraw(int width) { return width - 60; }
// The lrand48() value behind a uniform number of u.
inline long uniformDraw(double u) { return static_cast<long>(u * 2147483648.0); }

inline int countEffect(const testkit::Stage& stage, const std::string& file) {
    int n = 0;
    for (const auto& name : effects(stage)) n += name.find(file) != std::string::npos;
    return n;
}

class StickHeroGame : public ::testing::Test {
protected:
    testkit::Stage stage{testkit::Stage::Options{.width = 1080, .height = 1920}};

    void SetUp() override { stage.launch(); }

    // The game at `position` with the pillars' draws (width, heart, gap for each pillar after the first),
    // scripted as the layer is built, after the scene flow's own draws; on stage after one frame.
    void start(const std::vector<long>& pillarDraws, int position = kPosition) {
        // The landscape's stars and clouds draw first, as the layer builds them.
        std::vector<long> draws(landscapeDraws(), 0);
        draws.insert(draws.end(), pillarDraws.begin(), pillarDraws.end());
        gametest::openGame<StickHeroGameLayer>(stage, position, kGameType, draws);
    }

    // How many draws the game's landscape takes when it is built.
    static std::size_t landscapeDraws() {
        const std::size_t before = engine::random::drawCount();
        GLLandscapeView* view = GLLandscapeView::create(0, ScrollImage::DIRECTION_HORIZONTAL, false);
        view->addStarView();
        view->addCloudView();
        return engine::random::drawCount() - before;
    }

    StickHeroGameLayer* layer() const { return StickHeroGameLayer::shareStickHeroGameLayer(); }
    SHPowerNode* power() const { return layer()->getSHPowerNode(); }
    StickHeroSprite* hero() const { return layer()->getStickHeroSprite(); }
    int score() const { return layer()->getScoreNode()->getCurrentScore(); }
    std::size_t pillarCount() const { return layer()->getStickNodes()->getChildrenCount(); }
    SHStickNode* pillar(std::size_t i) const {
        return static_cast<SHStickNode*>(layer()->getStickNodes()->getChildren()[i]);
    }
    SHStickNode* current() const { return pillar(pillarCount() - 2); }
    SHStickNode* next() const { return pillar(pillarCount() - 1); }
    float far() const { return next()->getPositionX() - current()->getPositionX(); }
    float near() const { return far() - next()->getContentSize().width; }
    float heart() const { return next()->getTargetX() + far(); }

    // Holds a finger until the stick is at least `length` long, then lets go; the length dropped.
    float hold(float length, int id = 0) {
        stage.touchDown(id, kW / 2, kH / 2);
        for (int i = 0; i < 200 && power()->getStickLength() < length; ++i) stage.step(1);
        const float dropped = power()->getStickLength();
        stage.touchUp(id, kW / 2, kH / 2);
        return dropped;
    }
    // Lets the dropped stick fall, the walk and the scroll or the fall run out.
    void settle() { stage.runFor(1.5f); }
};

}  // namespace sticktest
