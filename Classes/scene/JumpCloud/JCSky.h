// The sky of the jump cloud game: eight gliding clouds 300 apart above the ground line, scrolled down one
// cloud at each climb, the clouds that left the bottom placed again on top.
#pragma once

#include "engine/Node.h"

class JCCloud;

class JCSky : public engine::Node {
public:
    static constexpr int kCloudCount = 8;
    static constexpr float kCloudSpacing = 300;

    ENGINE_CREATE_FUNC(JCSky)

    bool init() override;

    // -1 while the figure is on the ground.
    virtual int getCurCloudIndex() const { return m_curCloudIndex; }

    // Places the cloud 300 above the last one placed (or above the ground), with a new x, speed and size.
    void resetCloud(JCCloud* cloud);
    // Null on the ground.
    JCCloud* getCurCloud() const;
    JCCloud* getNextCloud() const;
    // Scrolls the sky and the figure down n clouds; the figure may jump again when the scroll ends.
    void gotoNextCloud(int n);
    void checkAndResetClouds();

    engine::Node* getCloudContainer() const { return m_cloudContainer; }
    JCCloud* getCloud(int index) const;
    // The ground line's height: the bottom of a W x W square centred in the window.
    static float groundY();

private:
    // Descendants of this node; the tree owns them.
    engine::Node* m_cloudContainer = nullptr;
    JCCloud* m_lastCloud = nullptr;
    int m_curCloudIndex = -1;
};
