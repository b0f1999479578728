// world/player_update.h -- one frame of the player
#pragma once
#include "world/field.h"

// What carries the player in a frame.
enum Support {
    SUPPORT_NONE = 999,
    SUPPORT_FLOOR = 0,
    SUPPORT_LADDER_FOOT = 1,
    SUPPORT_LADDER_BODY = 2,
    SUPPORT_LADDER_TOP = 3,
    SUPPORT_BLOCK = 4,
    SUPPORT_FALLING = 5
};


void player_update();
