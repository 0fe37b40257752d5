// A landscape tile of a few pictures standing on one height, each at a random one of evenly spaced
// places and showing a random one of its picture names, chosen anew whenever the tile wraps.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "scene/Global/ScrollNode.h"

class GLScrollView : public ScrollNode {
public:
    static constexpr int kMaxSprites = 10;

    static GLScrollView* create(const std::vector<std::string>& names, int count, int slots, float y, float width);
    static GLScrollView* create(const std::string& picture, int count, int slots, float y, float width);

    // `count` pictures (at most kMaxSprites) over `slots` places (i * width / (slots + 1), y), i = 1 to slots.
    virtual bool init(const std::vector<std::string>& names, int count, int slots, float y, float width);
    void resetStatus() override;

    int getSpriteCount() const { return m_count; }
    engine::Sprite* getSprite(int index) const;

private:
    // Not owned: children of the tile.
    std::array<engine::Sprite*, kMaxSprites> m_sprites{};
    int m_count = 0;
    int m_slots = 0;
    float m_y = 0.0f;
    std::vector<std::string> m_names;
    float m_width = 0.0f;
};
