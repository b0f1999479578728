// tests/support/motion_fixture.h -- solid catalogue pictures and an empty world for the motion tests
#pragma once

// Fills sprite_images for ids 1-4 (filled ellipses: the balls), 10-18, 20-27 and
// 30-31 (filled rectangles) with opaque surfaces of the catalogue's sizes, so pixel
// contacts behave like the game's without the romdisk.
void motion_fill_catalogue();

// The catalogue above, every world table and sprite object empty, the player after
// a new-game reset, the play state on level 1, frame_counter 1, no button held.
void motion_reset_world();
