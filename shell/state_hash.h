// shell/state_hash.h -- one number for the whole game state, to tell two runs apart
#pragma once
#include <stddef.h>
#include <stdint.h>

// FNV-1a: the start value, and the value after mixing in size bytes at data.
const uint64_t HASH_START = 14695981039346656037ull;
uint64_t hash_bytes(uint64_t h, const void *data, size_t size);

// FNV-1a over the player, every world table, the sprite objects, the game
// state, the level and both pass counters. Equal runs give equal hashes; it
// does not cover the screen, the sounds, the clock or the pacing.
uint64_t game_state_hash();
