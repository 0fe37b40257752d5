// The main menu.
#include "scene/MainLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "GlobalData.h"
#include "MusicManager.h"
#include "SceneManager.h"
#include "UserData.h"
#include "ZibbetManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "helper/GameController.h"
#include "helper/KTPlayUitl.h"
#include "helper/PlatformUtil.h"
#include "scene/KTPlayItem.h"
#include "scene/RZScaleButton.h"
#include "scene/SelectHeroDialog.h"
#include "scene/SettingLayer.h"

namespace {

constexpr int kMenuGameCount = 8;
constexpr const char* kBackgroundPicture = "home_bg.jpg";
constexpr const char* kTitlePicture = "home_title.png";
constexpr const char* kAuthorPicture = "home_author.png";
constexpr float kDesignHeight = 1920;
constexpr float kTitleBelowTop = 200;
constexpr float kAuthorY = 100;
constexpr double kTileRaise = 80;
// The tile in the middle of the window is shown 1.75 times as large, those at the edges at their size.
constexpr double kCentreEnlargement = 0.75;
// A touch that moves at most this far sideways is a tap.
constexpr float kTapSlack = 30;
// Units of strip travel per second of a snap.
constexpr float kSnapSpeed = 2500;

// The button row.
constexpr float kButtonY = 320;
constexpr float kSpacingAfterGate = 250;
constexpr float kSpacingBeforeGate = 350;
constexpr float kButtonScaleAfterGate = 0.8f;
constexpr float kButtonScaleBeforeGate = 1.0f;
constexpr int kMoreGamesNumberFontSize = 100;
constexpr int kLeaderboard = 0;

// The sibling apps the more-games button opens, by the number it shows.
std::string siblingApp(int number) {
    switch (number) {
        case 1: return "com.tarvolo.zibbet";
        case 2: return "com.tarvolo.zibbet2";
        case 3: return "com.tarvolo.zibbet3";
        default: return {};
    }
}

// Dialogs become children of the running scene rather than of the menu layer. A missing scene or a
// dialog that could not be made is skipped.
void addToRunningScene(engine::Node* dialog) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene && dialog) scene->addChild(dialog);
}

}  // namespace

MainLayer::~MainLayer() {
    // This body runs before the base class releases the children, so the scroll view is still
    // alive here. Without the reset it could call back into a menu that is already destroyed.
    if (m_scrollView) m_scrollView->setDelegate(nullptr);
}

bool MainLayer::init() {
    if (!BaseLayer::init()) return false;
    addBackground(kBackgroundPicture);

    UserData* records = UserData::getInstance();
    bool allOpened = true;
    // The loop ends at the first game that was never opened; one such game is enough to keep the
    // letter's tile out of the strip.
    for (int position = 0; position < kMenuGameCount && allOpened; ++position) {
        allOpened = records->getGameSigned(position);
    }
    // The ninth tile needs eight opened games and an unopened letter. Once the letter's value is
    // no longer 0, the strip is back to eight tiles. The count must be fixed before
    // initScrollContent, which sizes and fills the strip from it.
    m_logoCount = allOpened && records->getValue(USERDATA_LETTER_OPENED) == 0 ? kMaxTileCount : kMenuGameCount;

    initData();

    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    if (engine::Sprite* title = engine::Sprite::create(kTitlePicture)) {
        title->setPosition(engine::Vec2(win.width / 2, win.height - win.height / kDesignHeight * kTitleBelowTop));
        addChild(title);
    }

    initScrollContent();
    addAuthorInfo();
    initMenu();
    playMusic(0);
    return true;
}

void MainLayer::initData() {
    m_firstPage = UserData::getInstance()->getValue(USERDATA_LAST_POSITION);
    // Touches are refused until onEnter sets this flag.
    m_entered = false;
    m_touchAllowed = true;
}

void MainLayer::initScrollContent() {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    const float page = win.width / 2;
    // The strip has one half-window per tile and two more for the margins. With a window 1080 wide
    // and eight tiles it is 540 * 10 = 5400 wide.
    const engine::Size content(page * static_cast<float>(m_logoCount + 2), win.height);

    engine::Layer* container = engine::Layer::create();
    container->setContentSize(content);
    m_scrollView = engine::ScrollView::create(engine::Size(1.5f * win.width, win.height), container);
    // The view is one and a half windows wide and starts a quarter window left of the screen, so
    // it reaches equally far past both edges: from -270 to 1350 in a window 1080 wide.
    m_scrollView->setPosition(engine::Vec2(-page / 2, 0));
    m_scrollView->setDelegate(this);
    m_scrollView->setContentSize(content);
    m_scrollView->setBounceable(true);
    // The scroll view's own dragging is off; the strip moves through the offsets that this layer
    // sets from its touch handlers.
    m_scrollView->setTouchEnabled(false);
    m_scrollView->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    addChild(m_scrollView);

    // The array must be filled before sizes are adjusted, as adjustLogoSize uses the first
    // m_logoCount entries without a null check.
    for (int i = 0; i < m_logoCount; ++i) {
        MainLogo* tile = MainLogo::create(i);
        // With this spacing, tile i is centred at the offset -i * page. For a page of 540, tile 2
        // stands at 1890 in the strip; the offset -1080 and the view's shift of -270 bring it to
        // 540, the middle of a 1080 window.
        const double x = static_cast<double>(page) * (i + 1.5);
        const double y = static_cast<double>(win.height) / 2 + kTileRaise;
        tile->setPosition(engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
        container->addChild(tile);
        m_logos[static_cast<std::size_t>(i)] = tile;
    }

    // A position from the level chain (8 and on) opens on the last tile; a damaged store on the first.
    const int firstTile = std::clamp(m_firstPage, 0, m_logoCount - 1);
    m_scrollView->setContentOffset(engine::Vec2(-static_cast<float>(firstTile) * page, 0), false);
    adjustLogoSize();
}

void MainLayer::addAuthorInfo() {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    if (engine::Sprite* author = engine::Sprite::create(kAuthorPicture)) {
        author->setPosition(engine::Vec2(win.width / 2, kAuthorY));
        addChild(author);
    }
}

void MainLayer::initMenu() {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    const float middle = win.width / 2;
    const bool passed = GameController::getInstance()->isPassCheckTime();
    // With a window 1080 wide, the passed check puts four buttons at 165, 415, 665 and 915.
    // Otherwise heroes and settings remain visible, at 365 and 715, so both rows are centred on
    // 540.
    const float s = passed ? kSpacingAfterGate : kSpacingBeforeGate;
    const float scale = passed ? kButtonScaleAfterGate : kButtonScaleBeforeGate;

    RZScaleButton* moreGames = RZScaleButton::create("empty_btn.png", [](engine::Ref* sender) {
        // The number is read from the tapped button itself, so the app that opens matches the
        // number on display.
        const std::string app = siblingApp(static_cast<RZScaleButton*>(sender)->getNumber());
        PlatformUtil::getInstance()->openApp(app, app);
    });
    moreGames->setPosition(engine::Vec2(middle - 1.5f * s, kButtonY));
    moreGames->setVisible(passed);
    // The remainder of 2 plus 1 gives 1 or 2, drawn anew each time the menu is built.
    moreGames->addNumber(static_cast<int>(engine::random::lrand48() % 2 + 1), kMoreGamesNumberFontSize);

    const float communityX = passed ? middle - 0.5f * s : middle - s;
    KTPlayItem* community =
        KTPlayItem::create("social_btn.png", [](engine::Ref*) { KTPlayUitl::getInstance()->show(); });
    community->setPosition(engine::Vec2(communityX, kButtonY));
    community->setVisible(passed);

    // A leaderboard button kept in the row but never shown.
    RZScaleButton* leaderboard = RZScaleButton::create(
        "rank2_btn.png", [](engine::Ref*) { PlatformUtil::getInstance()->showLeaderBoard(kLeaderboard); });
    leaderboard->setPosition(engine::Vec2(communityX, kButtonY));
    leaderboard->setVisible(false);

    RZScaleButton* heroes = RZScaleButton::create("role_btn.png", [](engine::Ref*) {
        addToRunningScene(SelectHeroDialog::create(ZibbetManager::getInstance()->getCurHeroId()));
    });
    heroes->setPosition(engine::Vec2(passed ? middle + 0.5f * s : middle - 0.5f * s, kButtonY));

    RZScaleButton* settings =
        RZScaleButton::create("settings_btn.png", [](engine::Ref*) { addToRunningScene(SettingLayer::create()); });
    settings->setPosition(engine::Vec2(passed ? middle + 1.5f * s : middle + 0.5f * s, kButtonY));

    engine::Menu* menu = engine::Menu::create();
    // With the menu at the origin, the button positions above count from the layer's corner.
    menu->setPosition(engine::Vec2::ZERO);
    // The cast gives the list a single element type, which the range loop needs.
    for (RZScaleButton* button : {moreGames, static_cast<RZScaleButton*>(community), leaderboard, heroes, settings}) {
        button->initScale(scale);
        menu->addChild(button);
    }
    addChild(menu);
}

void MainLayer::playMusic(float) { MusicManager::getInstance()->playBackgroundMusic(MUSIC_MENU, true); }

MainLogo* MainLayer::getLogo(int index) const {
    // The bound is the current count, not the array's size, so index 8 gives null while the strip
    // has eight tiles.
    if (index < 0 || index >= m_logoCount) return nullptr;
    return m_logos[static_cast<std::size_t>(index)];
}

void MainLayer::adjustLogoSize() {
    const double width = engine::Director::getInstance()->getVisibleSize().width;
    const double half = width / 2;
    for (int i = 0; i < m_logoCount; ++i) {
        MainLogo* tile = m_logos[static_cast<std::size_t>(i)];
        // The world position includes the strip's offset, so the same tile gets another size as
        // the strip moves.
        const double x = tile->getParent()->convertToWorldSpace(tile->getPosition()).x;
        double scale = 1.0;
        // The size falls off linearly from the middle and meets 1 at the edges without a jump. In
        // a window 1080 wide, x = 540 gives 1.75, x = 270 gives 1.375 and x = 0 or beyond stays at
        // 1.
        if (x > 0 && x < width) scale = 1 + kCentreEnlargement * (1 - std::abs(x - half) / half);
        tile->setScale(static_cast<float>(scale));
    }
}

// Resizing on each scroll callback makes tiles grow and shrink smoothly during a snap.
void MainLayer::scrollViewDidScroll(engine::ScrollView*) { adjustLogoSize(); }

void MainLayer::scrollViewDidZoom(engine::ScrollView*) {}

void MainLayer::onEnter() {
    BaseLayer::onEnter();
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    // Scene graph priority offers a touch to nodes drawn above this layer first, so the buttons
    // get theirs before the strip does.
    m_eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    m_entered = true;
}

void MainLayer::onExit() { BaseLayer::onExit(); }

bool MainLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!m_touchAllowed || !m_entered) return false;
    // The start point serves twice: for the sideways distance at the end of the touch and for
    // finding the tapped tile.
    m_touchStart = touch->getLocation();
    return true;
}

void MainLayer::onTouchMoved(engine::Touch*, engine::Event*) {}

void MainLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const float dx = touch->getLocation().x - m_touchStart.x;
    // Both limits count as a tap, so 30 units start a game and 31 move the strip. Vertical
    // movement plays no part.
    if (dx >= -kTapSlack && dx <= kTapSlack) {
        gotogame();
    } else {
        adjustScrollView(dx);
    }
}

void MainLayer::adjustScrollView(float dx) {
    // A snap still under way must be stopped before the offset is read; otherwise the old movement
    // would go on against the new one.
    m_scrollView->unscheduleAllCallbacks();
    engine::Node* container = m_scrollView->getContainer();
    container->stopAllActions();

    const float page = engine::Director::getInstance()->getVisibleSize().width / 2;
    const engine::Vec2 start = m_scrollView->getContentOffset();
    engine::Vec2 target = start;
    // How far the strip stands past a whole page, with the sign of the offset. Taken in floating point: an
    // integer remainder would leave a snap that was cut short a fraction of a unit off its tile for good.
    const float rest = std::fmod(start.x, page);
    target.x += dx > 0 ? page : -page;
    // The rest decides which tile is nearest, and the correction lands the target on a whole page
    // beside it. With a page of 540 and a swipe to the left, -700 has the rest -160 and goes to
    // -1240 + 160 = -1080. From -1000 the rest is -460, and it goes to -1540 - 80 = -1620.
    if (rest > -page / 2) {
        target.x += std::abs(rest);
    } else {
        target.x -= page - std::abs(rest);
    }
    // This offset centres the last tile: -3780 for eight tiles and a page of 540. A swipe past
    // either end is held at the end tile.
    const float lastOffset = static_cast<float>(1 - m_logoCount) * page;
    target.x = std::clamp(target.x, lastOffset, 0.0f);

    // The speed is constant, so the time follows the distance: a full page of 540 takes 0.216
    // seconds.
    const float duration = start.distance(target) / kSnapSpeed;
    m_scrollView->setContentOffsetInDuration(target, duration);
    scheduleOnce(&MainLayer::enableTouch, duration);
}

void MainLayer::gotogame() {
    for (int i = 0; i < m_logoCount; ++i) {
        MainLogo* tile = m_logos[static_cast<std::size_t>(i)];
        const engine::Size size = tile->getContentSize();
        const engine::Vec2 centre = tile->getParent()->convertToWorldSpace(tile->getPosition());
        // Tile positions are centres, so half the size is taken off for the corner. The content
        // size leaves out the enlargement from adjustLogoSize, so the area is the same for a tile
        // in the middle and one at the edge.
        const engine::Rect area(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
        // The test uses the point where the touch began, not where it ended. A tap beside the
        // tiles matches none and does nothing.
        if (!area.containsPoint(m_touchStart)) continue;

        MusicManager::getInstance()->playEffect(EFFECT_BUTTON2, false);
        // The letter leaves before the position is stored, so the next menu still opens on the
        // game played last.
        if (tile->getIndex() == MainLogo::kLetterIndex) {
            SceneManager::getInstance()->gotoScene(SCENE_TO_PLAYER, 0);
            return;
        }
        const int position = tile->getIndex();
        GlobalData::getInstance()->m_curPosition = position;
        engine::log(":m_curGameIndex:%d", position);
        // initData reads this value when the menu is next built, which brings the strip back to
        // this tile. Both records are written before the scene change is requested.
        UserData::getInstance()->setValue(USERDATA_LAST_POSITION, position);
        SceneManager::getInstance()->gotoScene(SCENE_GAME, position);
        return;
    }
}

void MainLayer::enableTouch(float) { m_touchAllowed = true; }
