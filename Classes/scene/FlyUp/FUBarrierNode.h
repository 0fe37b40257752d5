// One fly up barrier: two bars with a gap between them, guarded by closing bars or by sticks turning or
// swinging about the bars' inner ends; it scores once when risen past and crashes the figure on contact.
#pragma once

#include "engine/Node.h"

class GLSPrite;

class FUBarrierNode : public engine::Node {
public:
    enum BarrierType : int {
        TYPE_CLOSING_BARS = 0,
        TYPE_TWO_STICKS = 1,
        TYPE_THREE_STICKS = 2,
        TYPE_FOUR_STICKS = 3,
        TYPE_SWINGING_STICKS = 4,
    };
    static constexpr float kStickAnchorX = 0.02640845f;
    static constexpr float kStickHitFactorX = 0.25f;

    ENGINE_CREATE_FUNC(FUBarrierNode)

    bool init() override;

    void resetStatus();
    void linkStick02(engine::Node* pivot, float angle, float sweep, float speed);
    void linkStick03(engine::Node* pivot, float angle, float speed);
    bool checkCollision();

    int getType() const { return m_type; }
    bool isPassed() const { return m_passed; }
    GLSPrite* getLeftBar() const { return m_leftBar; }
    GLSPrite* getRightBar() const { return m_rightBar; }
    engine::Node* getLeftPivot() const { return m_leftPivot; }
    engine::Node* getRightPivot() const { return m_rightPivot; }

    // The stick length, 0.225 of the window's width.
    static double stickLength();
    // The type chosen last by any barrier; it carries over between games.
    static int previousType();
    static void setPreviousType(int type);

private:
    bool hits(GLSPrite* part, const engine::Rect& figure) const;

    // Children of the tree; the tree owns them.
    GLSPrite* m_leftBar = nullptr;
    GLSPrite* m_rightBar = nullptr;
    engine::Node* m_leftPivot = nullptr;
    engine::Node* m_rightPivot = nullptr;
    engine::Vec2 m_worldPosition;
    int m_type = 0;
    bool m_passed = false;
};
