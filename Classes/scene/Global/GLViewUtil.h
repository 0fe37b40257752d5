// Drawing helpers of the kit: solid and dashed lines of a small bar picture, a popping reminder text,
// and moving a node to another parent without moving it on screen.
#pragma once

#include <string>

#include "engine/Node.h"

class GLViewUtil {
public:
    static GLViewUtil* getInstance();

    void drawSolidLine(engine::Node* parent, const engine::Vec2& from, const engine::Vec2& to, float thickness);
    // `count` dashes of equal length with gaps of the same length between them, from `from` to `to`.
    void drawSoftLine(engine::Node* parent, const engine::Vec2& from, const engine::Vec2& to, int count,
                      float thickness);
    // A label on the running scene that pops up, fades and removes itself after 1.4 s.
    void showRemindText(const std::string& text, const engine::Vec2& position);
    // Stops the child's actions and timers (the removal cleans it up).
    void changeParent(engine::Node* child, engine::Node* newParent);

private:
    GLViewUtil() = default;
};
