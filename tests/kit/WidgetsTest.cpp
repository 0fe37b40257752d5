// Score nodes, the rule guide and the buttons: texts, pops, sounds, counting, scales and switch logic.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitTestSupport.h"
#include "MusicManager.h"
#include "Notifications.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "scene/CheckBox.h"
#include "scene/GuideNode.h"
#include "scene/RZPressButton.h"
#include "scene/RZScaleButton.h"
#include "scene/SHScoreNode.h"
#include "scene/ScoreNode.h"

using kittest::effectPlays;
using kittest::showOnStage;

namespace {

// The plate variant is made only through subclasses.
class PlateScoreNode : public SHScoreNode {
public:
    ENGINE_CREATE_FUNC(PlateScoreNode)
};

// The widgets are put on a stage, driven by touches and steps, and judged by their labels, scales
// and recorded sounds. A step is 1/60 s, so an effect of 0.1 s takes six. The sound counters read
// the plays recorded by this test's own stage and start at 0, so the expected numbers are totals
// for one test.
class Widgets : public ::testing::Test {
protected:
    // Some tests switch the effects off; the switch lives in memory for the rest of the process.
    void SetUp() override { MusicManager::getInstance()->changeEffectState(true); }
    testkit::Stage stage;
    int scorePlays() const { return effectPlays(stage, "gl_score.mp3"); }
    int buttonPlays() const { return effectPlays(stage, "button.mp3"); }
};

}  // namespace

TEST_F(Widgets, ScoreNodeAddsSetsAndSoundsOnlyWithASoundId) {
    ScoreNode* score = ScoreNode::create();
    ASSERT_NE(score, nullptr);
    showOnStage(stage, {score});
    EXPECT_EQ(score->getLabel()->getString(), "0");
    EXPECT_FLOAT_EQ(score->getLabel()->getTTFFontSize(), 80);
    EXPECT_EQ(score->getLabel()->getColor(), engine::Color3B::BLACK);
    EXPECT_EQ(score->getLabel()->getLocalZOrder(), 1);

    score->addScore(3);
    score->addScore(-1);
    EXPECT_EQ(score->getLabel()->getString(), "2");
    // Without a sound id the points are added in silence.
    EXPECT_EQ(scorePlays(), 0);

    score->setSoundId(EFFECT_SCORE);
    score->addScore(3);
    score->addScore(-6);
    // 2 + 3 - 6 is -1: the score may go below zero, and taking points away sounds just like adding
    // them.
    EXPECT_EQ(score->getLabel()->getString(), "-1");
    EXPECT_EQ(scorePlays(), 2);
    score->setScore(7);
    EXPECT_EQ(score->getLabel()->getString(), "7");
    // Setting a score is silent even though a sound id is present.
    EXPECT_EQ(scorePlays(), 2);

    score->setColor(engine::Color3B(1, 2, 3));
    // The colour is passed on to the label, and the node itself stays white.
    EXPECT_EQ(score->getLabel()->getColor(), engine::Color3B(1, 2, 3));
    EXPECT_EQ(score->getColor(), engine::Color3B::WHITE);

    // No sound with the effects switched off.
    MusicManager::getInstance()->changeEffectState(false);
    score->addScore(1);
    EXPECT_EQ(scorePlays(), 2);
}

TEST_F(Widgets, ScorePopScalesTheLabelAndStartsFromWhereAnEarlierPopIs) {
    ScoreNode* score = ScoreNode::create();
    score->setSoundId(EFFECT_SCORE);
    showOnStage(stage, {score});
    engine::Label* label = score->getLabel();

    score->addScoreWithAction(1, false);
    // The flag turns off the pop alone; the sound still plays.
    EXPECT_EQ(label->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(scorePlays(), 1);

    score->addScoreWithAction(2, true);
    EXPECT_EQ(label->getString(), "3");
    EXPECT_EQ(scorePlays(), 2);
    stage.step(6);  // 0.1 s
    // The growth to 1.4 takes 0.1 s, so the sixth step is its peak.
    EXPECT_NEAR(label->getScale(), 1.4f, 1e-4);
    stage.step(3);
    const float midway = label->getScale();
    // By the ninth step the label is on its way back, at a scale that neither the start nor the
    // peak has.
    EXPECT_NEAR(midway, 1.1f, 1e-3);
    score->addScoreWithAction(1, true);
    stage.step(3);  // half of the new growth, from where the label was
    // Half way from 1.1 to 1.4 is 1.25. A pop that began again from 1 would be at 1.2 here, so the
    // check tells the two apart.
    EXPECT_NEAR(label->getScale(), midway + (1.4f - midway) / 2, 1e-3);
    stage.step(12);
    EXPECT_FLOAT_EQ(label->getScale(), 1.0f);
    EXPECT_EQ(label->getNumberOfRunningActions(), 0u);
}

TEST_F(Widgets, ScoreCountsOnATimerInSchedulerTime) {
    ScoreNode* score = ScoreNode::create();
    score->setSoundId(EFFECT_SCORE);
    showOnStage(stage, {score});
    // Adds 5 every 0.1 s, which is every six steps. The first points come after one interval, not
    // at once.
    score->startUpdate(5, 0.1f);
    std::vector<std::string> shown;
    for (int tick = 0; tick < 3; ++tick) {
        stage.step(6);
        shown.push_back(score->getLabel()->getString());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "10", "15"}));
    // A second start replaces the first timer: two ticks of 1 take 15 to 17. If the old timer kept
    // running too, the score would be 27.
    score->startUpdate(1, 0.1f);
    stage.step(12);
    EXPECT_EQ(score->getCurrentScore(), 17);
    score->stopUpdate();
    stage.step(30);
    EXPECT_EQ(score->getCurrentScore(), 17);
    // The node has a sound id, yet points counted by the timer make no sound.
    EXPECT_EQ(scorePlays(), 0);
    score->refreshScore();
    EXPECT_EQ(score->getLabel()->getString(), "0");
}

TEST_F(Widgets, PlateScoreNodePopsAndSoundsOnEveryPoint) {
    PlateScoreNode* score = PlateScoreNode::create();
    showOnStage(stage, {score});
    // The id is unset, but this variant sounds all the same, as the plays counted below show.
    EXPECT_EQ(score->getSoundId(), -1);
    EXPECT_EQ(score->getLabel()->getColor(), engine::Color3B::WHITE);
    EXPECT_TRUE(score->getLabel()->isSystemFont());
    EXPECT_FLOAT_EQ(score->getLabel()->getSystemFontSize(), 80);
    // The plate is the first child and has the lowest order, so it is drawn behind the label.
    auto* plate = dynamic_cast<engine::Sprite*>(score->getChildren().front());
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->getOpacity(), 50);
    EXPECT_EQ(plate->getLocalZOrder(), 0);

    score->addScore(1);
    EXPECT_EQ(score->getLabel()->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(scorePlays(), 1);
    score->setSoundId(EFFECT_JUMP);
    // The id set before does not change which sound is heard: the count of the score sound goes up
    // and the jump sound is never played. Turning the pop off does not silence it either.
    score->addScoreWithAction(1, false);
    EXPECT_EQ(scorePlays(), 2);
    EXPECT_EQ(effectPlays(stage, "gl_jump.mp3"), 0);
}

TEST_F(Widgets, GuideWrapsItsTextAndTakesPicturesAndNodes) {
    // The flag is static and outlives a test, so it is cleared first to make the check after the
    // notification mean something.
    GuideNode::s_showing = false;
    // No guide: the notification changes nothing.
    engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
    EXPECT_FALSE(GuideNode::s_showing);

    engine::Node* holder = engine::Node::create();
    GuideNode* guide = GuideNode::create();
    // Creating the guide raises the flag, before it has a parent or is on the stage.
    EXPECT_TRUE(GuideNode::s_showing);
    holder->addChild(guide);
    showOnStage(stage, {holder});
    // One long word without spaces, so it has to be broken inside the word to stay within the
    // width.
    const std::string rule(300, 'w');
    guide->addText(rule, engine::Vec2(540, 1200), 45, engine::Color3B(255, 0, 0));
    auto* text = dynamic_cast<engine::Label*>(guide->getChildren().back());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
    EXPECT_EQ(text->getVerticalAlignment(), engine::TextVAlignment::CENTER);
    EXPECT_LE(text->getContentSize().width, 980);
    EXPECT_GT(text->getContentSize().height, 45 * 2);  // more than one line
    EXPECT_EQ(text->getPosition(), engine::Vec2(540, 1200));

    engine::Sprite* picture = guide->addSprite("guide_5.png", engine::Vec2(10, 20));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getParent(), guide);
    EXPECT_EQ(picture->getPosition(), engine::Vec2(10, 20));
    engine::Node* extra = engine::Node::create();
    guide->addNode(extra, engine::Vec2(30, 40));
    EXPECT_EQ(extra->getParent(), guide);
    EXPECT_EQ(extra->getPosition(), engine::Vec2(30, 40));

    // The guide takes itself off its parent when this arrives. That can free it along with its
    // children, so from here on the test reads only the holder, the flag and the observer count.
    engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
    EXPECT_FALSE(GuideNode::s_showing);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    // An observer left behind would be called for a guide that is gone.
    EXPECT_EQ(engine::NotificationCenter::getInstance()->getObserverCount(kEventRemoveGuide), 0);
}

TEST_F(Widgets, ScaleButtonSwellsWhilePressedAndSoundsAfterItsCallback) {
    std::vector<std::string> order;
    RZScaleButton* button = RZScaleButton::create("play_btn.png", [&](engine::Ref* sender) {
        // Records how often the button sound had played when the callback ran, which is how the
        // test sees the order of the two.
        order.push_back("callback " + std::to_string(buttonPlays()));
        EXPECT_NE(sender, nullptr);
    });
    button->initScale(0.75f);
    button->setPosition(engine::Vec2(540, 960));
    engine::Menu* menu = engine::Menu::create(button);
    showOnStage(stage, {menu});
    EXPECT_FLOAT_EQ(button->getScale(), 0.75f);

    stage.touchDown(0, 540, 960);
    stage.step(6);
    // The button grows to 1.2 times its initial scale, 0.75 * 1.2 = 0.9, within six steps.
    EXPECT_NEAR(button->getScale(), 0.9f, 1e-5);
    stage.touchUp(0, 540, 960);
    // The count was still 0 inside the callback and is 1 right after the touch ends, so the sound
    // follows the callback.
    EXPECT_EQ(order, std::vector<std::string>{"callback 0"});
    EXPECT_EQ(buttonPlays(), 1);
    stage.step(6);
    EXPECT_NEAR(button->getScale(), 0.75f, 1e-5);

    // A release during the growth shrinks from wherever the scale is.
    stage.touchDown(0, 540, 960);
    stage.step(3);
    // Sliding off the button ends the press, so it shrinks before the finger is lifted, and the
    // later release outside makes no call.
    stage.touchMove(0, 100, 100);
    stage.step(6);
    EXPECT_NEAR(button->getScale(), 0.75f, 1e-5);
    stage.touchUp(0, 100, 100);
    EXPECT_EQ(order.size(), 1u);

    button->setInitScale(1.0f);
    // setInitScale only stores the new value, whereas initScale above also applied it to the
    // button.
    EXPECT_FLOAT_EQ(button->getScale(), 0.75f);
    EXPECT_FLOAT_EQ(button->getInitScale(), 1.0f);

    MusicManager::getInstance()->changeEffectState(false);
    // Switching the effects off mutes the sound and leaves the callback working.
    stage.tap(540, 960);
    EXPECT_EQ(order.size(), 2u);
    EXPECT_EQ(buttonPlays(), 1);
}

TEST_F(Widgets, ScaleButtonDisabledLookAndNumber) {
    // A button may be made without a callback.
    RZScaleButton* button = RZScaleButton::create("home2_btn.png", nullptr);
    engine::Node* disabled = button->getDisabledImage();
    ASSERT_NE(disabled, nullptr);
    EXPECT_EQ(disabled->getOpacity(), 50);
    // The dimmed picture exists from the start and stays hidden until the button is disabled, when
    // it takes the place of the normal one.
    EXPECT_FALSE(disabled->isVisible());
    button->setEnabled(false);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(button->getNormalImage()->isVisible());

    button->addNumber(12, 40);
    EXPECT_EQ(button->getNumber(), 12);
    // The number was added last, so it is the last child. It is centred on the button's content
    // size.
    auto* number = dynamic_cast<engine::Label*>(button->getChildren().back());
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getString(), "12");
    EXPECT_FLOAT_EQ(number->getTTFFontSize(), 40);
    EXPECT_EQ(number->getColor(), engine::Color3B(65, 59, 71));
    const engine::Size size = button->getContentSize();
    EXPECT_EQ(number->getPosition(), engine::Vec2(size.width / 2, size.height / 2));
}

TEST_F(Widgets, PressButtonReportsPressAndReleaseAndNothingElse) {
    std::vector<std::string> calls;
    RZPressButton* button =
        RZPressButton::create("right_btn.png", [&] { calls.push_back("down"); }, [&] { calls.push_back("up"); });
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getSelectedImage()->getOpacity(), 50);
    button->setPosition(engine::Vec2(300, 300));
    showOnStage(stage, {engine::Menu::create(button)});
    stage.touchDown(0, 300, 300);
    EXPECT_TRUE(button->getSelectedImage()->isVisible());
    stage.touchUp(0, 300, 300);
    stage.touchDown(0, 300, 300);
    // The second press is dragged off before it ends. It must still report exactly one release, or
    // whatever the press started would never be stopped.
    stage.touchMove(0, 800, 800);
    stage.touchUp(0, 800, 800);
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "up", "down", "up"}));
    // Unlike the scale button, this one makes no click sound.
    EXPECT_EQ(buttonPlays(), 0);
}

TEST_F(Widgets, CheckBoxSwitchLogic) {
    std::vector<std::string> calls;
    CheckBox* box = CheckBox::create(
        "musicon_btn.png", "musicoff_btn.png", "musicoff_btn.png", [&](engine::Ref*) { calls.push_back("on"); },
        [&](engine::Ref*) { calls.push_back("off"); });
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->getOpenStatus());
    EXPECT_TRUE(box->getCanUnSelect());
    EXPECT_FLOAT_EQ(box->getSpreadX(), 3);
    box->setPosition(engine::Vec2(500, 500));
    showOnStage(stage, {engine::Menu::create(box)});
    // Looks for the file name anywhere in the texture's path, since the path may have folders in
    // front. A box without a picture or texture counts as not showing the file.
    auto shows = [box](const char* file) {
        auto* sprite = dynamic_cast<engine::Sprite*>(box->getNormalImage());
        return sprite && sprite->getTexture() && sprite->getTexture()->getPath().find(file) != std::string::npos;
    };
    EXPECT_TRUE(shows("musicon_btn.png"));

    box->setStatus(true);  // already on: the callback runs again
    stage.tap(500, 500);
    EXPECT_FALSE(box->getOpenStatus());
    EXPECT_TRUE(shows("musicoff_btn.png"));
    stage.tap(500, 500);
    EXPECT_TRUE(shows("musicon_btn.png"));
    // The first entry comes from setStatus and the other two from the taps.
    EXPECT_EQ(calls, (std::vector<std::string>{"on", "off", "on"}));
    // The box neither swells nor clicks when tapped, unlike the scale button.
    EXPECT_FLOAT_EQ(box->getScale(), 1);
    EXPECT_EQ(buttonPlays(), 0);

    // A box that may not be turned off stays on; an off one still turns on.
    box->setCanUnSelect(false);
    stage.tap(500, 500);
    EXPECT_TRUE(box->getOpenStatus());
    // The refused tap runs no callback at all, so the count stays at three.
    EXPECT_EQ(calls.size(), 3u);
    // Flag and picture now disagree. The next tap goes by the flag, so it turns the box on and
    // runs the callback, even though turning off is still forbidden.
    box->setOpenStatus(false);  // silent: no callback, same picture
    EXPECT_TRUE(shows("musicon_btn.png"));
    EXPECT_EQ(calls.size(), 3u);
    stage.tap(500, 500);
    EXPECT_TRUE(box->getOpenStatus());
    EXPECT_EQ(calls.back(), "on");
    EXPECT_EQ(calls.size(), 4u);
}
