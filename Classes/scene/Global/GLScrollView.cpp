// The ground tiles of the landscape: mountains, trees, grass and flowers.
#include "scene/Global/GLScrollView.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "scene/Global/DesignPoint.h"
#include "scene/Global/UncheckedCreate.h"

// Fills a landscape tile with a fixed number of pictures and deals them new looks and places on
// demand. init() creates the sprites once and finishes with resetStatus(), which later calls
// repeat without creating or removing any sprite. Both share the stored names, slots, height and
// width, so init() has to set these first.
GLScrollView* GLScrollView::create(const std::vector<std::string>& names, int count, int slots, float y,
                                   float width) {
    return createUnchecked<GLScrollView>(names, count, slots, y, width);
}

GLScrollView* GLScrollView::create(const std::string& picture, int count, int slots, float y, float width) {
    return create(std::vector<std::string>{picture}, count, slots, y, width);
}

engine::Sprite* GLScrollView::getSprite(int index) const {
    // Slots of the array past m_count hold null, so the bound is the number of pictures made, not
    // the array's size.
    return index >= 0 && index < m_count ? m_sprites[static_cast<std::size_t>(index)] : nullptr;
}

bool GLScrollView::init(const std::vector<std::string>& names, int count, int slots, float y, float width) {
    if (names.empty()) {
        engine::log("%s function:%s line:%d", "Classes/scene/Global/GLCloudView", "init", 145);
        // Without a picture name there is nothing to show: the tile stays empty.
        return false;
    }
    if (count > kMaxSprites) {
        engine::log("GLScrollView::init: %d pictures asked, a tile holds %d", count, kMaxSprites);
    }
    // The clamp keeps the loops below inside the fixed array; a negative count gives a tile
    // without pictures.
    m_count = std::clamp(count, 0, kMaxSprites);
    m_slots = slots;
    m_y = y;
    m_names = names;
    m_width = width;
    const engine::Size window = engine::Director::getInstance()->getVisibleSize();
    setContentSize(engine::Size(width, window.height));
    for (int j = 0; j < m_count; ++j) {
        // The first name only gives the sprite something to start with; resetStatus() below picks
        // the real picture.
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(names.front());
        sprite->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        sprite->setScale(window.height / kDesignHeight);
        addChild(sprite);
        m_sprites[static_cast<std::size_t>(j)] = sprite;
    }
    resetStatus();
    return true;
}

void GLScrollView::resetStatus() {
    // A tile whose init() failed still reaches its caller, and without names the modulo below
    // would divide by zero.
    if (m_names.empty()) return;
    std::vector<engine::Vec2> places;
    for (int i = 1; i <= m_slots; ++i) {
        // Dividing by slots + 1 keeps both edges free: width 1000 with 4 slots gives x = 200, 400,
        // 600 and 800.
        places.emplace_back(static_cast<float>(i) * m_width / static_cast<float>(m_slots + 1), m_y);
    }
    engine::random::shuffle(places.begin(), places.end());
    const auto pictures = static_cast<long>(m_names.size());
    for (int j = 0; j < m_count; ++j) {
        engine::Sprite* sprite = m_sprites[static_cast<std::size_t>(j)];
        // Pictures are drawn independently, so several sprites may show the same one, while the
        // shuffled places are dealt out once each.
        sprite->setSpriteFrame(m_names[static_cast<std::size_t>(engine::random::lrand48() % pictures)]);
        // A picture without a place of its own (more pictures than places) stays where it was.
        if (j < static_cast<int>(places.size())) sprite->setPosition(places[static_cast<std::size_t>(j)]);
    }
}
