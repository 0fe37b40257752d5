// Menus.
#include "engine/Menu.h"

#include "engine/EventDispatcher.h"
#include "engine/Log.h"

namespace engine {

// Lets one touch at a time choose among a set of items. onTouchBegan picks the item under the
// finger and moves the state from WAITING to TRACKING_TOUCH, onTouchMoved shifts the highlight,
// and onTouchEnded activates the item still selected. Cancelling, or leaving the stage mid-touch,
// drops the selection without activating. m_state and m_selectedItem change together, and each
// path out of tracking resets both.
Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    if (menu->initWithArray(items)) {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    Layer::init();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setPosition(Vec2::ZERO);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    int z = 0;
    for (MenuItem* item : items) {
        // Later items get a higher z order; null entries are skipped and use up no number.
        if (item) addChild(item, z++);
    }
    // Created once only, so a second init does not register the menu twice for the same touches.
    if (!m_listener) {
        m_listener = EventListenerTouchOneByOne::create();
        // A touch claimed by the menu does not go on to listeners behind it.
        m_listener->setSwallowTouches(true);
        m_listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        m_listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        m_listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        m_listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        m_eventDispatcher->addEventListenerWithSceneGraphPriority(m_listener, this);
    }
    return true;
}

void Menu::addChild(Node* child) { addChild(child, child ? child->getLocalZOrder() : 0); }

void Menu::addChild(Node* child, int localZOrder) {
    // The other addChild overloads end up here, so this one check covers them. Touch handling
    // relies on the children being menu items.
    if (child && !dynamic_cast<MenuItem*>(child)) {
        ENGINE_CHECK(false, "a menu only takes menu items");
        return;
    }
    Layer::addChild(child, localZOrder);
}

void Menu::addChild(Node* child, int localZOrder, int tag) {
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void Menu::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

void Menu::onExit() {
    // Without this reset the menu would come back still tracking, and onTouchBegan would refuse
    // each new touch.
    if (m_state == State::TRACKING_TOUCH) {
        if (m_selectedItem) m_selectedItem->unselected();
        m_selectedItem = nullptr;
        m_state = State::WAITING;
    }
    Layer::onExit();
}

MenuItem* Menu::getItemForTouch(Touch* touch) {
    Vec2 location = touch->getLocation();
    const auto& children = getChildren();
    // Goes from last to first so that, where items overlap, the later one wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // Testing in the item's own space makes the hit area follow its rotation and scale.
        Vec2 local = item->convertToNodeSpace(location);
        Size size = item->getContentSize();
        if (Rect(0, 0, size.width, size.height).containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // A second finger is refused while the first is tracked.
    if (m_state != State::WAITING || !m_visible || !m_enabled) return false;
    // The menu's own flag says nothing about its parents, so a hidden ancestor has to be looked
    // for separately.
    for (Node* p = m_parent; p; p = p->getParent()) {
        if (!p->isVisible()) return false;
    }
    MenuItem* item = getItemForTouch(touch);
    if (!item) return false;
    m_selectedItem = item;
    m_state = State::TRACKING_TOUCH;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (m_state != State::TRACKING_TOUCH) return;
    MenuItem* item = getItemForTouch(touch);
    // Moving within one item changes nothing, so selected() is not called again.
    if (item == m_selectedItem.get()) return;
    if (m_selectedItem) m_selectedItem->unselected();
    // Becomes null when the finger is off the items, but tracking goes on, so sliding back selects
    // again and lifting outside activates nothing.
    m_selectedItem = item;
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch*, Event*) {
    if (m_state != State::TRACKING_TOUCH) return;
    // The item's callback may remove this menu or replace the scene.
    RefPtr<Menu> alive(this);
    // The local reference keeps the item alive through its callback. The menu is back in WAITING
    // before activate runs, so the callback meets it ready for a new touch.
    RefPtr<MenuItem> item = std::move(m_selectedItem);
    m_selectedItem = nullptr;
    m_state = State::WAITING;
    if (item) {
        item->unselected();
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch*, Event*) {
    if (m_state != State::TRACKING_TOUCH) return;
    RefPtr<Menu> alive(this);
    if (m_selectedItem) m_selectedItem->unselected();
    m_selectedItem = nullptr;
    m_state = State::WAITING;
}

}  // namespace engine
