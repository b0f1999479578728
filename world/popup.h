// world/popup.h -- combo and extra-life popups rising from the playfield
#pragma once

enum { POPUP_COUNT = 10 };
enum { POPUP_COMBO = 1, POPUP_EXTRA_LIFE = 6 };
enum { POPUP_COMBO_FRAMES = 20, POPUP_EXTRA_LIFE_FRAMES = 100 };

struct ScorePopup {
    int x, y;
    int kind;
    int timer;      // frames left to show
    int active;
    int value;      // combo number, 0 for the extra life
};

extern ScorePopup popups[POPUP_COUNT];

void popups_clear();
void popup_add(int kind, int x, int y, int value);  // lost when all 10 are in use
void popup_draw(int i);
