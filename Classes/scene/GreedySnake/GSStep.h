// One entry of the queue's walk: at this cell, walk one cell this way.
#pragma once

struct GSStep {
    enum Direction : int {
        DOWN = 1,
        UP = 2,
        LEFT = 3,
        RIGHT = 4,
    };

    int row = 0;
    int column = 0;
    Direction direction = DOWN;

    friend bool operator==(const GSStep&, const GSStep&) = default;
};
