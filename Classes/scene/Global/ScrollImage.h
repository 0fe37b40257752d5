// A row (or column) of tiles that its parent moves: every frame a tile that has left the window on one
// side is moved to the other end of the row, and re-dressed when the reset flag is set.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"

class ScrollImage : public engine::Node {
public:
    enum Direction : int {
        // Tiles along X: horizontal scrolling.
        DIRECTION_HORIZONTAL = 0,
        // Tiles along Y: vertical scrolling.
        DIRECTION_VERTICAL = 1,
    };

    // The tiles in list order, one tile size apart; `resetFlag` makes wrapped tiles run `resetStatus()`,
    // which only tiles derived from ScrollNode have.
    static ScrollImage* create(const std::vector<engine::Node*>& tiles, float tileSize, bool resetFlag,
                               Direction direction);
    // `count` sprites of the picture, edge to edge.
    static ScrollImage* create(const std::string& file, int count, Direction direction);

    virtual bool init(const std::string& file, int count, Direction direction);
    virtual bool init(const std::vector<engine::Node*>& tiles, float tileSize, bool resetFlag, Direction direction);

    // Starts the per-frame wrap check; the strip itself never moves.
    void start();

    void update(float dt) override;

    float getTileSize() const { return m_tileSize; }
    bool getResetFlag() const { return m_resetFlag; }
    Direction getDirection() const { return m_direction; }

private:
    float m_tileSize = 0.0f;
    bool m_resetFlag = false;
    Direction m_direction = DIRECTION_HORIZONTAL;
};
