// The four arms of the fight game's cross, shared by the layer and its fighters.
#pragma once

enum KFDirection : int {
    KF_DIRECTION_LEFT = 0,
    KF_DIRECTION_RIGHT = 1,
    KF_DIRECTION_TOP = 2,
    KF_DIRECTION_BOTTOM = 3,
};
