// The ready screen's typewriter and layout, and the pause screen's switches, home and resume.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MusicManager.h"
#include "Notifications.h"
#include "ScreenFlowTestSupport.h"
#include "engine/Menu.h"
#include "engine/NotificationCenter.h"
#include "engine/Random.h"
#include "scene/CheckBox.h"
#include "scene/GameOverLayer.h"
#include "scene/Ninja/NIRunner.h"
#include "scene/PauseLayer.h"
#include "scene/ReadyGameLayer.h"

namespace {

constexpr const char* kKeySound = "keytype.mp3";

// The language is a constructor argument because the stage takes its options when it is built,
// before SetUp launches it.
class ReadyScreen : public kittest::ScreenFlowTest {
protected:
    explicit ReadyScreen(bool chinese = false) : ScreenFlowTest(chinese) {}

    // The position travels through GlobalData, not through the scene call, so it has to be set
    // first. One step brings the scene on stage; before that the search could not find the new
    // layer.
    ReadyGameLayer* openReady(int position) {
        GlobalData::getInstance()->m_curPosition = position;
        SceneManager::getInstance()->gotoScene(SCENE_READY, 0);
        stage.step(1);
        return stage.find<ReadyGameLayer>();
    }
    // Returns the first menu directly under the screen, or null when there is none. The tests use
    // null as the sign that the text is still being typed.
    engine::Menu* buttons(ReadyGameLayer* ready) const {
        for (engine::Node* child : ready->getChildren()) {
            if (auto* menu = dynamic_cast<engine::Menu*>(child)) return menu;
        }
        return nullptr;
    }
};

// The test framework builds fixtures without arguments, so the Chinese stage needs a class of its
// own.
class ChineseReadyScreen : public ReadyScreen {
protected:
    ChineseReadyScreen() : ReadyScreen(true) {}
};

TEST_F(ReadyScreen, TypesOneCharacterAStepWithTheKeySoundForMultibyteOnes) {
    ReadyGameLayer* ready = openReady(8);
    ASSERT_NE(ready, nullptr);
    const GameInfo& info = GameInfoManager::getInstance()->getGameInfo(8);
    // The English text mixes an ASCII mark after the rule with a full-width one after the target,
    // and the bracket signs are full-width too. These multibyte signs are what make the key sound
    // in English.
    const std::string full = "【Rule】" + info.m_rule + "!\n\n【Target】Get 6 points！";
    EXPECT_EQ(ready->getFullText(), full);
    EXPECT_TRUE(GlobalData::getInstance()->m_readyTyped[8]);  // set when typing starts
    EXPECT_EQ(ready->getTextLabel()->getString(), "");
    // No menu yet: the buttons come after the last character.
    EXPECT_EQ(buttons(ready), nullptr);

    // step -> what shows, and whether the key sound came with it
    const std::vector<std::pair<std::string, bool>> steps{
        {"【", true}, {"【R", false}, {"【Ru", false}, {"【Rul", false}, {"【Rule", false}, {"【Rule】", true}};
    for (const auto& [shown, sound] : steps) {
        // Taken anew for each step, so the difference shows whether this one character made a
        // sound.
        const std::size_t sounds = effectCount(kKeySound);
        // Called by hand instead of running the stage, which gives exactly one character a call
        // whatever the frame length.
        ready->updateText(0.1f);
        EXPECT_EQ(ready->getTextLabel()->getString(), shown);
        EXPECT_EQ(effectCount(kKeySound) - sounds, sound ? 1u : 0u) << shown;
    }
    // The count is in bytes, not characters: 3 for the opening sign, 4 for the letters and 3 for
    // the closing sign make 10.
    EXPECT_EQ(ready->getTypedCount(), 10);  // two three-byte signs and four letters
}

TEST_F(ReadyScreen, TheButtonsFadeInWhenTheLastCharacterIsOut) {
    ReadyGameLayer* ready = openReady(8);
    const std::string full = ready->getFullText();
    int characters = 0;
    // Counts UTF-8 characters by their first bytes: below 0x80 is ASCII, 0xC0 and up starts a
    // longer character, and the bytes between only continue one. A three-byte sign thus adds 1,
    // not 3.
    for (unsigned char byte : full) characters += (byte < 0x80 || byte >= 0xC0) ? 1 : 0;
    // One character every 0.1 s: all but the last are out, and no buttons yet.
    stage.runFor(0.1f * static_cast<float>(characters - 1) - 0.02f);
    EXPECT_LT(ready->getTypedCount(), static_cast<int>(full.size()));
    EXPECT_EQ(buttons(ready), nullptr);
    // Enough for the last 0.1 s tick, yet short enough to catch the menu early in its fade, with
    // an opacity under 40.
    stage.runFor(0.2f);
    EXPECT_EQ(ready->getTextLabel()->getString(), full);
    engine::Menu* menu = buttons(ready);
    ASSERT_NE(menu, nullptr);
    EXPECT_LT(menu->getOpacity(), 40);
    stage.runFor(1.1f);
    EXPECT_EQ(menu->getOpacity(), 255);
    // Both timers must be gone once the text is complete, or they would go on running behind the
    // finished screen.
    EXPECT_FALSE(ready->isScheduled(&ReadyGameLayer::updateText));
    EXPECT_FALSE(ready->isScheduled(&ReadyGameLayer::updateSound));

    // Play starts the game of the position, home goes to the main menu.
    stage.tap(540 + 200, 500);
    stage.step(1);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME);
    EXPECT_NE(stage.find<kittest::StandInGame>(), nullptr);

    // Position 8 has been typed already, so the buttons are there after a single step and the tap
    // needs no wait.
    ready = openReady(8);
    stage.tap(540 - 200, 500);
    stage.step(1);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_MAIN);
}

TEST_F(ReadyScreen, ASecondVisitInTheRunShowsEverythingAtOnce) {
    // This visit lasts one step and types next to nothing, but the flag is set when typing starts,
    // so even a visit cut short counts as the first.
    openReady(8);
    const std::size_t sounds = effectCount(kKeySound);
    ReadyGameLayer* again = openReady(8);
    EXPECT_EQ(again->getTextLabel()->getString(), again->getFullText());
    engine::Menu* menu = buttons(again);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getOpacity(), 255);
    stage.runFor(1.0f);
    EXPECT_EQ(effectCount(kKeySound), sounds);
    // The flag is kept per position: two visits to 8 leave 9 untyped.
    EXPECT_FALSE(GlobalData::getInstance()->m_readyTyped[9]);
}

TEST_F(ReadyScreen, TheTextBlockIsCentredAboveTheMiddleAndGrowsDownFromItsTopLeft) {
    ReadyGameLayer* ready = openReady(12);
    engine::Label* label = ready->getTextLabel();
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_EQ(label->getColor(), engine::Color3B(65, 59, 71));
    // With the left edge at 100 and a width of 880 the text ends at 980, which leaves 100 points
    // on either side.
    EXPECT_FLOAT_EQ(label->getDimensions().width, 1080 - 200);
    // The label starts empty, so the whole text is put in first to get the height the screen must
    // have planned for.
    label->setString(ready->getFullText());
    const float h = label->getContentSize().height;
    // The anchor is the top edge, so half the height is added to the block's centre at 1060. A
    // block 400 high would reach from 1260 down to 860, and typing fills it downwards without
    // moving the first line.
    EXPECT_NEAR(label->getPositionY(), 960 + 100 + h / 2, 0.5f);
    EXPECT_FLOAT_EQ(label->getPositionX(), 100);
    const std::string title = "【" + GameInfoManager::getInstance()->getGameInfo(12).m_name + "】";
    // Without this flag the loop would pass silently when no label carries the title.
    bool titled = false;
    for (engine::Node* child : ready->getChildren()) {
        auto* text = dynamic_cast<engine::Label*>(child);
        if (!text || text->getString() != title) continue;
        titled = true;
        EXPECT_EQ(text->getFontName(), "Arial");
        EXPECT_EQ(text->getPosition(), engine::Vec2(540, 1920 - 200));
    }
    EXPECT_TRUE(titled);
    const std::vector<std::string> sent = events();
    // One visit sends this code exactly once.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "201"), 1);
}

TEST_F(ReadyScreen, TimedGamesTargetWholeSeconds) {
    // Only the ending is compared, since the rule text before it differs from game to game.
    EXPECT_TRUE(openReady(9)->getFullText().ends_with("【Target】Get 20 seconds！"));
    EXPECT_TRUE(openReady(11)->getFullText().ends_with("【Target】Get 20 seconds！"));
}

TEST_F(ReadyScreen, TheNinjaGameShowsItsTwoWeakerLooks) {
    // Scripted before the screen opens, because opening it is what shuffles the looks.
    engine::random::script({4, 3, 2, 1});  // the shuffle keeps 1, 2, 3, 4, 5
    ReadyGameLayer* ready = openReady(21);
    EXPECT_EQ(NIRunner::s_vRanks, (std::vector<int>{1, 2, 3, 4, 5}));
    engine::Node* ranks = nullptr;
    for (engine::Node* child : ready->getChildren()) {
        // The node has no name to search by, so its place and its two children identify it.
        if (child->getPosition() == engine::Vec2(540, 1920 - 400) && child->getChildrenCount() == 2) ranks = child;
    }
    ASSERT_NE(ranks, nullptr);
    auto* first = static_cast<engine::Sprite*>(ranks->getChildren()[0]);
    auto* second = static_cast<engine::Sprite*>(ranks->getChildren()[1]);
    EXPECT_EQ(first->getPosition(), engine::Vec2(-125, 0));
    EXPECT_EQ(second->getPosition(), engine::Vec2(125, 0));
    // The pictures follow the first two entries of the shuffled list, here looks 1 and 2.
    EXPECT_EQ(first->getSpriteFrame()->getName(), "ni_1_1.png");
    EXPECT_EQ(second->getSpriteFrame()->getName(), "ni_2_1.png");

    ReadyGameLayer* other = openReady(20);
    // Another game must leave that place empty.
    for (engine::Node* child : other->getChildren()) EXPECT_NE(child->getPosition(), engine::Vec2(540, 1920 - 400));
}

TEST_F(ReadyScreen, RankShufflesAlwaysKeepLookThreeForRankThree) {
    for (int round = 0; round < 50; ++round) {
        NIRunner::shuffleRanks();
        ASSERT_EQ(NIRunner::s_vRanks.size(), 5u);
        // Index 2 holds rank three. The other four looks may trade places around it.
        EXPECT_EQ(NIRunner::s_vRanks[2], 3);
        // Sorting a copy proves that no look is lost or doubled while the shared list keeps its
        // order.
        std::vector<int> sorted = NIRunner::s_vRanks;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5}));
    }
    // A look above 3 is drawn in the colour one below it.
    NIRunner::s_vRanks = {5, 4, 3, 2, 1};
    // The node is built from the shared list as it stands, so the looks set just before decide the
    // pictures: 5 gives picture 4 and 4 gives picture 3.
    engine::Node* node = NIRunner::generateListRankNode();
    EXPECT_EQ(static_cast<engine::Sprite*>(node->getChildren()[0])->getSpriteFrame()->getName(), "ni_4_1.png");
    EXPECT_EQ(static_cast<engine::Sprite*>(node->getChildren()[1])->getSpriteFrame()->getName(), "ni_3_1.png");
}

TEST_F(ChineseReadyScreen, ChineseTextsSoundForEveryCharacterButSpacesAndDigits) {
    ReadyGameLayer* ready = openReady(8);
    const GameInfo& info = GameInfoManager::getInstance()->getGameInfo(8);
    EXPECT_EQ(ready->getFullText(), "【规则】" + info.m_rule + "！\n\n【目标】达到 6 分！");
    EXPECT_EQ(ready->getTextLabel()->getFontName(), "Arial");
    int multibyte = 0;
    // A byte from 0xE0 up starts a character of three or more bytes, so this counts the Chinese
    // characters and full-width signs once each. The spaces, digits and line breaks are single
    // bytes and stay out.
    for (unsigned char byte : ready->getFullText()) multibyte += byte >= 0xE0 ? 1 : 0;
    // The byte count is never below the character count, so at 0.1 s a character this is long
    // enough for the whole text.
    stage.runFor(0.1f * static_cast<float>(ready->getFullText().size()));
    EXPECT_EQ(ready->getTextLabel()->getString(), ready->getFullText());
    EXPECT_EQ(effectCount(kKeySound), static_cast<std::size_t>(multibyte));
    EXPECT_TRUE(openReady(9)->getFullText().ends_with("【目标】坚持 20 秒！"));
}

class PauseScreen : public kittest::ScreenFlowTest {
protected:
    // Starts the game at position 3 for each pause test. If the game is not found, the fatal check
    // here keeps the test body from running with a null pointer.
    void SetUp() override {
        ScreenFlowTest::SetUp();
        playGame(3);
        game = stage.find<kittest::StandInGame>();
        ASSERT_NE(game, nullptr);
    }
    // Pausing goes through a static call that needs no game pointer, and the layer can be found at
    // once, without a step.
    PauseLayer* pause() {
        GameLayerBase::pauseGame();
        return stage.find<PauseLayer>();
    }
    // Finds a switch by its x within its menu. The home and resume buttons stand at 140 left and
    // right too, so the cast to CheckBox is what tells them apart; null means no switch there.
    CheckBox* switchAt(PauseLayer* layer, float x) const {
        for (engine::Node* node : layer->getChildren()) {
            auto* menu = dynamic_cast<engine::Menu*>(node);
            if (!menu) continue;
            for (engine::Node* item : menu->getChildren()) {
                auto* box = dynamic_cast<CheckBox*>(item);
                if (box && box->getPositionX() == x) return box;
            }
        }
        return nullptr;
    }
    // Design points of the buttons: the menu sits at the window's middle.
    static constexpr float kButtonsY = 960 - 86;
    // The switches sit 280 below the buttons: 874 for the buttons, 594 for these.
    static constexpr float kSwitchesY = kButtonsY - 280;

    kittest::StandInGame* game = nullptr;
};

TEST_F(PauseScreen, PausingHaltsTheGameAndResumeBringsItBack) {
    int resumes = 0;
    int marker = 0;
    // The address of the local marker serves as the observer's key, by which it is removed at the
    // end.
    engine::NotificationCenter::getInstance()->addObserver(&marker, [&](engine::Ref*) { ++resumes; }, kEventResume);
    stage.step(5);
    const int before = game->frames;
    PauseLayer* layer = pause();
    ASSERT_NE(layer, nullptr);
    // The layer hangs from the scene, not from the game it halts.
    EXPECT_EQ(layer->getParent(), stage.scene());
    stage.step(10);
    EXPECT_EQ(game->frames, before);

    stage.back();  // the back key does nothing while paused
    stage.step(1);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_GAME);
    EXPECT_NE(stage.find<PauseLayer>(), nullptr);

    stage.tap(540 + 140, kButtonsY);  // resume
    stage.step(1);
    EXPECT_EQ(resumes, 1);
    EXPECT_EQ(stage.find<PauseLayer>(), nullptr);
    stage.step(10);
    // At least ten, not exactly ten, because the step that handled the resume tap may count as
    // well.
    EXPECT_GE(game->frames, before + 10);
    stage.back();  // the back key pauses again
    stage.step(1);
    EXPECT_NE(stage.find<PauseLayer>(), nullptr);
    // The centre outlives this test and the observer refers to local variables, so it has to be
    // removed before they go.
    engine::NotificationCenter::getInstance()->removeAllObservers(&marker);
}

TEST_F(PauseScreen, TheSwitchesShowAndChangeTheStoredMusicAndSound) {
    MusicManager* music = MusicManager::getInstance();
    ASSERT_FALSE(music->getMusicStatus());  // a fresh device: music off, sound on
    // Marks the end of the sound log, so that only calls made by pausing are searched for a tune.
    const std::size_t tunes = stage.audio().size();
    PauseLayer* layer = pause();
    CheckBox* musicSwitch = switchAt(layer, 140);
    CheckBox* soundSwitch = switchAt(layer, -140);
    ASSERT_NE(musicSwitch, nullptr);
    ASSERT_NE(soundSwitch, nullptr);
    EXPECT_FALSE(musicSwitch->getOpenStatus());
    EXPECT_TRUE(soundSwitch->getOpenStatus());
    for (std::size_t i = tunes; i < stage.audio().size(); ++i) EXPECT_NE(stage.audio()[i].op, "playMusic");

    stage.tap(540 + 140, kSwitchesY);  // music on: the game's tune starts
    stage.step(1);
    EXPECT_TRUE(music->getMusicStatus());
    EXPECT_EQ(UserData::getInstance()->getValue(USERDATA_MUSIC_ON), 1);
    EXPECT_EQ(stage.audio().back().op, "playMusic");
    stage.tap(540 - 140, kSwitchesY);  // sound off
    stage.step(1);
    EXPECT_FALSE(music->getEffectStatus());
    EXPECT_EQ(UserData::getInstance()->getValue(USERDATA_EFFECT_ON), 0);
}

TEST_F(PauseScreen, HomeLeavesTheGameWithoutAGameOver) {
    UserData::getInstance()->setMaxScore(3, 5);
    // 99 would beat the best of 5 if leaving stored a result, so the best still being 5 at the end
    // shows that nothing was stored.
    GlobalData::getInstance()->m_lastScore = 99;
    pause();
    stage.tap(540 - 140, kButtonsY);
    stage.step(1);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SCENE_MAIN);
    EXPECT_EQ(stage.find<GameOverLayer>(), nullptr);
    EXPECT_EQ(UserData::getInstance()->getMaxScore(3), 5);
}

TEST_F(PauseScreen, TitleAndNameStandBelowTheTop) {
    PauseLayer* layer = pause();
    std::vector<std::string> texts;
    for (engine::Node* child : layer->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) {
            texts.push_back(label->getString());
            if (label->getString() == "PAUSE") {
                EXPECT_EQ(label->getPosition(), engine::Vec2(540, 1920 - 556));
                EXPECT_FLOAT_EQ(label->getTTFFontSize(), 100);
            } else {
                EXPECT_EQ(label->getPosition(), engine::Vec2(540, 1920 - 672));
                EXPECT_EQ(label->getColor(), engine::Color3B(218, 218, 218));
            }
        }
    }
    // Also proves that the layer has just these two labels, so the other branch above judged the
    // game's name and nothing else.
    EXPECT_EQ(texts, (std::vector<std::string>{"PAUSE", GameInfoManager::getInstance()->getGameInfo(3).m_name}));
}

}  // namespace
