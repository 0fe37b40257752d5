// One road of the two walkers game, half the window wide: eight items coming down its two lanes in turn,
// recycled to the top once they leave the window, the road's walker, and the taps on the road's half.
#pragma once

#include <vector>

#include "engine/Event.h"
#include "engine/Layer.h"

class DMItem;
class DMWalker;

class DMRoads : public engine::Layer {
public:
    static constexpr int kItemCount = 8;
    static constexpr int kLeftRoad = 1;
    static constexpr int kRightRoad = 2;

    static DMRoads* create(bool down, int index);

    using engine::Layer::init;
    // `down`: the items move down the screen; `index`: 1 the left road, 2 the right one.
    virtual bool init(bool down, int index);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void touchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void touchesMoved(const std::vector<engine::Touch*>&, engine::Event*) {}
    void touchesEnded(const std::vector<engine::Touch*>&, engine::Event*) {}
    void touchesCancelled(const std::vector<engine::Touch*>&, engine::Event*) {}

    // The items start coming down and the road watches them.
    void start();
    // Everything on the road stands still and taps are no longer heard.
    void gameover();

    engine::Node* getItemContainer() const { return m_itemContainer; }
    DMWalker* getWalker() const { return m_walker; }
    DMItem* getItem(int i) const;
    bool isDown() const { return m_down; }
    int getIndex() const { return m_index; }
    // The vertical distance between two items.
    static float itemSpacing();

private:
    void addTouchListener();
    // One item's turn of the per-frame step; false once the game has ended.
    bool checkItem(DMItem* item);

    // Children of this layer; the tree owns them.
    engine::Node* m_itemContainer = nullptr;
    bool m_down = false;
    DMWalker* m_walker = nullptr;
    int m_index = 0;
};
