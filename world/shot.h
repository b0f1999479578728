// world/shot.h -- the shots in flight
#pragma once

enum { SHOT_COUNT = 15, SHOT_NONE = -1 };
enum { SHOT_WIDTH = 9, SHOT_RISE_PER_FRAME = 2, SHOT_STICK_FRAMES = 120 };

struct Shot {
    int x, y;           // left edge and tip
    int box_x, box_y;   // always 0
    int length;         // base_y - y
    int width;          // always 9
    int kind;           // 1, 2 or 3: the weapon that fired it
    int active;
    int stick_timer;    // frames left while stuck, -1 not stuck
    int base_y;         // the foot, fixed at firing
};

extern Shot shots[SHOT_COUNT];

void shots_clear();
// Fires a shot of kind at the player; returns its slot, or SHOT_NONE when the kind
// is not 1..3 or every slot is in use (nothing is written then).
int shot_fire(int kind);
void shot_update(int i);
void shot_draw(int i);
