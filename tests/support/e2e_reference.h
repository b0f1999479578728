// tests/support/e2e_reference.h -- what the screen should show, drawn in this process by the game's own code
#pragma once
#include <string>

#include "tests/support/e2e_x11.h"

// Starts SDL headless, changes to game_dir (the folder holding romdisk/) and
// loads the sprite sheet and catalogue as the game's start-up does. Returns
// false, loading nothing, when a picture the references need is missing.
bool e2e_reference_open(const std::string &game_dir);

// Part of the 320x240 screen as drawn so far (the whole of it by default).
E2eImage e2e_reference_screen(int x = 0, int y = 0, int w = 320, int h = 240);

// Each of these draws onto the headless screen with the game's functions.
void e2e_reference_draw_title();
// The first level's background and the HUD of a new game (3 lives, score 0, level 1).
void e2e_reference_draw_field();
// The player showing catalogue picture `image` at (x, 168).
void e2e_reference_draw_player(int image, int x);
// A shot of weapon 1, `length` pixels long with its foot on the floor, fired
// by a player standing at player_x.
void e2e_reference_draw_shot(int player_x, int length);
// The FPS display showing `number`.
void e2e_reference_draw_fps(int number);
