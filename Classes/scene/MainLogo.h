// One tile of the main menu's strip: the game's logo on a translucent plate, its name below, its stars
// above and a red point while it was never opened; the letter's tile shows the dancing fourth hero.
#pragma once

#include "scene/RemarkStar.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

class MainLogo : public engine::Node {
public:
    // The index of the letter's tile, after the eight menu games.
    static constexpr int kLetterIndex = 8;

    static MainLogo* create(int index);
    virtual bool initWithIndex(int index);

    // The tile's and its logo's opacity.
    void setOpacity(uint8_t opacity) override;
    virtual int getIndex() const { return m_index; }

    engine::Sprite* getLogo() const { return m_logo; }
    engine::Label* getNameLabel() const { return m_name; }
    RemarkStar* getStars() const { return m_stars; }
    // Null when the tile shows none.
    engine::Sprite* getRedPoint() const { return m_redPoint; }

private:
    // Children of this tile.
    engine::Sprite* m_logo = nullptr;
    engine::Label* m_name = nullptr;
    RemarkStar* m_stars = nullptr;
    engine::Sprite* m_redPoint = nullptr;
    int m_index = 0;
};
