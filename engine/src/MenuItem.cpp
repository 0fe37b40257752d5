// Menu items.
#include "engine/MenuItem.h"

namespace engine {

// Holds a callback plus enabled and selected flags for one menu entry. activate() runs the
// callback with the item itself as the argument, and does nothing while the item is disabled or
// has no callback.
MenuItem* MenuItem::create() { return create(nullptr); }

MenuItem* MenuItem::create(const ccMenuCallback& callback) {
    auto* item = new MenuItem();
    item->initWithCallback(callback);
    item->autorelease();
    return item;
}

MenuItem::MenuItem() {
    m_anchorPoint = Vec2(0.5f, 0.5f);
    m_cascadeOpacityEnabled = true;
    m_cascadeColorEnabled = true;
}

bool MenuItem::initWithCallback(const ccMenuCallback& callback) {
    m_callback = callback;
    m_enabled = true;
    m_selected = false;
    return true;
}

void MenuItem::activate() {
    if (!m_enabled || !m_callback) return;
    // The callback may remove this item, its menu or the whole scene.
    RefPtr<MenuItem> alive(this);
    // Runs a copy, so the function object being executed survives even if the callback
    // re-initialises this item and replaces m_callback.
    ccMenuCallback callback = m_callback;
    callback(this);
}

void MenuItem::selected() { m_selected = true; }

void MenuItem::unselected() { m_selected = false; }

void MenuItem::setEnabled(bool enabled) { m_enabled = enabled; }

}  // namespace engine
