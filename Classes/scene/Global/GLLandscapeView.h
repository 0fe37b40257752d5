// The endless parallax landscape behind the figure: up to six layers of two-tile strips (stars, clouds,
// mountains, trees, grass and flowers, light strips) moving at their own share of the parallax node's move.
#pragma once

#include "engine/Action.h"
#include "engine/ParallaxNode.h"
#include "scene/Global/ScrollImage.h"

class GLLandscapeView : public engine::Node {
public:
    // The tag of the endless move that runWithVelocity starts.
    static constexpr int kMoveTag = 0;

    // The sun is never requested this way: init runs without it.
    static GLLandscapeView* create(float velocity, ScrollImage::Direction direction, bool sun);

    // A velocity above 0.000001 starts the endless move; no layer is added here.
    virtual bool init(float velocity, ScrollImage::Direction direction, bool sun);

    // Moves the landscape left (down for the vertical direction) by v points a second, for ever,
    // replacing the earlier move.
    void runWithVelocity(float v);

    void addStarView();
    void addCloudView();
    void addMountainView(float y);
    void addTreeView(float y);
    void addFlowerView(float y);
    void addBottomView(float y);
    void addLightView(float h);
    // Mountains, grass and flowers, then trees.
    void addGroundView(float y);

    // The game's own moves act on the parallax node, not on the view.
    engine::Action* runAction(engine::Action* action);
    void stopAllActions();

    engine::ParallaxNode* getParallaxNode() const { return m_parallax; }

private:
    void addStrip(engine::Node* first, engine::Node* second, float tileSize, bool reset,
                  ScrollImage::Direction direction, int depth, const engine::Vec2& ratio);

    // Not owned: the view's only direct child.
    engine::ParallaxNode* m_parallax = nullptr;
    bool m_sun = false;
    ScrollImage::Direction m_direction = ScrollImage::DIRECTION_HORIZONTAL;
};
