// world/world_reset.h -- the world's tables emptied: their slots freed, or zero-filled as at program start
#pragma once

// Frees every slot of the balls, blocks, ladders, shots, bonus items and
// popups, as a level build does first; the player and the sprite objects stay.
void world_tables_clear();

// Zero-fills the balls, blocks, ladders, shots, bonus items, popups and the
// player: every slot, used or not, as a fresh process has them (the *_clear
// functions only mark the slots free).
void world_reset();
