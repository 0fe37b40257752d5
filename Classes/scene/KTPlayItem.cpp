// The community button.
#include "scene/KTPlayItem.h"

#include "Notifications.h"
#include "UserData.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"

namespace {

constexpr const char* kBadgePicture = "redpoint.png";

// The observer identity of the process-wide flag keeper.
constexpr int kNewsFlagKeeper = 0;

void storeNewsFlag() { UserData::getInstance()->setValue(USERDATA_KTPLAY_NEWS, 1); }

}  // namespace

void KTPlayItem::keepNewsFlag() {
    // Added again by every item: the same observer counts once, and the keeper is back after the test
    // stage clears the observers.
    engine::NotificationCenter::getInstance()->addObserver(
        &kNewsFlagKeeper, [](engine::Ref*) { storeNewsFlag(); }, kEventKTPlayNews);
}

KTPlayItem* KTPlayItem::create(const std::string& imageFile, const engine::ccMenuCallback& callback) {
    auto* item = new KTPlayItem();
    item->autorelease();
    item->init(imageFile, callback);
    // Must follow init, because the badge is placed by the button's content size.
    item->ktinit();
    return item;
}

KTPlayItem::KTPlayItem() {
    // The news comes on the main thread (the community wrapper queues it there).
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* sender) { eventKTplayNews(sender); }, kEventKTPlayNews);
}

KTPlayItem::~KTPlayItem() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

void KTPlayItem::ktinit() {
    if (UserData::getInstance()->getValue(USERDATA_KTPLAY_NEWS) != 0) signNews();
}

void KTPlayItem::signNews() {
    // The tag lookup keeps it to one badge however often news arrives.
    if (getChildByTag(kNewsBadgeTag)) return;
    engine::Sprite* badge = engine::Sprite::create(kBadgePicture);
    if (!badge) return;
    const engine::Size size = getContentSize();
    // Centres the badge on the top right corner: (100, 80) for a 100 by 80 button.
    badge->setPosition(engine::Vec2(size.width, size.height));
    addChild(badge, 0, kNewsBadgeTag);
}

void KTPlayItem::eventKTplayNews(engine::Ref*) {
    // The process-wide keeper may store the flag for the same event; writing 1 twice changes
    // nothing.
    storeNewsFlag();
    signNews();
}

void KTPlayItem::activate() {
    // The callback may take the button out of the scene, so this reference keeps it alive for the
    // lines after it. Until the callback returns, the flag still reads as set.
    engine::RefPtr<KTPlayItem> alive(this);
    RZScaleButton::activate();
    removeChildByTag(kNewsBadgeTag, true);
    UserData::getInstance()->setValue(USERDATA_KTPLAY_NEWS, 0);
}
