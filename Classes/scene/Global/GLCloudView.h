// A landscape tile of two grey clouds, scattered anew over fixed places whenever its strip wraps it.
#pragma once

#include <array>

#include "engine/Sprite.h"
#include "scene/Global/ScrollNode.h"

class GLCloudView : public ScrollNode {
public:
    static GLCloudView* create(bool flag);

    virtual bool init(bool flag);
    void resetStatus() override;

private:
    // Not owned: children of the tile.
    std::array<engine::Sprite*, 2> m_clouds{};
    // Kept as given; nothing reads it.
    bool m_flag = false;
};
