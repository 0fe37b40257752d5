// A thing on a road of the two walkers game.
#include "scene/DoubleMan/DMItem.h"

#include <cstdint>

#include "engine/ActionInterval.h"
#include "engine/Random.h"

namespace {

// Keeps one road item's type, its eaten and passed flags and its look in step, so that the same
// node can be used again for trip after trip. Eating only hides it, and changeType makes it
// visible and fresh again.
constexpr float kItemScale = 1.5f;
constexpr float kHitBoxFactor = 0.7f;
constexpr float kBlinkHalfSeconds = 0.1f;
constexpr uint8_t kOpaque = 255;
constexpr uint8_t kInvisible = 0;

}  // namespace

std::string getItemTypeName(DMItem::ItemType type) {
    switch (type) {
        case DMItem::ITEM_RICE: return "dm_rice.png";
        case DMItem::ITEM_POOP: return "dm_shit.png";
    }
    return "";
}

DMItem* DMItem::create(ItemType type) { return engine::createRef<DMItem>(type); }

bool DMItem::init(ItemType type) {
    m_itemType = type;
    m_eated = false;
    m_passed = false;
    const std::string picture = getItemTypeName(type);
    // A value that is no type has an empty name and fails here, before any file is loaded.
    if (picture.empty() || !initWithFile(picture)) return false;
    setScale(kItemScale);
    setScaleFactor(kHitBoxFactor);
    return true;
}

void DMItem::changeType() {
    m_eated = false;
    m_passed = false;
    setOpacity(kOpaque);
    // Here an odd draw means rice, the other way round from the road's first items.
    const ItemType type = engine::random::lrand48() % 2 == 1 ? ITEM_RICE : ITEM_POOP;
    // The flags and the opacity are already reset above, so an item that keeps its type needs no
    // new texture.
    if (type == m_itemType) return;
    m_itemType = type;
    setTexture(getItemTypeName(type));
}

void DMItem::shark() {
    runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeOut::create(kBlinkHalfSeconds), engine::FadeIn::create(kBlinkHalfSeconds))));
}

void DMItem::isEated() {
    m_eated = true;
    // It remains a child and keeps falling, so the road can send it round again.
    setOpacity(kInvisible);
}

void DMItem::passed() { m_passed = true; }
