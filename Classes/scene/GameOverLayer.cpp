// The game-over screen.
#include "scene/GameOverLayer.h"

#include <algorithm>
#include <string>

#include "GameInfoManager.h"
#include "GlobalData.h"
#include "MusicManager.h"
#include "SceneManager.h"
#include "UserData.h"
#include "ZibbetManager.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "helper/GameController.h"
#include "helper/PlatformUtil.h"
#include "scene/GameFont.h"
#include "scene/RZScaleButton.h"
#include "scene/RemarkStar.h"
#include "scene/TimeText.h"

namespace {

// Shows the result of the game just played against its record, and saves and reports it on the
// way. Init picks the score or the time path by game type, and both fill the same four labels. The
// result and the game's position come from the shared run data, which must be set before this
// screen is created. The buttons and a delayed rating and ad check follow.
constexpr float kDesignHeight = 1920.0f;
constexpr float kTitleBelowTop = 160.0f;
constexpr float kAuthorY = 100.0f;
const engine::Color3B kAuthorColour(65, 59, 71);
constexpr uint8_t kAuthorOpacity = 180;
constexpr float kNameBelowTop = 304.0f;
constexpr float kNameFontSize = 50.0f;
const engine::Color3B kNameColour(120, 116, 133);
constexpr float kCaptionFontSize = 50.0f;
constexpr float kValueFontSize = 100.0f;
constexpr float kTimeValueFontSize = 90.0f;
const engine::Color3B kCaptionColour(183, 181, 184);
constexpr float kScoreTitleOffset = 200.0f;
constexpr float kScoreOffset = 80.0f;
constexpr float kBestTitleOffset = -50.0f;
constexpr float kBestOffset = -170.0f;
constexpr float kStarRankBelowTop = 450.0f;
constexpr float kButtonsY = 380.0f;
constexpr float kButtonGap = 300.0f;
constexpr float kMinAfterGameDelay = 0.01f;
constexpr float kMaxAfterGameDelay = 0.5f;
// The menu games' stars that unlock the hero of fifteen stars, and its analytics code.
constexpr int kStarHeroThreshold = 14;
constexpr int kStarHero = 3;
constexpr int kEventStarHero = 103;
constexpr const char* kCaptureFile = "capture.jpg";

bool isTimedGame(int type) { return type == 4 || type == 12; }

engine::Size windowSize() { return engine::Director::getInstance()->getVisibleSize(); }

// Returns null when the label cannot be made, and setText accepts that null, so a failed label
// costs its text and nothing else.
engine::Label* addLabel(engine::Node* layer, float fontSize, const engine::Vec2& position, const engine::Color3B& colour) {
    engine::Label* label = engine::Label::createWithTTF("", gameFontName(), fontSize);
    if (!label) return nullptr;
    label->setPosition(position);
    label->setColor(colour);
    layer->addChild(label, 0);
    return label;
}

void addPicture(engine::Node* layer, const char* name, const engine::Vec2& position) {
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(name);
    picture->setPosition(position);
    layer->addChild(picture, 0);
}

void setText(engine::Label* label, const std::string& text) {
    if (label) label->setString(text);
}

}  // namespace

// Holds the configured delay between 0.01 and 0.5 seconds: 2 becomes 0.5, while 0 or a negative
// value becomes 0.01.
float GameOverLayer::afterGameDelay() {
    float delay = GameController::getInstance()->getADShowDelay();
    if (delay >= kMaxAfterGameDelay) delay = kMaxAfterGameDelay;
    if (delay <= kMinAfterGameDelay) delay = kMinAfterGameDelay;
    return delay;
}

bool GameOverLayer::init() {
    BaseLayer::init();
    MusicManager::getInstance()->stopMusic();
    addGameBackground();

    const engine::Size win = windowSize();
    // Distances from the top shrink or grow with the window. At 1600 high the factor is about
    // 0.83, so the title sits about 133 below the top and not 160.
    const float heightScale = win.height / kDesignHeight;
    const engine::Vec2 centre(win.width / 2, win.height / 2);
    addPicture(this, "home_title.png", engine::Vec2(win.width / 2, win.height - heightScale * kTitleBelowTop));
    engine::Sprite* author = engine::Sprite::createWithSpriteFrameName("home_author.png");
    author->setPosition(win.width / 2, kAuthorY);
    author->setColor(kAuthorColour);
    author->setOpacity(kAuthorOpacity);
    addChild(author, 0);

    const GameInfo& info = GameInfoManager::getInstance()->getCurGameInfo();
    // The name is in "Arial" in every language.
    if (engine::Label* name = engine::Label::createWithTTF("【" + info.m_name + "】", "Arial", kNameFontSize)) {
        name->setPosition(win.width / 2, win.height - heightScale * kNameBelowTop);
        name->setColor(kNameColour);
        addChild(name, 0);
    }
    addPicture(this, "score_bg.png", centre);

    // The four labels start empty and are stacked around the window's centre; the branch below
    // gives them their texts.
    m_scoreTitleLabel = addLabel(this, kCaptionFontSize, centre + engine::Vec2(0, kScoreTitleOffset), kCaptionColour);
    m_scoreLabel = addLabel(this, kValueFontSize, centre + engine::Vec2(0, kScoreOffset), engine::Color3B::WHITE);
    m_bestTitleLabel = addLabel(this, kCaptionFontSize, centre + engine::Vec2(0, kBestTitleOffset), kCaptionColour);
    m_bestLabel = addLabel(this, kValueFontSize, centre + engine::Vec2(0, kBestOffset), engine::Color3B::WHITE);

    if (isTimedGame(info.m_type)) {
        showTime();
    } else {
        showScore();
    }

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    addChild(menu, 0);
    const float buttonsY = heightScale * kButtonsY;
    RZScaleButton* shareButton = RZScaleButton::create("share2_btn.png", [this](engine::Ref*) { share(); });
    RZScaleButton* homeButton = RZScaleButton::create("home_btn.png", [this](engine::Ref*) { home(); });
    RZScaleButton* againButton = RZScaleButton::create("again_btn.png", [this](engine::Ref*) { again(); });
    // In a window 1080 wide the buttons stand at 240, 540 and 840.
    const float xs[] = {win.width / 2 - kButtonGap, win.width / 2, win.width / 2 + kButtonGap};
    RZScaleButton* buttons[] = {shareButton, homeButton, againButton};
    for (std::size_t i = 0; i < 3; ++i) {
        buttons[i]->initScale(1.0f);
        buttons[i]->setPosition(xs[i], buttonsY);
        menu->addChild(buttons[i]);
    }

    scheduleOnce(&GameOverLayer::showad, afterGameDelay());

    // The stars of this game are stored by now, so the game that brings the total to fifteen unlocks here.
    ZibbetManager* heroes = ZibbetManager::getInstance();
    // More than 14 means 15 or above. The unlock test keeps the event from being sent again for a
    // hero already unlocked.
    if (UserData::getInstance()->getTotalStarNumber() > kStarHeroThreshold && !heroes->getUnLock(kStarHero)) {
        PlatformUtil::getInstance()->event(kEventStarHero);
        heroes->unLock(kStarHero);
    }
    return true;
}

// A null rank is accepted and leaves the place empty, so callers pass the result of create
// straight in.
void GameOverLayer::placeStarRank(engine::Node* rank) {
    if (!rank) return;
    const engine::Size win = windowSize();
    rank->setPosition(win.width / 2, win.height - kStarRankBelowTop);
    addChild(rank, 0);
}

// Compares the last score with the stored record. With a record of 30 and a score of 42, the stars
// get 30 and 42, then 42 is saved and shown on both lines. An equal score is no new record:
// nothing is saved and no sound plays.
void GameOverLayer::showScore() {
    GlobalData* run = GlobalData::getInstance();
    UserData* records = UserData::getInstance();
    const int position = run->m_curPosition;
    const int score = run->m_lastScore;
    int best = records->getMaxScore(position);
    // Comes before the update below, because the stars need the old record as well as the new one.
    placeStarRank(RemarkStar::create(best, std::max(score, best), position));
    if (score > best) {
        records->setMaxScore(position, score);
        best = score;
        MusicManager::getInstance()->playEffect(EFFECT_NEW_RECORD, false);
    }
    const int type = GameInfoManager::getInstance()->getGameInfo(position).m_type;
    // The score is reported whether or not it beats the record, under the game's type less one:
    // type 5 reports as 4.
    PlatformUtil::getInstance()->reportScoreForAllPlatform(type - 1, static_cast<long long>(score));
    setText(m_scoreTitleLabel, "SCORE");
    setText(m_scoreLabel, std::to_string(score));
    setText(m_bestTitleLabel, "BEST");
    setText(m_bestLabel, std::to_string(best));
}

// Follows the same order as showScore, with times kept as text and compared by isLongerTime: stars
// from the old record first, then the save, the report and the labels.
void GameOverLayer::showTime() {
    GlobalData* run = GlobalData::getInstance();
    UserData* records = UserData::getInstance();
    const int position = run->m_curPosition;
    const std::string time = run->m_lastTime;
    std::string best = records->getBestTime(position);
    // A longer time is the better result.
    const bool better = isLongerTime(time, best);
    placeStarRank(RemarkStar::create(best, better ? time : best, position));
    if (better) {
        records->setBestTime(position, time);
        best = time;
        MusicManager::getInstance()->playEffect(EFFECT_NEW_RECORD, false);
    }
    const int type = GameInfoManager::getInstance()->getGameInfo(position).m_type;
    PlatformUtil* platform = PlatformUtil::getInstance();
    // One hour is 3,600,000 milliseconds and is reported as 360,000. Shorter times are passed on
    // as the text itself.
    if (hasHoursField(time)) {
        // A result of an hour or more goes to the leaderboards by its value, in hundredths of a second.
        platform->reportScoreForAllPlatform(type - 1, static_cast<long long>(timeTextToMillis(time) / 10));
    } else {
        platform->reportScoreForAllPlatform(type - 1, time);
    }
    setText(m_scoreTitleLabel, "TIME");
    setText(m_scoreLabel, time);
    setText(m_bestTitleLabel, "BEST");
    setText(m_bestLabel, best);
    if (m_scoreLabel) m_scoreLabel->setSystemFontSize(kTimeValueFontSize);
    if (m_bestLabel) m_bestLabel->setSystemFontSize(kTimeValueFontSize);
}

// Runs once, after the delay set in init, so the result is on the screen before the check.
void GameOverLayer::showad(float /*dt*/) { PlatformUtil::getInstance()->checkRateAndAd(); }

void GameOverLayer::share() {
    const std::string& name = GameInfoManager::getInstance()->getCurGameInfo().m_name;
    // Both paths put the current result on this label, so one line serves scores and times alike.
    // Without the label the shared value is empty.
    const std::string value = m_scoreLabel ? m_scoreLabel->getString() : std::string();
    PlatformUtil* platform = PlatformUtil::getInstance();
    platform->captrue(platform->getResultShareText(name, value), kCaptureFile);
}

void GameOverLayer::home() { SceneManager::getInstance()->gotoScene(SCENE_MAIN, 0); }

void GameOverLayer::again() {
    // Passes on the position whose record was just shown, so the same game starts again.
    SceneManager::getInstance()->gotoScene(SCENE_GAME, GlobalData::getInstance()->m_curPosition);
}
