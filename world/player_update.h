// world/player_update.h -- one frame of the player
#pragma once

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

enum { PLAYER_MIN_X = 8, PLAYER_MAX_X = 283, PLAYER_FLOOR_Y = 168 };

void player_update();
