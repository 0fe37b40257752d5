// The self-wrapping strip of tiles.
#include "scene/Global/ScrollImage.h"

#include "engine/Sprite.h"
#include "scene/Global/ScrollNode.h"
#include "scene/Global/UncheckedCreate.h"

// Lays tiles out in a line and, once started, moves those that get too far from the world origin
// to the opposite end. The tiles keep their places inside the strip while its parent moves, so
// update() judges them by world position but shifts their local one. Both initialisers set the
// tile size and direction that update() relies on, and start() has to be called before any tile
// wraps.
ScrollImage* ScrollImage::create(const std::vector<engine::Node*>& tiles, float tileSize, bool resetFlag,
                                 Direction direction) {
    return createUnchecked<ScrollImage>(tiles, tileSize, resetFlag, direction);
}

ScrollImage* ScrollImage::create(const std::string& file, int count, Direction direction) {
    return createUnchecked<ScrollImage>(file, count, direction);
}

bool ScrollImage::init(const std::string& file, int count, Direction direction) {
    m_direction = direction;
    for (int i = 0; i < count; ++i) {
        engine::Sprite* tile = engine::Sprite::create(file);
        if (!tile) continue;
        const engine::Size size = tile->getContentSize();
        // The picture's own size becomes the tile size, which sets the spacing here and the wrap
        // distance later.
        m_tileSize = direction == DIRECTION_HORIZONTAL ? size.width : size.height;
        tile->setAnchorPoint(engine::Vec2(0, 0));
        if (direction == DIRECTION_HORIZONTAL) {
            tile->setPosition(m_tileSize * static_cast<float>(i), 0);
        } else {
            tile->setPosition(0, m_tileSize * static_cast<float>(i));
        }
        addChild(tile);
    }
    return true;
}

bool ScrollImage::init(const std::vector<engine::Node*>& tiles, float tileSize, bool resetFlag, Direction direction) {
    m_tileSize = tileSize;
    m_resetFlag = resetFlag;
    m_direction = direction;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        engine::Node* tile = tiles[i];
        // A null entry is skipped but still uses up its index, so the tiles after it keep their
        // offsets.
        if (!tile) continue;
        tile->setAnchorPoint(engine::Vec2(0, 0));
        const float offset = tileSize * static_cast<float>(i);
        if (direction == DIRECTION_HORIZONTAL) {
            tile->setPosition(offset, 0);
        } else {
            tile->setPosition(0, offset);
        }
        addChild(tile);
    }
    return true;
}

void ScrollImage::start() { scheduleUpdate(); }

void ScrollImage::update(float /*dt*/) {
    // A tile's resetStatus() may add or remove children of its own, never of the strip; walking by index
    // against the live size stays safe even so, without copying the children every frame.
    const std::vector<engine::Node*>& tiles = getChildren();
    const float wrap = m_tileSize * static_cast<float>(tiles.size());
    const bool horizontal = m_direction == DIRECTION_HORIZONTAL;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        engine::Node* tile = tiles[i];
        const engine::Vec2 world = convertToWorldSpace(tile->getPosition());
        const float c = horizontal ? world.x : world.y;
        // Exclusive tests: a tile exactly one tile size ahead stays, or after its wrap it would be behind
        // and wrap back in the next frame, for ever.
        const bool behind = c + m_tileSize <= 0;
        const bool ahead = c > m_tileSize;
        if (!behind && !ahead) continue;
        const float shift = (behind ? wrap : 0.0f) - (ahead ? wrap : 0.0f);
        engine::Vec2 position = tile->getPosition();
        if (horizontal) {
            position.x += shift;
        } else {
            position.y += shift;
        }
        tile->setPosition(position);
        if (m_resetFlag) {
            if (auto* scrollTile = dynamic_cast<ScrollNode*>(tile)) scrollTile->resetStatus();
        }
    }
}
