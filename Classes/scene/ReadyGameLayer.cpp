// The ready screen.
#include "scene/ReadyGameLayer.h"

#include "DeviceLanguage.h"
#include "GameInfoManager.h"
#include "GlobalData.h"
#include "MusicManager.h"
#include "SceneManager.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "helper/PlatformUtil.h"
#include "scene/GameFont.h"
#include "scene/Ninja/NIRunner.h"
#include "scene/RZScaleButton.h"

namespace {

// The analytics code of a ready screen shown.
constexpr int kEventReadyShown = 201;
constexpr int kNinjaGameType = 10;
constexpr float kRankNodeBelowTop = 400.0f;
constexpr float kTitleBelowTop = 200.0f;
constexpr float kTitleFontSize = 80.0f;
constexpr float kTextFontSize = 60.0f;
constexpr float kTextMargin = 100.0f;
constexpr float kTextAboveMiddle = 100.0f;
const engine::Color3B kDarkGrey(65, 59, 71);
constexpr float kTypeInterval = 0.1f;
constexpr float kSoundInterval = 0.2f;
// The first byte of a multibyte character; every such character of these texts is three bytes long.
constexpr unsigned char kMultibyteLead = 0x80;
// Added to the byte already counted, this completes the three bytes of one character.
constexpr int kMultibyteTail = 2;
constexpr float kMenuFadeTime = 1.0f;
constexpr float kButtonOffset = 200.0f;
constexpr float kButtonsY = 500.0f;
constexpr float kDesignHeight = 1920.0f;

// For these types the star scores are times in milliseconds, for the others plain points.
bool isTimedGame(int type) { return type == 4 || type == 12; }

std::string fullTextOf(const GameInfo& info) {
    const bool chinese = isChineseLanguage();
    const int target = info.m_starScores[1];
    const std::string rule = chinese ? "【规则】" + info.m_rule + "！" : "【Rule】" + info.m_rule + "!";
    std::string goal;
    if (isTimedGame(info.m_type)) {
        // Whole seconds only: a target of 15000 reads as 15, and 15500 would too.
        const std::string seconds = std::to_string(target / 1000);
        goal = chinese ? "【目标】坚持 " + seconds + " 秒！" : "【Target】Get " + seconds + " seconds！";
    } else {
        const std::string points = std::to_string(target);
        goal = chinese ? "【目标】达到 " + points + " 分！" : "【Target】Get " + points + " points！";
    }
    return rule + "\n\n" + goal;
}

// The flag of a position typed in this run; positions outside the table have none.
bool* readyTypedFlag(int position) {
    // Taken by reference, so the returned pointer leads into the shared table and a flag set
    // through it outlives this layer.
    auto& flags = GlobalData::getInstance()->m_readyTyped;
    if (position < 0 || position >= static_cast<int>(flags.size())) return nullptr;
    return &flags[static_cast<std::size_t>(position)];
}

}  // namespace

bool ReadyGameLayer::init() {
    BaseLayer::init();
    PlatformUtil::getInstance()->event(kEventReadyShown);
    addGameBackground();

    const int position = GlobalData::getInstance()->m_curPosition;
    m_gameInfo = GameInfoManager::getInstance()->getGameInfo(position);
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();

    if (m_gameInfo.m_type == kNinjaGameType) {
        NIRunner::shuffleRanks();
        engine::Node* ranks = NIRunner::generateListRankNode();
        ranks->setPosition(win.width / 2, win.height - kRankNodeBelowTop);
        addChild(ranks);
    }

    if (engine::Label* title = engine::Label::createWithTTF("【" + m_gameInfo.m_name + "】", "Arial", kTitleFontSize)) {
        title->setColor(kDarkGrey);
        title->setPosition(win.width / 2, win.height - kTitleBelowTop);
        addChild(title);
    }

    m_fullText = fullTextOf(m_gameInfo);
    // Created with the full text so that its final height can be measured. The width is fixed,
    // 1080 - 200 = 880 on a screen 1080 wide, and the height of 0 lets it grow with the wrapped
    // lines.
    m_textLabel = engine::Label::createWithTTF(m_fullText, gameFontName(), kTextFontSize,
                                               engine::Size(win.width - 2 * kTextMargin, 0),
                                               engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    if (!m_textLabel) return false;
    // The finished block is centred above the middle; its top-left corner stays put while it grows.
    const float h = m_textLabel->getContentSize().height;
    // On a screen 1920 high with a text 400 high, the top edge lies at 960 + 100 + 200 = 1260 and
    // the centre of the block at 1060.
    m_textLabel->setPosition(kTextMargin, win.height / 2 + kTextAboveMiddle + h / 2);
    m_textLabel->setAnchorPoint(engine::Vec2(0, 1));
    addChild(m_textLabel);
    // Emptied only after the measurement above; the typing fills it again from the start.
    m_textLabel->setString("");
    m_textLabel->setColor(kDarkGrey);

    bool* typed = readyTypedFlag(position);
    if (typed && *typed) {
        // Keeps the count in step with the text shown, as if the typing had run to its end.
        m_typedCount = static_cast<int>(m_fullText.size());
        m_textLabel->setString(m_fullText);
        showMenu(false);
    } else {
        // Set now: leaving before the end still counts as typed for the rest of the run.
        if (typed) *typed = true;
        startUpdate();
    }
    return true;
}

void ReadyGameLayer::startUpdate() {
    // Each step shows one character, so about ten appear per second.
    schedule(&ReadyGameLayer::updateText, kTypeInterval);
    schedule(&ReadyGameLayer::updateSound, kSoundInterval);
}

void ReadyGameLayer::updateText(float /*dt*/) {
    const int length = static_cast<int>(m_fullText.size());
    // Between steps the count stands at the end of a whole character. From 0 it goes to 1; if byte
    // 0 opens a three-byte character it goes on to 3, and the next step looks at byte 3. An ASCII
    // letter adds just 1 and makes no sound. Characters of two or four bytes in a rule would break
    // this and cut the text inside a character.
    ++m_typedCount;
    // The bound is checked before the byte is read, since the count has just been raised and may
    // lie past the end.
    if (m_typedCount <= length &&
        static_cast<unsigned char>(m_fullText[static_cast<std::size_t>(m_typedCount - 1)]) >= kMultibyteLead) {
        m_typedCount += kMultibyteTail;
        MusicManager::getInstance()->playEffect(EFFECT_KEY_TYPE, false);
    }
    const bool done = m_typedCount >= length;
    if (done) {
        // Brings a count that ran past the end back to the exact length.
        m_typedCount = length;
        // Both timers stop here, so the menu is built once and the count stays at the end.
        unschedule(&ReadyGameLayer::updateText);
        unschedule(&ReadyGameLayer::updateSound);
        showMenu(true);
    }
    m_textLabel->setString(m_fullText.substr(0, static_cast<std::size_t>(m_typedCount)));
}

void ReadyGameLayer::updateSound(float /*dt*/) {}

void ReadyGameLayer::showMenu(bool fade) {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    // Built when the text is complete, so the buttons cannot be tapped during the typing.
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    addChild(menu);
    if (fade) {
        menu->setOpacity(0);
        menu->runAction(engine::FadeIn::create(kMenuFadeTime));
    }
    // Scales the height with the screen: 500 at 1920, and 625 on a screen 2400 high.
    const float y = kButtonsY * win.height / kDesignHeight;
    RZScaleButton* home = RZScaleButton::create("home_btn.png", [](engine::Ref*) {
        SceneManager::getInstance()->gotoScene(SCENE_MAIN, 0);
    });
    home->setPosition(win.width / 2 - kButtonOffset, y);
    menu->addChild(home);
    RZScaleButton* play = RZScaleButton::create("play2_btn.png", [](engine::Ref*) {
        // The position is read when the button is tapped, not when the menu is built.
        SceneManager::getInstance()->gotoScene(SCENE_GAME, GlobalData::getInstance()->m_curPosition);
    });
    play->setPosition(win.width / 2 + kButtonOffset, y);
    menu->addChild(play);
}
