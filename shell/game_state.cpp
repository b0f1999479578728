// shell/game_state.cpp -- the game's state, level and the two frame counters
#include "shell/game.h"

int game_state = STATE_TITLE;
int level = 1;
int frame_counter = 1;
int ball_phase = 0;

void game_state_reset()
{
    game_state = STATE_TITLE;
    level = 1;
    frame_counter = 1;
    ball_phase = 0;
}
