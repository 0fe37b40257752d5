// One road of the two walkers game.
#include "scene/DoubleMan/DMRoads.h"

#include "MusicManager.h"
#include "Notifications.h"
#include "scene/DoubleMan/DMItem.h"
#include "scene/DoubleMan/DMWalker.h"
#include "scene/DoubleMan/DoubleManGameLayer.h"
#include "scene/GuideNode.h"
#include "scene/ScoreNode.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/NotificationCenter.h"
#include "engine/Random.h"

namespace {

// Items are this fraction of the window height apart.
constexpr float kSpacingsPerHeight = 3.5f;
// The right road's items come half a spacing later than the left road's.
constexpr float kRightRoadOffsetPerSpacing = 0.5f;
constexpr float kItemFallPerSecond = 900;
// Length of one repeated move, not a speed: the distance is multiplied by it too, so the items
// fall at the same rate whatever its value.
constexpr float kFallSeconds = 1;
constexpr int kScorePerRice = 1;

float windowWidth() { return engine::Director::getInstance()->getVisibleSize().width; }

// A missing layer counts as an ended game, so code that has passed this check can use the shared
// layer without a null test of its own.
bool gameEnded() {
    DoubleManGameLayer* layer = DoubleManGameLayer::shareDoubleManGameLayer();
    return !layer || layer->isGameOver();
}

}  // namespace

// A window 2100 high gives 600, so the eight items of a road form a loop 4800 long.
float DMRoads::itemSpacing() { return engine::Director::getInstance()->getVisibleSize().height / kSpacingsPerHeight; }

DMRoads* DMRoads::create(bool down, int index) { return engine::createRef<DMRoads>(down, index); }

bool DMRoads::init(bool down, int index) {
    if (!engine::Layer::init()) return false;
    m_down = down;
    m_index = index;
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    setContentSize(engine::Size(win.width / 2, win.height));

    m_itemContainer = engine::Node::create();
    addChild(m_itemContainer);
    const float spacing = itemSpacing();
    // The items start above the top edge. In a window 2100 high the left road's first item is at
    // 2700 and the right road's at 3000, so the two roads never ask for a reaction at the same
    // moment.
    float firstY = win.height + spacing;
    if (index != kLeftRoad) firstY += spacing * kRightRoadOffsetPerSpacing;
    // The lanes alternate by index, and this survives recycling only because kItemCount is even:
    // item 0, in the right lane, comes back behind item 7, in the left one.
    for (int i = 0; i < kItemCount; ++i) {
        const auto type = static_cast<DMItem::ItemType>(engine::random::lrand48() % 2);
        DMItem* item = DMItem::create(type);
        if (!item) return false;
        // The items take the two lanes in turn, the right one first.
        item->setPosition(engine::Vec2(DMWalker::laneCentre(i % 2 == 0), firstY + static_cast<float>(i) * spacing));
        m_itemContainer->addChild(item);
    }

    m_walker = DMWalker::create(down);
    if (!m_walker) return false;
    addChild(m_walker);
    // The left road's walker begins in its left lane, the right road's in its right lane.
    m_walker->setRight(index != kLeftRoad);
    return true;
}

// Null for an index out of range. The cast relies on the container holding nothing but DMItem
// children.
DMItem* DMRoads::getItem(int i) const {
    const auto& items = m_itemContainer->getChildren();
    if (i < 0 || i >= static_cast<int>(items.size())) return nullptr;
    return static_cast<DMItem*>(items[static_cast<size_t>(i)]);
}

void DMRoads::onEnter() {
    engine::Node::onEnter();
    addTouchListener();
}

// Pairs with onEnter, so a road that enters again does not end up with two listeners and switch
// lanes twice per tap.
void DMRoads::onExit() {
    engine::Node::onExit();
    m_eventDispatcher->removeEventListenersForTarget(this);
}

void DMRoads::addTouchListener() {
    engine::EventListenerTouchAllAtOnce* listener = engine::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        touchesBegan(touches, event);
    };
    listener->onTouchesMoved = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        touchesMoved(touches, event);
    };
    listener->onTouchesEnded = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        touchesEnded(touches, event);
    };
    listener->onTouchesCancelled = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        touchesCancelled(touches, event);
    };
    m_eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
}

void DMRoads::touchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (gameEnded()) return;
    if (GuideNode::s_showing) {
        // The touches that take the guide away only start the game.
        engine::NotificationCenter::getInstance()->postNotification(kEventRemoveGuide);
        DoubleManGameLayer::shareDoubleManGameLayer()->start();
        return;
    }
    const float middle = windowWidth() / 2;
    // Both roads hear every touch and each picks out its own half. With a middle of 540, a touch
    // at x 200 moves only the left road's walker, and one at exactly 540 belongs to the right. Two
    // fingers on the same half in one event call changeSide twice, which turns the walker back.
    for (engine::Touch* touch : touches) {
        const bool leftHalf = touch->getLocation().x < middle;
        if (leftHalf == (m_index == kLeftRoad)) m_walker->changeSide();
    }
}

// The container moves, not the items: an item's own position changes only when it is recycled, so
// the spacing within the road cannot drift.
void DMRoads::start() {
    m_itemContainer->runAction(engine::RepeatForever::create(
        engine::MoveBy::create(kFallSeconds, engine::Vec2(0, -kItemFallPerSecond * kFallSeconds))));
    scheduleUpdate();
}

// Actions running on the items themselves are left alone, so the one that ended the game goes on
// blinking.
void DMRoads::gameover() {
    m_itemContainer->stopAllActions();
    m_walker->stopAllActions();
    unscheduleUpdate();
    m_eventDispatcher->removeEventListenersForTarget(this);
}

void DMRoads::update(float) {
    // A snapshot: the game's end may come in the middle of the walk through the items.
    const std::vector<engine::Node*> items = m_itemContainer->getChildren();
    for (engine::Node* node : items) {
        if (gameEnded() || !checkItem(static_cast<DMItem*>(node))) return;
    }
}

// Recycles the item if it has left the window, then tests it against the walker: first for
// contact, then for having gone by. The caller must have checked gameEnded() first, since the
// layer is used here unchecked.
bool DMRoads::checkItem(DMItem* item) {
    const engine::Vec2 p = item->getWorldPosition();
    // The unscaled height: an item goes back up while its lower part may still show.
    if (p.y + item->getContentSize().height / 2 < 0) {
        // Moving up by the whole loop puts the item one spacing above the current topmost one:
        // with a spacing of 600 it rises 4800 within the container.
        item->setPositionY(item->getPositionY() + kItemCount * itemSpacing());
        item->changeType();
    }

    const engine::Rect walkerBox = m_walker->getWorldBoundBox();
    // Taken after the recycling step on purpose: a box from before the move would lie below the
    // walker, and an item just turned into fresh rice would count as missed.
    const engine::Rect itemBox = item->getWorldBoundBox();
    DoubleManGameLayer* layer = DoubleManGameLayer::shareDoubleManGameLayer();
    if (walkerBox.intersectsRect(itemBox)) {
        if (item->getItemType() == DMItem::ITEM_RICE) {
            // Eaten rice stays in place and overlaps the walker for several more frames; the flag
            // makes it score once.
            if (!item->getEated()) {
                item->isEated();
                layer->getScoreNode()->addScoreWithAction(kScorePerRice, true);
            }
        } else {
            item->shark();
            layer->gameover();
            MusicManager::getInstance()->playEffect(EFFECT_HIT, false);
            return false;
        }
    }

    // Only the heights count: every rice has to be eaten, in whichever lane it comes.
    if (itemBox.getMaxY() < walkerBox.getMinY()) {
        if (item->getItemType() == DMItem::ITEM_RICE) {
            if (!item->getEated()) {
                item->shark();
                layer->gameover();
                MusicManager::getInstance()->playEffect(EFFECT_KICK, false);
                return false;
            }
        } else {
            // Runs again on each frame until the poop is recycled.
            item->passed();
        }
    }
    return true;
}
