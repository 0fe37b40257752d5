// The star rank and the level chain.
#include "scene/RemarkStar.h"

#include <cmath>
#include <numbers>

#include "DeviceLanguage.h"
#include "GameInfoManager.h"
#include "GlobalData.h"
#include "SceneManager.h"
#include "UserData.h"
#include "engine/ActionEase.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "scene/GLSimpleDialog.h"
#include "scene/TimeText.h"

namespace {

// Turns a game's old and new best into star ranks, stores the new rank and shows it as lit stars
// over unlit ones on an arc. The two ranks are compared: a rise lets the newest star drop in and,
// on the game-over scene, can open the next level and offer it in a dialog. Creating it from the
// game index alone passes the stored best as both values, so nothing rises and only the stars
// appear. A later refresh just switches the lit stars.
constexpr float kArcRadius = 500.0f;
constexpr float kFirstStarAngle = 3 * std::numbers::pi_v<float> / 4;
constexpr float kStarAngleStep = std::numbers::pi_v<float> / 8;
// The drop-in of the star just earned.
constexpr float kDropStartScale = 5.0f;
constexpr float kDropTime = 0.5f;
constexpr int kDropZOrder = 10;
// The best that the frontier game must reach, exactly, to move the frontier.
constexpr int kFrontierRank = 2;

// The best of these types is kept as a time text and converted to milliseconds; the others keep an
// integer score.
bool isTimedGame(int type) { return type == 4 || type == 12; }

}  // namespace

RemarkStar* RemarkStar::create(int oldValue, int newValue, int gameIndex) {
    auto* rank = new (std::nothrow) RemarkStar();
    if (!rank) return nullptr;
    rank->autorelease();
    rank->init(oldValue, newValue, gameIndex);
    return rank;
}

RemarkStar* RemarkStar::create(const std::string& oldTime, const std::string& newTime, int gameIndex) {
    return create(timeTextToMillis(oldTime), timeTextToMillis(newTime), gameIndex);
}

RemarkStar* RemarkStar::create(int gameIndex) {
    const int best = storedBest(gameIndex);
    return create(best, best, gameIndex);
}

int RemarkStar::storedBest(int gameIndex) {
    UserData* records = UserData::getInstance();
    if (isTimedGame(GameInfoManager::getInstance()->getGameInfo(gameIndex).m_type)) {
        return timeTextToMillis(records->getBestTime(gameIndex));
    }
    return records->getMaxScore(gameIndex);
}

int RemarkStar::getRank(int value) const {
    const auto& thresholds = GameInfoManager::getInstance()->getGameInfo(m_gameIndex).m_starScores;
    // Searches from the top, so the highest threshold reached wins; they must rise with the index.
    // With 10, 20 and 30, a value of 25 fails 30, passes 20 and gives rank 2. A value equal to a
    // threshold earns its star.
    for (int i = kStarCount; i >= 1; --i) {
        if (value >= thresholds[static_cast<std::size_t>(i - 1)]) return i;
    }
    return 0;
}

bool RemarkStar::init(int oldValue, int newValue, int gameIndex) {
    engine::log("curcore:%d bestscore:%d", oldValue, newValue);
    // Must be set before getRank, which looks up the thresholds through it.
    m_gameIndex = gameIndex;
    const int oldRank = getRank(oldValue);
    const int newRank = getRank(newValue);
    UserData::getInstance()->setStartNumber(gameIndex, newRank);

    if (oldRank < newRank && newRank == kFrontierRank &&
        SceneManager::getInstance()->getSceneType() == SCENE_GAME_OVER) {
        UserData* store = UserData::getInstance();
        const int frontier = store->getValue(USERDATA_LEVEL_FRONTIER);
        // The table ends at the last position: its game stores its stars and offers nothing.
        if (GlobalData::getInstance()->m_curPosition == frontier && frontier < kLastPosition) {
            // The level is opened before the player answers, so declining the offer does not lose
            // it.
            store->addValue(USERDATA_LEVEL_FRONTIER, 1);
            offerNextLevel();
        }
    }

    for (int i = 0; i < kStarCount; ++i) {
        const float angle = kFirstStarAngle - static_cast<float>(i) * kStarAngleStep;
        // The circle's centre lies 500 below the node, so its top is the node's origin. Index 0 at
        // 135 degrees lands at about (-354, -146), index 1 at 112.5 degrees at (-191, -38) and
        // index 2 at 90 degrees at (0, 0).
        const engine::Vec2 place =
            engine::Vec2(0, -kArcRadius) + engine::Vec2(std::cos(angle), std::sin(angle)) * kArcRadius;
        engine::Sprite* unlit = engine::Sprite::createWithSpriteFrameName("go_nostar.png");
        unlit->setPosition(place);
        addChild(unlit);
        engine::Sprite* lit = engine::Sprite::createWithSpriteFrameName("go_star.png");
        lit->setPosition(place);
        addChild(lit);
        // Both pictures share the place, so hiding the lit one reveals the unlit one.
        lit->setVisible(i < newRank);
        m_stars[static_cast<std::size_t>(i)] = lit;
    }

    if (oldRank < newRank) {
        // The index is valid because a rank above the old one is at least 1.
        engine::Sprite* earned = m_stars[static_cast<std::size_t>(newRank - 1)];
        earned->setScale(kDropStartScale);
        earned->runAction(engine::EaseBounceOut::create(engine::ScaleTo::create(kDropTime, 1.0f)));
        // Raised above its neighbours, which it would otherwise pass behind while it is still
        // large.
        earned->setLocalZOrder(kDropZOrder);
    }
    return true;
}

void RemarkStar::offerNextLevel() {
    const std::string text =
        isChineseLanguage() ? "闯关成功！！是否挑战下一关？" : "Pass!!!Do you want to challenge next level?";
    auto yes = [] {
        GlobalData* run = GlobalData::getInstance();
        run->m_curPosition += 1;
        // Stored before the scene changes, so the saved position matches the one the ready screen
        // reads.
        UserData::getInstance()->setValue(USERDATA_LAST_POSITION, run->m_curPosition);
        SceneManager::getInstance()->gotoScene(SCENE_READY, 0);
    };
    GLSimpleDialog::show(text, yes, [] {}, "gl_sure.png", "");
}

void RemarkStar::refreshWithGameIndex(int gameIndex) {
    m_gameIndex = gameIndex;
    const int rank = getRank(storedBest(gameIndex));
    for (int i = 0; i < kStarCount; ++i) {
        // Only visibility changes here: no rank is stored, no star drops in and no level is
        // offered.
        if (m_stars[static_cast<std::size_t>(i)]) m_stars[static_cast<std::size_t>(i)]->setVisible(i < rank);
    }
}
