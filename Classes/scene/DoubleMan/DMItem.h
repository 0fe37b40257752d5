// A thing on a road of the two walkers game: a bowl of rice to eat or a heap of poop to avoid.
#pragma once

#include <string>

#include "scene/Global/GLSPrite.h"

class DMItem : public GLSPrite {
public:
    enum ItemType : int {
        ITEM_RICE = 0,
        ITEM_POOP = 1,
    };

    static DMItem* create(ItemType type);

    using engine::Sprite::init;
    virtual bool init(ItemType type);
    virtual ItemType getItemType() const { return m_itemType; }
    virtual bool getEated() const { return m_eated; }
    // Set once a poop has gone by; nothing else depends on it.
    virtual bool getPassed() const { return m_passed; }

    // Back to a fresh item of a new random type (odd draw: rice), for another trip down the road.
    void changeType();
    // Blinks for ever: the item that ended the game.
    void shark();
    // Eaten: it stays in its place, invisible.
    void isEated();
    void passed();

private:
    ItemType m_itemType = ITEM_RICE;
    bool m_eated = false;
    bool m_passed = false;
};

// The picture of an item type; empty for a value that is no type.
std::string getItemTypeName(DMItem::ItemType type);
