// A cell of the queue game's board: row 1 to 11 from the top, column 1 to 11 from the left, 0 and 12 the
// cells just outside the board.
#pragma once

struct GSPos {
    int row = 0;
    int column = 0;

    friend bool operator==(const GSPos&, const GSPos&) = default;
};
