// shell/frame_loop.cpp -- one pass of the frame loop per game state, and the end of every pass
#include "shell/game.h"

#include "graphics/image.h"
#include "graphics/sprite_object.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "shell/hud.h"
#include "shell/input.h"
#include "shell/pacing.h"
#include "sound/sound.h"
#include "world/ball.h"
#include "world/ball_motion.h"
#include "world/block.h"
#include "world/bonus.h"
#include "world/field.h"
#include "world/ladder.h"
#include "world/level.h"
#include "world/player.h"
#include "world/player_update.h"
#include "world/popup.h"
#include "world/random.h"
#include "world/scenery.h"
#include "world/shot.h"

enum {
    SLIDE_START_X = 320,        // the game-over banner slides in from the right edge
    SLIDE_END_X = 92,
    SLIDE_STEP = 3
};

// The waits and the pause sleep this long after a poll that found no event,
// so that a waiting screen leaves the processor idle; a press held a few
// milliseconds still spans several polls. A poll that found events is
// followed by the next at once, as more may be queued behind them.
enum { WAIT_POLL_MS = 1 };

// Returns the polls crossed after this one: in a headless playback those up
// to the journal's next event find nothing either, and are crossed at once,
// each with its sleep (the caller adds its own part of each).
static unsigned wait_poll()
{
    unsigned before = events_taken_count();
    input_poll();
    if (events_taken_count() != before)
        return 0;
    clock_delay(WAIT_POLL_MS);
    unsigned crossed = events_quiet_polls_cross();
    clock_delay(crossed * WAIT_POLL_MS);
    return crossed;
}

// Whether an A wait ends now: on the window's close button or a terminate
// signal always, on a quit (SELECT too) only with stop_on_quit.
static int a_wait_over(int stop_on_quit)
{
    return shutdown_requested || (stop_on_quit && quit_requested);
}

// Waits for A to be pressed and released; if A is held already, its release is
// enough. One discarded random draw follows every poll, so the waiting time
// changes the levels that follow.
static void a_wait(int stop_on_quit)
{
    while (button_a == 0 && !a_wait_over(stop_on_quit)) {
        random_skip(wait_poll());
        random_next();
    }
    while (button_a == 1 && !a_wait_over(stop_on_quit)) {
        random_skip(wait_poll());
        random_next();
    }
}

// X pressed (or the window lost the focus): the pause banner over the stopped
// picture and every sound held, until X is released, pressed again and that
// press released; then the sounds go on where they were. SELECT takes effect
// after it; the close button and the signals end it at once. Nothing of the
// game changes: the pass goes on as if there had been no pause.
static void pause_wait()
{
    pause_banner_draw();
    screen_flip();
    sound_pause_all();
    while (button_x == 1 && !shutdown_requested)
        wait_poll();
    while (button_x != 1 && !shutdown_requested)
        wait_poll();
    while (button_x == 1 && !shutdown_requested)
        wait_poll();
    sound_resume_all();
}

static void play_pass()
{
    frame_begin();
    if (button_x == 1)
        pause_wait();
    sound_play(SOUND_MUSIC, -1);
    int score_before = Player.score;
    scenery_draw(level);
    player_update();
    for (int i = 0; i < SHOT_COUNT; i++) {
        shot_update(i);
        shot_draw(i);
    }
    // Each ball is counted before its own update, so the pass that bursts the
    // last ball still counts it.
    int balls_active = 0;
    for (int i = 0; i < BALL_COUNT; i++) {
        balls_active += balls[i].active;
        if (ball_phase_moves())
            ball_update(i);
        if (!balls_freeze_hidden())
            ball_draw(i);
    }
    for (int i = 0; i < BONUS_ITEM_COUNT; i++) {
        bonus_update(i);
        bonus_draw(i);
    }
    if (balls_active == 0)
        game_state = STATE_LEVEL_CLEARED;
    player_draw();
    for (int i = 0; i < POPUP_COUNT; i++)
        popup_draw(i);
    hud_draw();
    player_extra_lives_give(score_before);
}

// The balls stand still while the player shows the dying picture, rises and
// drifts away; then the level is built again, or the game is over.
static void dying_pass()
{
    for (int i = 0; i < PLAYER_DYING_FRAMES; i++) {
        background_show(level);
        for (int j = 0; j < LADDER_COUNT; j++)
            ladder_draw(j);
        for (int j = 0; j < BALL_COUNT; j++)
            ball_draw(j);
        for (int j = 0; j < BLOCK_COUNT; j++)
            block_draw(j);
        player_draw();
        player_dying_step(i);
        screen_flip();
    }
    sound_stop(SOUND_MUSIC);
    sprite_objects_clear();
    player_reset_life();
    level_setup(level);
    game_state = Player.lives <= 0 ? STATE_GAME_OVER : STATE_PLAY;
}

static void game_over_pass()
{
    sound_stop(SOUND_MUSIC);
    sound_play(SOUND_GAME_OVER, 0);
    sprite_objects_clear();
    for (int x = SLIDE_START_X; x >= SLIDE_END_X; x -= SLIDE_STEP) {
        game_over_frame_draw(x);
        screen_flip();
    }
    a_wait(0);
    sound_stop(SOUND_GAME_OVER);
    player_reset_game();
    level_setup(1);
    level = 1;
    game_state = STATE_TITLE;
}

static void level_cleared_pass()
{
    sound_stop(SOUND_MUSIC);
    sprite_objects_clear();
    sound_play(SOUND_LEVEL_CLEARED, 0);
    level_cleared_screen_show();
    screen_flip();
    frame_delay();
    input_poll();
    a_wait(0);
    level += 1;
    if (level > LEVEL_COUNT)
        level = 1;     // score and lives carry on
    player_reset_life();
    level_setup(level);
    game_state = STATE_PLAY;
    sound_stop(SOUND_LEVEL_CLEARED);
}

static void title_pass()
{
    sprite_objects_clear();
    title_screen_show();
    screen_flip();
    a_wait(1);
    game_state = STATE_PLAY;
    player_reset_game();
    level_setup(level);
}

// Every pass ends alike, whatever its state drew.
static int frame_finish()
{
    if (show_fps == 1)
        fps_draw();
    screen_flip();
    sound_check_done(SOUND_SHOT);
    sound_check_done(SOUND_BURST);
    ball_phase += 1;
    if (ball_phase >= BALL_PHASE_CYCLE)
        ball_phase = 0;
    frame_counter += 1;
    if (frame_counter > FRAME_COUNTER_CYCLE)
        frame_counter = 1;
    events_focus_pause(game_state == STATE_PLAY);  // a lost focus pauses the play pass next
    input_poll();
    events_focus_pause(0);
    if (quit_requested == 1)
        return 1;
    frame_end(FRAME_PERIOD_MS);
    return 0;
}

int game_pass()
{
    switch (game_state) {
    case STATE_PLAY:          play_pass(); break;
    case STATE_DYING:         dying_pass(); break;
    case STATE_GAME_OVER:     game_over_pass(); break;
    case STATE_LEVEL_CLEARED: level_cleared_pass(); break;
    case STATE_TITLE:         title_pass(); break;
    }
    return frame_finish();
}

void game_loop()
{
    while (!game_pass()) {
    }
}
