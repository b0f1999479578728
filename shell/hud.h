// shell/hud.h -- digit text, the HUD below the playfield, and the full-screen screens
#pragma once

void text_draw_small(const char *text, int x, int y);  // characters 6 pixels apart
void text_draw_large(const char *text, int x, int y);  // characters 13 pixels apart
void hud_draw();
void score_level_draw();
void game_over_frame_draw(int x);
void level_cleared_screen_show();
void title_screen_show();
