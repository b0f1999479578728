// tests/support/game_globals.h -- the game's globals put back as a fresh process has them
#pragma once

// Zero-fills the world's tables, the sprite objects and the player, and gives
// the shell's state, counters, button flags, volume, pacing and background memo
// their values at program start. The loaded pictures, the catalogue and the
// sounds are left as they are.
void game_globals_reset();
