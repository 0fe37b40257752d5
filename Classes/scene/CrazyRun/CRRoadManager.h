// The road generator of the zig-zag road game: each new segment joins the last one at a right angle, with
// a random length, turn, width and now and then a bowl of rice.
#pragma once

#include <vector>

#include "scene/CrazyRun/CRRoadPoint.h"

class CRRoadManager {
public:
    // Created on first use and kept for the life of the process.
    static CRRoadManager* getInstance();

    // Forgets every segment made: the next one starts a new road.
    void clear();
    // Makes the segment after the last one (the first one of a road when there is none), remembers it and
    // returns it.
    CRRoadPoint addRandPoints();

private:
    CRRoadManager() = default;

    // Every segment since the last clear(), oldest first; only the newest is read.
    std::vector<CRRoadPoint> m_history;
};
