// The base of menu items: a node with a callback that receives the item, an enabled flag, and the
// selected, unselected and activate steps a menu drives.
#pragma once

#include <functional>

#include "engine/Node.h"

namespace engine {

using ccMenuCallback = std::function<void(Ref*)>;

class MenuItem : public Node {
public:
    static MenuItem* create();
    static MenuItem* create(const ccMenuCallback& callback);

    MenuItem();
    bool initWithCallback(const ccMenuCallback& callback);

    // Runs the callback with this item as the sender, when enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return m_selected; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    void setCallback(const ccMenuCallback& callback) { m_callback = callback; }

    // The item's rectangle in its parent's space.
    Rect rect() const { return getBoundingBox(); }

protected:
    ccMenuCallback m_callback;
    bool m_selected = false;
    bool m_enabled = true;
};

}  // namespace engine
