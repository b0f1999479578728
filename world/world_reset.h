// world/world_reset.h -- every table of the world zero-filled, as at program start
#pragma once

// Zero-fills the balls, blocks, ladders, shots, bonus items, popups and the
// player: every slot, used or not, as a fresh process has them (the *_clear
// functions only mark the slots free).
void world_reset();
