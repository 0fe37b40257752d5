// A wall node of the dodge ball arena at the window centre; it draws nothing and its open flag steers
// nothing.
#pragma once

#include "engine/Node.h"

class DBWall : public engine::Node {
public:
    ENGINE_CREATE_FUNC(DBWall)

    bool init() override;

    void openWall() { m_open = true; }
    void closeWall() { m_open = false; }
    virtual bool getOpen() const { return m_open; }

private:
    bool m_open = false;
};
