// tests/support/game_globals.cpp -- the game's globals put back as a fresh process has them
#include "tests/support/game_globals.h"

#include <string.h>

#include "graphics/image.h"
#include "graphics/sprite_object.h"
#include "shell/game.h"
#include "shell/input.h"
#include "shell/pacing.h"
#include "world/ball.h"
#include "world/block.h"
#include "world/bonus.h"
#include "world/ladder.h"
#include "world/player.h"
#include "world/popup.h"
#include "world/shot.h"

void game_globals_reset()
{
    memset(balls, 0, sizeof balls);
    memset(blocks, 0, sizeof blocks);
    memset(ladders, 0, sizeof ladders);
    memset(shots, 0, sizeof shots);
    memset(bonus_items, 0, sizeof bonus_items);
    memset(popups, 0, sizeof popups);
    memset(sprite_objects, 0, sizeof sprite_objects);
    memset(&Player, 0, sizeof Player);
    game_state = STATE_TITLE;
    level = 1;
    frame_counter = 1;
    ball_phase = 0;
    button_up = button_left = button_down = button_right = 0;
    button_a = button_b = button_x = 0;
    quit_requested = 0;
    shutdown_requested = 0;
    show_fps = 0;
    volume = VOLUME_START;
    frame_start = 0;
    delay_calls = 0;
    delay_window_start = 0.0f;
    delay_ms = 0.0f;
    fps_frames = 0;
    fps_window_start = 0.0f;
    fps_text[0] = '\0';
    background_loaded_level = 0;
}
