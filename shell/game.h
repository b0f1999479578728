// shell/game.h -- start-up, the frame loop and the game states
#pragma once

enum GameState {
    STATE_PLAY = 0,
    STATE_DYING = 1,
    STATE_GAME_OVER = 2,
    STATE_LEVEL_CLEARED = 4,
    STATE_TITLE = 5
};

enum {
    LEVEL_COUNT = 25,
    FRAME_PERIOD_MS = 20,       // the play state's frame
    FRAME_COUNTER_CYCLE = 50,   // frame_counter runs 1..50
    BALL_PHASE_CYCLE = 6        // ball_phase runs 0..5
};

extern int game_state;      // a GameState
extern int level;           // 1..25
extern int frame_counter;   // 1..50, advanced once per pass
extern int ball_phase;      // 0..5, advanced once per pass; balls move on 0, 2 and 4

// The four above back to their values at program start: the title, level 1.
void game_state_reset();

// Start-up (video, sounds, sheet, catalogue, tables), then the frame loop until quit.
void game_run();

// After the loop: closes the audio device and hands over to the menu program.
// Returns only when the menu program cannot be started.
void game_shutdown();

// SDL, joystick 0 and the 320x240 16-bit screen; any failure ends the process.
void video_init();

// The start-up sequence alone: everything game_run does before its first pass.
void game_startup();

// One pass of the frame loop: the work of game_state, then the end of frame.
// Returns 1 when quit was requested and the loop must end, else 0.
int game_pass();

// The passes themselves: game_pass until it returns 1.
void game_loop();
