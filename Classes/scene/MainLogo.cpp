// The game tile.
#include "scene/MainLogo.h"

#include <string>

#include "AnimManager.h"
#include "DeviceLanguage.h"
#include "GameInfoManager.h"
#include "UserData.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "scene/GameFont.h"

namespace {

constexpr const char* kPlatePicture = "score_bg.png";
constexpr const char* kLetterLogoPicture = "main_logo_toplayer.png";
constexpr const char* kRedPointPicture = "redpoint.png";
constexpr uint8_t kPlateOpacity = 150;
// The plate is 0.3 of the window wide: 0.6 of half of it.
constexpr double kPlateShareOfHalfWindow = 0.6;
constexpr double kLogoShareOfPlate = 0.95;
constexpr int kLastGameType = 30;
constexpr int kFallbackGameType = 1;
constexpr int kLetterHero = 4;
constexpr float kNameFontSize = 40;
constexpr float kNameGap = 30;
constexpr float kRedPointGap = 30;
constexpr float kStarsRaise = 80;
constexpr float kStarsScale = 0.4f;
constexpr engine::Color3B kTextColour{65, 59, 71};

// The picture follows the game's type, not its place in the strip. A type of 12 gives
// main_logo_12.png, while 31 is past the last type and falls back to main_logo_1.png.
std::string logoPicture(int index) {
    if (index == MainLogo::kLetterIndex) return kLetterLogoPicture;
    int type = GameInfoManager::getInstance()->getGameInfo(index).m_type;
    if (type > kLastGameType) type = kFallbackGameType;
    return "main_logo_" + std::to_string(type) + ".png";
}

std::string tileName(int index) {
    // The letter is no game, so its name is settled here before the game information is asked for.
    if (index == MainLogo::kLetterIndex) return isChineseLanguage() ? "一封信" : "Zibbet";
    return GameInfoManager::getInstance()->getGameInfo(index).m_name;
}

// The letter keeps its own opened value; a game counts as new until its signed flag is set.
bool showsRedPoint(int index) {
    UserData* records = UserData::getInstance();
    if (index == MainLogo::kLetterIndex) return records->getValue(USERDATA_LETTER_OPENED) == 0;
    return !records->getGameSigned(index);
}

}  // namespace

MainLogo* MainLogo::create(int index) {
    auto* tile = new MainLogo();
    tile->autorelease();
    // The result is not passed on, so the caller gets a tile even if the plate picture is missing.
    // That tile has no children and its part pointers stay null.
    tile->initWithIndex(index);
    return tile;
}

bool MainLogo::initWithIndex(int index) {
    m_index = index;
    const double windowWidth = engine::Director::getInstance()->getVisibleSize().width;

    engine::Sprite* plate = engine::Sprite::create(kPlatePicture);
    if (!plate) {
        engine::log("MainLogo: no picture %s", kPlatePicture);
        return false;
    }
    plate->setOpacity(kPlateOpacity);
    const engine::Size plateSize = plate->getContentSize();
    // In a window 1080 wide the plate is to be 540 * 0.6 = 324 wide, so a picture of 400 gets the
    // scale 0.81.
    const double plateScale = windowWidth / 2 * kPlateShareOfHalfWindow / plateSize.width;
    plate->setScale(static_cast<float>(plateScale));
    addChild(plate);
    const float scale = static_cast<float>(plateScale);
    // A node does not take its size from its children. The menu tests taps against this size, so
    // it has to be the plate's drawn size.
    setContentSize(engine::Size(plateSize.width * scale, plateSize.height * scale));

    m_logo = engine::Sprite::create(logoPicture(index));
    if (m_logo) {
        const float logoWidth = m_logo->getContentSize().width;
        if (logoWidth > 0) {
            // The logo is fitted to the plate's drawn width, whatever its own size. With the plate
            // of 400 at 0.81, a logo of 500 gets 380 / 500 * 0.81 = 0.6156 and is drawn 307.8
            // wide, which is 0.95 of 324.
            m_logo->setScale(static_cast<float>(plateSize.width * kLogoShareOfPlate / logoWidth * plateScale));
        }
        addChild(m_logo);
        if (index == kLetterIndex) {
            engine::Sprite* hero = engine::Sprite::create();
            const engine::Size logoSize = m_logo->getContentSize();
            // The hero is a child of the logo, so its place is given in the logo's unscaled units,
            // and it shrinks along with the logo.
            hero->setPosition(engine::Vec2(logoSize.width / 2, logoSize.height / 2));
            m_logo->addChild(hero);
            if (engine::Action* dance = AnimManager::getInstance()->getRepeatForever(ANIM_SHOW, kLetterHero)) {
                hero->runAction(dance);
            }
        }
    }

    m_name = engine::Label::createWithTTF(tileName(index), gameFontName(), kNameFontSize);
    // Anchored at its top edge, the name keeps its gap to the plate whatever the height of the
    // text.
    m_name->setAnchorPoint(engine::Vec2(0.5f, 1));
    m_name->setColor(kTextColour);
    m_name->setPosition(engine::Vec2(0, -(plateSize.height / 2) * scale - kNameGap));
    addChild(m_name);

    if (showsRedPoint(index)) {
        m_redPoint = engine::Sprite::create(kRedPointPicture);
        if (m_redPoint) {
            const engine::Size nameSize = m_name->getContentSize();
            // The name hangs from its top edge, so its middle lies half its height lower. A name
            // 120 wide and 50 high at (0, -192) puts the point at (90, -217).
            m_redPoint->setPosition(m_name->getPosition() +
                                    engine::Vec2(nameSize.width / 2 + kRedPointGap, -nameSize.height / 2));
            m_redPoint->setScale(scale);
            addChild(m_redPoint);
        }
    }

    // The letter has no game result to rate, so its stars are simply lit.
    m_stars = index == kLetterIndex ? RemarkStar::createAllLit() : RemarkStar::create(index);
    if (m_stars) {
        m_stars->setPosition(engine::Vec2(0, (plateSize.height / 2) * scale + kStarsRaise));
        m_stars->setScale(kStarsScale);
        addChild(m_stars);
    }
    return true;
}

void MainLogo::setOpacity(uint8_t opacity) {
    engine::Node::setOpacity(opacity);
    // The logo is a separate child and gets the value by hand. The null check covers a tile whose
    // logo could not be loaded.
    if (m_logo) m_logo->setOpacity(opacity);
}
