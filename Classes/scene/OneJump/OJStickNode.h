// One box of the one jump game: a nine-slice block of random size standing on its lane's ground line.
#pragma once

#include "engine/Math.h"
#include "engine/Node.h"

class OJStickNode : public engine::Node {
public:
    // The flag is true for the upper lane's boxes; it changes nothing.
    static OJStickNode* create(bool upper);

    virtual bool init(bool upper);
    virtual float getPreWorldPosx() const { return m_preWorldPosx; }
    virtual void setPreWorldPosx(float x) { m_preWorldPosx = x; }

    // Its bottom-left corner in world space, with its size.
    engine::Rect getBoxRect() const;

private:
    engine::Size m_size;
    float m_preWorldPosx = 0;
};
