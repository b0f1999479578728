// world/scenery.h -- the level's still picture: its background with every block and ladder drawn in, kept in a copy of the screen
#pragma once

// 0 draws every pass the old way (the background, then the blocks and ladders
// on the screen); the frame loop's drawing then matches a build without the
// copy, which the tests compare against. 1 at start.
extern int scenery_enabled;

// The background of the level (loaded if it starts a new one), the shield
// ring, every block, then every ladder: the pixels of drawing them in that
// order. The background with the blocks and ladders comes from the copy,
// first brought up to what the tables hold now: only the rectangles of what
// changed are drawn again there, and reported to graphics/screen_damage as
// drawn over. Where the ring meets a block or a ladder, the background is put
// back under the ring's rectangle, the ring drawn and they are drawn again
// over it, clipped to the rectangle. Without the copy (disabled, or a keyed,
// missing or differently shaped background that SDL's copy would not copy
// byte for byte) all is drawn in that order on the screen.
void scenery_draw(int level);

// Frees the copy and forgets what it held.
void scenery_forget();
