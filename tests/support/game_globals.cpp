// tests/support/game_globals.cpp -- the game's globals put back as a fresh process has them
#include "tests/support/game_globals.h"

#include <string.h>

#include "graphics/image.h"
#include "graphics/sprite_object.h"
#include "shell/game.h"
#include "shell/input.h"
#include "shell/pacing.h"
#include "world/scenery.h"
#include "world/world_reset.h"

void game_globals_reset()
{
    world_reset();
    memset(sprite_objects, 0, sizeof sprite_objects);
    game_state_reset();
    input_reset();
    pacing_reset();
    background_loaded_level = 0;
    scenery_forget();
    scenery_enabled = 1;
}
