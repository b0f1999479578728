// tests/support/world_fixture.h -- empty world tables and a sheet whose pixels name their place
#pragma once
#include <SDL/SDL.h>

// Screen colour that no sheet pixel has, so untouched screen pixels are known.
enum { WORLD_BLANK = 0xFFFF };

// Headless video and audio, every world table and sprite object empty, the player
// reset for a new game, level 1, frame_counter 1 and the sound marks cleared.
void world_fixture_reset();

// Makes image slot 1 a 320 x 240 sheet in the screen's format whose pixel at
// (x, y) is world_sheet_value(x, y), without a colour key.
void world_sheet_make();
Uint16 world_sheet_value(int x, int y);

void world_screen_fill(Uint16 value);
Uint16 world_screen_at(int x, int y);

// Whether the screen shows the sheet's w x h rectangle at (sx, sy) exactly at (dx, dy).
bool world_screen_shows(int sx, int sy, int w, int h, int dx, int dy);
// Whether every screen pixel of the w x h rectangle at (x, y) is still WORLD_BLANK.
bool world_screen_blank(int x, int y, int w, int h);
