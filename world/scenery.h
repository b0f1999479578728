// world/scenery.h -- the level's still picture: its background with every block and ladder drawn in, kept in a copy of the screen
#pragma once

// 0 draws every pass the old way (the background, then the blocks and ladders
// on the screen); the frame loop's drawing then matches a build without the
// copy, which the tests compare against. 1 at start.
extern int scenery_enabled;

// Loads the level's background if it starts a new one and copies the still
// picture over the whole screen: the background with, in table order, every
// block then every ladder drawn on it. The copy is first brought up to what
// those tables hold now (only the rectangles of what changed are drawn again,
// and reported to graphics/screen_damage as drawn over). Returns 1 when the
// blocks and ladders are on the screen; 0 when only the background was copied
// (the copy disabled, or one that SDL's copy could not stand for: a keyed or
// missing background, a screen of another size or format): the caller draws
// them itself.
int scenery_show(int level);

// After scenery_show returned 1 and before anything else is drawn: draws
// draw() as if it had been drawn on the bare background before the blocks and
// ladders: where they meet the rectangle x, y, w, h that draw() covers, the
// background is put back there first and they are drawn again over it,
// clipped to the rectangle.
void scenery_under_draw(int x, int y, int w, int h, void (*draw)());

// Blocks, then ladders, in table order: what the copy holds over the background.
void scenery_things_draw();

// Frees the copy and forgets what it held.
void scenery_forget();
