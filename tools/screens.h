// tools/screens.h -- the full-screen pictures: level backgrounds, title, level cleared
#pragma once
#include "tools/draw.h"

enum {
    SCREEN_W = 320, SCREEN_H = 240,
    BACKGROUND_COUNT = 9,
    WALL_LEFT = 8,          // the playfield lies right of the left wall...
    WALL_RIGHT = 312,       // ...left of the right wall...
    CEILING = 8,            // ...below the ceiling...
    FLOOR_LINE = 200,       // ...and above the floor
    HUD_TOP = 208           // the quiet strip the HUD is drawn on (at y 209 to 238)
};

void background_draw(Canvas &c, int n);    // n = 1..9, one calm scene each
void title_draw(Canvas &c);
void cleared_draw(Canvas &c, int n);       // n = 1 or 2, two different pictures
