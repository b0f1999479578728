// bench/scene.cpp -- staging and running the benchmark scenes on the real frame loop
#include "bench/scene.h"
#include "bench/scene_worst.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <vector>

#include "graphics/image.h"
#include "graphics/sprite_object.h"
#include "platform/buttons.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/romdisk.h"
#include "shell/game.h"
#include "shell/hud.h"
#include "shell/state_hash.h"
#include "shell/input.h"
#include "sound/sound.h"
#include "world/ball.h"
#include "world/block.h"
#include "world/bonus.h"
#include "world/ladder.h"
#include "world/player.h"
#include "world/popup.h"
#include "world/shot.h"
#include "world/world_reset.h"
#include "tests/support/button_script.h"

const SceneInfo scene_infos[SCENE_COUNT] = {
    //  name                 level  measured passes
    { "full-screen copy",     0,    SCENE_PLAY_PASSES },
    { "start-up to title",    0,    1 },
    { "level 1",              1,    SCENE_PLAY_PASSES },
    { "level 17, 28 balls",   17,   SCENE_PLAY_PASSES },
    { "level 23",             23,   SCENE_PLAY_PASSES },
    { "level 25",             25,   SCENE_PLAY_PASSES },
    { "level-cleared screen", 1,    SCENE_CLEARED_PASSES },
    { "level 4, first pass",  4,    1 },
    { "every table full",     1,    SCENE_PLAY_PASSES },
    { "pixel-test bound",     1,    SCENE_PLAY_PASSES },
    { "level 25 with extras", 25,   SCENE_PLAY_PASSES },
    { "title screen",         0,    1 },
    { "picture load",         0,    SCENE_PICTURES },
};

// The pictures the game loads while it runs, each with the slot it goes to.
static const struct {
    int file;
    int slot;
} scene_pictures[SCENE_PICTURES] = {
    { ROMDISK_TITLE,              SLOT_PICTURE },
    { ROMDISK_CLEARED_EVEN,       SLOT_PICTURE },
    { ROMDISK_CLEARED_ODD,        SLOT_PICTURE },
    { ROMDISK_BACKGROUND_1,       SLOT_BACKGROUND },
    { ROMDISK_BACKGROUND_1 + 1,   SLOT_BACKGROUND },
    { ROMDISK_BACKGROUND_1 + 2,   SLOT_BACKGROUND },
    { ROMDISK_BACKGROUND_1 + 3,   SLOT_BACKGROUND },
    { ROMDISK_BACKGROUND_1 + 4,   SLOT_BACKGROUND },
    { ROMDISK_BACKGROUND_1 + 5,   SLOT_BACKGROUND },
    { ROMDISK_BACKGROUND_1 + 6,   SLOT_BACKGROUND },
    { ROMDISK_BACKGROUND_1 + 7,   SLOT_BACKGROUND },
    { ROMDISK_BACKGROUND_LAST,    SLOT_BACKGROUND },
};
static int scene_picture;   // the picture the next measured pass loads

const int growth_balls[GROWTH_BALL_ROWS] = { 1, 4, 8, 16, 28 };
const int growth_blocks[GROWTH_BLOCK_COLUMNS] = { 0, 16, 50 };

enum {
    POLL_MS = 1,            // virtual time that passes with every poll
    SCRIPT_CYCLE = 100,     // the walking script repeats every 100 passes
    WALK_RIGHT_FROM = 0, WALK_RIGHT_TO = 40,
    WALK_LEFT_FROM = 50, WALK_LEFT_TO = 90,
    FIRE_EVERY = 25, FIRE_AT = 10, FIRE_HELD = 2,
    SPLIT_ALL_MAX_PASSES = 400  // level 17 splits its balls well within this
};

// The growth scenes' blocks: a grid of 9 columns and 6 rows above the floor,
// every kind in turn; the balls: every size in turn, spread over the field.
enum {
    GRID_X = 12, GRID_DX = 33, GRID_COLUMNS = 9,
    GRID_Y = 30, GRID_DY = 22,
    GROWTH_BALL_X = 16, GROWTH_BALL_DX = 9,
    GROWTH_BALL_Y = 20, GROWTH_BALL_DY = 12, GROWTH_BALL_ROWS_Y = 4
};

static int started;
static int scene_pass_number;

// Pushes the inputs due at this poll, in the order they were scheduled.
static void scene_feed(unsigned poll)
{
    clock_advance(POLL_MS);
    script_push_due(poll, 0);
}

// An input at the given poll counted from the next one to begin.
static void input_schedule(unsigned polls_ahead, int button, int pressed)
{
    script_add(events_poll_count() + polls_ahead, button, pressed);
}

static void fail(const char *what)
{
    fprintf(stderr, "bench: %s\n", what);
    exit(2);
}

void scene_startup()
{
    if (!started) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (chdir(BALLBURST_GAME_DIR) != 0)
            fail("cannot change to the build folder");
        if (access(romdisk_paths[ROMDISK_SHEET], R_OK) != 0)
            fail("romdisk/ is missing: build the romdisk target first");
        clock_use_virtual(0);
        events_set_feed(scene_feed);
    }
    started = 1;
    game_startup();
    // The title pass's own first steps, up to its first frame.
    sprite_objects_clear();
    title_screen_show();
    screen_flip();
}

void scene_shutdown()
{
    for (int c = 0; c < SOUND_CHANNEL_COUNT; c++) {
        if (sound_chunks[c])
            Mix_FreeChunk(sound_chunks[c]);
        sound_chunks[c] = 0;
        sound_playing[c] = 0;
    }
    Mix_CloseAudio();
    SDL_Quit();
    screen = 0;
    background_loaded_level = 0;
    game_state = STATE_TITLE;
}

// A life taken by a ball would start the dying sequence and build the level
// again; the scenes keep playing instead.
static void player_kept_alive()
{
    if (game_state == STATE_DYING) {
        game_state = STATE_PLAY;
        Player.lives += 1;
    }
}

void scene_play_passes(int count)
{
    for (int i = 0; i < count; i++) {
        game_pass();
        player_kept_alive();
    }
}

// From any state: the title with `level` set, and A pressed and released in
// its wait; the title pass then builds the level.
void scene_level_enter(int number)
{
    script_clear();
    game_state = STATE_TITLE;
    level = number;
    input_schedule(0, BUTTON_A, 1);
    input_schedule(1, BUTTON_A, 0);
    game_pass();
    if (game_state != STATE_PLAY || level != number)
        fail("the title did not start the level");
}

int scene_balls_active()
{
    int count = 0;
    for (const Ball &b : balls)
        count += b.active == 1;
    return count;
}

// Level 17 at its most balls: a split-all item dropped onto the player, who
// picks it up; the balls then split every tenth frame until all are smallest.
static void level17_split_all()
{
    bonus_drop(BONUS_SPLIT_ALL, Player.x, Player.y);
    scene_play_passes(1);
    if (Player.split_all != 1)
        fail("the player did not pick up the split-all item");
    for (int i = 0; i < SPLIT_ALL_MAX_PASSES && Player.split_all == 1; i++)
        scene_play_passes(1);
    if (Player.split_all == 1)
        fail("the split-all did not finish");
}

void scene_stage(int scene)
{
    scene_pass_number = 0;
    show_fps = 0;
    switch (scene) {
    case SCENE_STARTUP:
        if (started)
            scene_shutdown();
        break;
    case SCENE_LEVEL_17:
        scene_level_enter(17);
        level17_split_all();
        scene_play_passes(SCENE_WARMUP_PASSES);
        break;
    case SCENE_LEVEL_CLEARED:
        scene_level_enter(scene_infos[scene].level);
        scene_play_passes(SCENE_WARMUP_PASSES);
        break;
    case SCENE_TABLES_FULL:
    case SCENE_PIXEL_BOUND:
    case SCENE_LEVEL_25_EXTRAS:
        worst_stage(scene);
        break;
    case SCENE_TITLE:
        break;
    case SCENE_PICTURE_LOADS:
        scene_picture = 0;
        break;
    case SCENE_LEVEL_ENTRY:
        // Another background first, so the level's own is loaded again.
        scene_level_enter(1);
        scene_play_passes(1);
        scene_level_enter(scene_infos[scene].level);
        break;
    default:
        scene_level_enter(scene_infos[scene].level ? scene_infos[scene].level : 1);
        scene_play_passes(SCENE_WARMUP_PASSES);
        break;
    }
}

// Walks right, stands, walks left, stands; fires a short press every 25 passes when asked.
static void script_inputs(int n, int fires)
{
    int t = n % SCRIPT_CYCLE;
    if (t == WALK_RIGHT_FROM)
        input_schedule(0, BUTTON_RIGHT, 1);
    if (t == WALK_RIGHT_TO)
        input_schedule(0, BUTTON_RIGHT, 0);
    if (t == WALK_LEFT_FROM)
        input_schedule(0, BUTTON_LEFT, 1);
    if (t == WALK_LEFT_TO)
        input_schedule(0, BUTTON_LEFT, 0);
    if (fires && n % FIRE_EVERY == FIRE_AT)
        input_schedule(0, BUTTON_A, 1);
    if (fires && n % FIRE_EVERY == FIRE_AT + FIRE_HELD)
        input_schedule(0, BUTTON_A, 0);
}

// The level-cleared pass needs a play pass that counts no ball before it, and
// A pressed and released in its wait (after the poll it makes first).
static void cleared_prepare()
{
    if (game_state == STATE_PLAY) {
        balls_clear();
        scene_play_passes(1);
    }
    if (game_state != STATE_LEVEL_CLEARED)
        fail("the level was not cleared");
    input_schedule(1, BUTTON_A, 1);
    input_schedule(2, BUTTON_A, 0);
}

void scene_pass_prepare(int scene)
{
    switch (scene) {
    case SCENE_COPY:
    case SCENE_STARTUP:
    case SCENE_TITLE:
    case SCENE_PICTURE_LOADS:
        return;
    case SCENE_LEVEL_CLEARED:
        cleared_prepare();
        return;
    case SCENE_TABLES_FULL:
    case SCENE_PIXEL_BOUND:
    case SCENE_LEVEL_25_EXTRAS:
        // Everything in place again; the player stands still.
        worst_prepare(scene);
        return;
    default:
        // Level 17 and the growth scenes keep their balls: no shots.
        script_inputs(scene_pass_number++, scene != SCENE_LEVEL_17 && scene != SCENE_GROWTH);
        return;
    }
}

void scene_pass_run(int scene)
{
    switch (scene) {
    case SCENE_COPY:
        blit_from_slot(SLOT_BACKGROUND, 0, 0, SCREEN_W, SCREEN_H, 0, 0);
        return;
    case SCENE_STARTUP:
        scene_startup();
        return;
    case SCENE_TITLE:
        title_screen_show();
        screen_flip();
        return;
    case SCENE_PICTURE_LOADS:
        image_load(romdisk_paths[scene_pictures[scene_picture].file], scene_pictures[scene_picture].slot);
        blit_from_slot(scene_pictures[scene_picture].slot, 0, 0, SCREEN_W, SCREEN_H, 0, 0);
        scene_picture = (scene_picture + 1) % SCENE_PICTURES;
        // The background slot now holds another level's picture.
        background_loaded_level = 0;
        return;
    case SCENE_LEVEL_CLEARED:
        game_pass();
        if (game_state != STATE_PLAY)
            fail("the level-cleared screen did not start the next level");
        return;
    default:
        game_pass();
        player_kept_alive();
        if (game_state != STATE_PLAY)
            fail("a play scene left the play state");
        return;
    }
}

void scene_stage_growth(int ball_count, int block_count)
{
    scene_pass_number = 0;
    scene_level_enter(1);
    // A level build's own order: objects freed, player reset, tables emptied.
    sprite_objects_clear();
    player_reset_life();
    world_tables_clear();
    for (int i = 0; i < block_count; i++) {
        int kind = BLOCK_KIND_FIRST + i % (BLOCK_KIND_LAST - BLOCK_KIND_FIRST + 1);
        block_create(GRID_X + GRID_DX * (i % GRID_COLUMNS), GRID_Y + GRID_DY * (i / GRID_COLUMNS), kind);
    }
    for (int i = 0; i < ball_count; i++) {
        int size = BALL_SIZE_LARGEST + i % BALL_SIZE_SMALLEST;
        int x = GROWTH_BALL_X + GROWTH_BALL_DX * i;
        int y = GROWTH_BALL_Y + GROWTH_BALL_DY * (i % GROWTH_BALL_ROWS_Y);
        ball_spawn(x, y, size, i % 2 ? +1 : -1, +1);
    }
    scene_play_passes(SCENE_WARMUP_PASSES);
}

uint64_t scene_state_hash()
{
    return game_state_hash();
}

uint64_t scene_screen_hash()
{
    uint64_t h = HASH_START;
    if (SDL_MUSTLOCK(screen))
        SDL_LockSurface(screen);
    const Uint8 *row = (const Uint8 *)screen->pixels;
    for (int y = 0; y < screen->h; y++, row += screen->pitch)
        h = hash_bytes(h, row, (size_t)screen->w * screen->format->BytesPerPixel);
    if (SDL_MUSTLOCK(screen))
        SDL_UnlockSurface(screen);
    return h;
}
