// A full-window layer at (0, 0) holding menu items: it hit-tests them in their own space, selects,
// unselects and activates them, and swallows the touches that start on one.
#pragma once

#include <vector>

#include "engine/EventListener.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"

namespace engine {

class Menu : public Layer {
public:
    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    template <class... Items>
    static Menu* create(MenuItem* first, Items*... rest) {
        return createWithArray(std::vector<MenuItem*>{first, rest...});
    }

    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    void onExit() override;

    enum class State { WAITING, TRACKING_TOUCH };
    State getState() const { return m_state; }
    MenuItem* getSelectedItem() const { return m_selectedItem.get(); }

protected:
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);
    // The enabled, visible item under the touch, topmost first.
    MenuItem* getItemForTouch(Touch* touch);

    bool m_enabled = true;
    State m_state = State::WAITING;
    RefPtr<MenuItem> m_selectedItem;
    EventListenerTouchOneByOne* m_listener = nullptr;  // not owned: the dispatcher holds it
};

}  // namespace engine
