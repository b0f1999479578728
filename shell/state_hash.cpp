// shell/state_hash.cpp -- one number for the whole game state, to tell two runs apart
#include "shell/state_hash.h"

#include <stddef.h>
#include <initializer_list>

#include "graphics/sprite_object.h"
#include "shell/game.h"
#include "world/ball.h"
#include "world/block.h"
#include "world/bonus.h"
#include "world/ladder.h"
#include "world/player.h"
#include "world/popup.h"
#include "world/shot.h"

static const uint64_t FNV_PRIME = 1099511628211ull;

uint64_t hash_bytes(uint64_t h, const void *data, size_t size)
{
    const unsigned char *p = (const unsigned char *)data;
    for (size_t i = 0; i < size; i++) {
        h ^= p[i];
        h *= FNV_PRIME;
    }
    return h;
}

static void mix(uint64_t &h, const void *data, size_t size)
{
    h = hash_bytes(h, data, size);
}

// Every record but Ball is ints alone, so its bytes hold no padding; a ball is
// hashed up to its last field, leaving the tail padding out.
uint64_t game_state_hash()
{
    uint64_t h = HASH_START;
    mix(h, &Player, sizeof Player);
    for (const Ball &b : balls)
        mix(h, &b, offsetof(Ball, in_contact) + sizeof b.in_contact);
    mix(h, blocks, sizeof blocks);
    mix(h, ladders, sizeof ladders);
    mix(h, shots, sizeof shots);
    mix(h, bonus_items, sizeof bonus_items);
    mix(h, popups, sizeof popups);
    mix(h, sprite_objects, sizeof sprite_objects);
    for (int v : { game_state, level, frame_counter, ball_phase })
        mix(h, &v, sizeof v);
    return h;
}
