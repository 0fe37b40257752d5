// A hoop of the rotating circle: a stick standing out of the circle with a figure hanging at its outer end.
#pragma once

#include "scene/Global/GLNode.h"

class AA2RoleSprite;

class AA2HoopNode : public GLNode {
public:
    ENGINE_CREATE_FUNC(AA2HoopNode)

    bool init() override;

    // Whether the thrown figure (the front of the queue) touches this hoop's figure.
    bool isCrashed() const;

    AA2RoleSprite* getRoleSprite() const { return m_roleSprite; }

private:
    // A child of this hoop; the tree owns it.
    AA2RoleSprite* m_roleSprite = nullptr;
};
