// world/ladder.h -- the ladders and their three zones
#pragma once

enum { LADDER_COUNT = 10, LADDER_NONE = -1, LADDER_W = 22, RUNG_H = 4 };

// A zone, stored x, y, w, h.
struct Zone {
    int x, y, w, h;
};

struct Ladder {
    int x, y;
    int h, w;
    int active;
    int rungs;
    Zone top_rect;      // the 4 pixels above the top rung
    Zone body_rect;     // the ladder but its lowest 4 pixels
    Zone bottom_rect;   // the lowest 4 pixels
};

extern Ladder ladders[LADDER_COUNT];

void ladders_clear();
// Returns the new ladder's slot, or LADDER_NONE when all 10 are in use (nothing is written).
int ladder_create(int x, int y, int rungs);
void ladder_draw(int i);
