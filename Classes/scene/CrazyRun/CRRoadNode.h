// One segment of the zig-zag road: its two edge lines and the rice on it, with their physics bodies once
// the game runs, and whether it has been on the screen and left it again.
#pragma once

#include "engine/Node.h"
#include "scene/CrazyRun/CRRoadPoint.h"

class GLSPrite;

class CRRoadNode : public engine::Node {
public:
    // The tags the game's contact rule tells the bodies apart by (the figure has 0).
    static constexpr int kEdgeLineTag = 1;
    static constexpr int kRiceTag = 2;

    static CRRoadNode* create(const CRRoadPoint& point);

    virtual bool init(const CRRoadPoint& point);
    virtual bool getVisited() const { return m_visited; }
    virtual void setVisited(bool visited) { m_visited = visited; }
    virtual bool getLeaved() const { return m_leaved; }
    virtual void setLeaved(bool leaved) { m_leaved = leaved; }
    virtual CRRoadPoint getRoadPoint() const { return m_roadPoint; }

    // Gives the edge lines and every rice their physics bodies.
    void start();
    // Tags the node and gives it a box body of that size centred on it, which only reports contacts.
    static void tiePhysicsBody(engine::Node* node, int tag, const engine::Size& size, int category, int collision,
                               int contactTest);
    // Whether either edge line shows on the screen.
    bool isInScreen() const;
    bool isNodeInScreen(GLSPrite* line) const;
    // Makes the node blink until its scene ends.
    static void shark(engine::Node* node);

    GLSPrite* getEdgeLine1() const { return m_line1; }
    GLSPrite* getEdgeLine2() const { return m_line2; }
    engine::Node* getRiceHolder() const { return m_riceHolder; }

private:
    using engine::Node::init;

    bool m_visited = false;
    bool m_leaved = false;
    CRRoadPoint m_roadPoint;
    // Children of this node; the tree owns them.
    GLSPrite* m_line1 = nullptr;
    GLSPrite* m_line2 = nullptr;
    engine::Node* m_riceHolder = nullptr;
};
