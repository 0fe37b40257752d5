// The hero selection dialog.
#include "scene/SelectHeroDialog.h"

#include <new>

#include "Notifications.h"
#include "ZibbetManager.h"
#include "engine/ActionInterval.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/NotificationCenter.h"
#include "helper/GameController.h"
#include "helper/PlatformUtil.h"

namespace {

constexpr int kRatingHero = 1;
constexpr int kSharingHero = 2;
constexpr int kStarHero = 3;
constexpr int kStarsForStarHero = 15;
constexpr int kEventRatingUnlocked = 101;
constexpr int kEventSharingUnlocked = 102;
constexpr const char* kSharePicture = "share_icon.png";

constexpr float kButtonY = 200;
constexpr float kFigureRaise = 100;
constexpr float kMiddleScale = 1.0f;
constexpr float kSideScale = 0.5f;
constexpr float kSlideSeconds = 0.2f;
// A swipe must travel more than this far sideways to page.
constexpr float kSwipeSlack = 10;

}  // namespace

SelectHeroDialog* SelectHeroDialog::create(int heroId) {
    auto* dialog = new (std::nothrow) SelectHeroDialog();
    if (!dialog) return nullptr;
    dialog->autorelease();
    if (!dialog->initWithHeroId(heroId)) return nullptr;
    return dialog;
}

SelectHeroDialog::SelectHeroDialog() {
    auto* notifications = engine::NotificationCenter::getInstance();
    notifications->addObserver(
        this, [this](engine::Ref* sender) { eventCommentSuccess(sender); }, kEventCommentSuccess);
    notifications->addObserver(
        this, [this](engine::Ref* sender) { eventShareSuccess(sender); }, kEventSharedSuccess);
}

SelectHeroDialog::~SelectHeroDialog() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

bool SelectHeroDialog::initWithHeroId(int heroId) {
    if (!GLStoreDialog::init()) return false;
    m_curHero = heroId;
    initData();

    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 centre(win.width / 2, win.height / 2);
    const engine::Vec2 half(kPanelWidth / 2, kPanelHeight / 2);
    // The figures at the sides stand half outside the panel: only the panel's part of them shows.
    engine::DrawNode* stencil = engine::DrawNode::create();
    const engine::Vec2 corners[4] = {
        {centre.x - half.x, centre.y - half.y},
        {centre.x + half.x, centre.y - half.y},
        {centre.x + half.x, centre.y + half.y},
        {centre.x - half.x, centre.y + half.y},
    };
    const engine::Color4F white(1, 1, 1, 1);
    stencil->drawPolygon(corners, 4, white, 0, white);
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->setInverted(false);
    clip->setPosition(engine::Vec2::ZERO);
    addChild(clip);

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(engine::Vec2::ZERO);
    m_panel->addChild(menu);
    const engine::Vec2 buttonPlace(kPanelWidth / 2, kButtonY);
    m_selectBtn = RZScaleButton::create("store_select.png", [this](engine::Ref*) {
        ZibbetManager::getInstance()->changeHeroID(m_curHero);
        removeFromParent();
    });
    m_likeBtn = RZScaleButton::create("store_like.png", [](engine::Ref*) {
        PlatformUtil::getInstance()->evaluate(true);
        GameController::getInstance()->addReadyComentCount();
    });
    m_shareBtn = RZScaleButton::create("store_share.png", [](engine::Ref*) {
        PlatformUtil* platform = PlatformUtil::getInstance();
        platform->catchShareImageFromResource(platform->getAppShareText(), kSharePicture);
        GameController::getInstance()->addReadyShareCount();
    });
    for (RZScaleButton* button : {m_selectBtn, m_likeBtn, m_shareBtn}) {
        button->setPosition(buttonPlace);
        menu->addChild(button);
    }

    m_starInfo = StarInfoNode::create();
    m_panel->addChild(m_starInfo);

    for (HeroLogo*& logo : m_logos) {
        logo = HeroLogo::create();
        if (!logo) return false;
        clip->addChild(logo);
    }
    adjustLogosPosition();
    adjustBtns();
    return true;
}

void SelectHeroDialog::initData() {
    m_touchAllowed = true;
    m_heroCount = ZibbetManager::getInstance()->getHeroNumber();
}

int SelectHeroDialog::wrapHero(int id) const {
    if (id < 0) return id + m_heroCount;
    if (id >= m_heroCount) return id - m_heroCount;
    return id;
}

void SelectHeroDialog::adjustLogosPosition() {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        HeroLogo* logo = m_logos[static_cast<std::size_t>(slot)];
        logo->setPosition(engine::Vec2(win.width / 2 - kPanelWidth + static_cast<float>(slot) * kPanelWidth / 2,
                                       win.height / 2 + kFigureRaise));
        logo->setScale(slot == kMiddleSlot ? kMiddleScale : kSideScale);
        logo->setOpacity(255);
        logo->changeHeroId(wrapHero(m_curHero + slot - kMiddleSlot));
    }
}

void SelectHeroDialog::adjustBtns() {
    const bool unlocked = ZibbetManager::getInstance()->getUnLock(m_curHero);
    m_selectBtn->setVisible(unlocked);
    m_likeBtn->setVisible(!unlocked && m_curHero == kRatingHero);
    m_shareBtn->setVisible(!unlocked && m_curHero == kSharingHero);
    const bool starHint = !unlocked && m_curHero == kStarHero;
    m_starInfo->setVisible(starHint);
    if (starHint) m_starInfo->changeStarNumber(kStarsForStarHero);
}

void SelectHeroDialog::moveLogos(bool next) {
    adjustLogosPosition();
    m_curHero = wrapHero(m_curHero + (next ? 1 : -1));
    const engine::Vec2 move(next ? -kPanelWidth / 2 : kPanelWidth / 2, 0);
    // The figure that arrives in the middle grows to full size.
    const int arriving = next ? kMiddleSlot + 1 : kMiddleSlot - 1;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const float scale = slot == arriving ? kMiddleScale : kSideScale;
        m_logos[static_cast<std::size_t>(slot)]->runAction(engine::Spawn::create(
            engine::ScaleTo::create(kSlideSeconds, scale), engine::MoveBy::create(kSlideSeconds, move)));
    }
    m_touchAllowed = false;
    scheduleOnce(&SelectHeroDialog::enableTouch, kSlideSeconds);
    adjustBtns();
}

void SelectHeroDialog::enableTouch(float) { m_touchAllowed = true; }

bool SelectHeroDialog::onTouchBegan(engine::Touch* touch, engine::Event*) {
    m_touchStart = touch->getLocation();
    m_touchStartCounts = m_touchAllowed;
    return true;
}

void SelectHeroDialog::onTouchMoved(engine::Touch*, engine::Event*) {}

void SelectHeroDialog::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!m_touchAllowed || !m_touchStartCounts) return;
    const float dx = touch->getLocation().x - m_touchStart.x;
    if (dx > kSwipeSlack) {
        moveLogos(false);
    } else if (dx < -kSwipeSlack) {
        moveLogos(true);
    }
}

void SelectHeroDialog::eventCommentSuccess(engine::Ref*) {
    ZibbetManager::getInstance()->unLock(kRatingHero);
    PlatformUtil::getInstance()->event(kEventRatingUnlocked);
    adjustBtns();
}

void SelectHeroDialog::eventShareSuccess(engine::Ref*) {
    ZibbetManager::getInstance()->unLock(kSharingHero);
    PlatformUtil::getInstance()->event(kEventSharingUnlocked);
    adjustBtns();
}
