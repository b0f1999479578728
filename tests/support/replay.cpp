// tests/support/replay.cpp -- the real frame loop driven headless by a script of button inputs
#include "tests/support/replay.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "graphics/image.h"
#include "graphics/sprite_object.h"
#include "platform/buttons.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "shell/game.h"
#include "shell/input.h"
#include "shell/pacing.h"
#include "shell/state_hash.h"
#include "sound/sound.h"
#include "tests/support/game_globals.h"
#include "world/ball.h"
#include "world/block.h"
#include "world/bonus.h"
#include "world/ladder.h"
#include "world/player.h"
#include "world/popup.h"
#include "world/shot.h"

enum { REPLAY_POLL_MS = 1 };    // virtual time that passes with every poll

static std::vector<ReplayInput> pushed;     // every input pushed, with its poll
static std::vector<uint64_t> hashes;
static ReplayBot bot;
static unsigned limit;
static unsigned current_poll;
static int in_feed;
static int timed_out;
static std::string saved_dir;

static void push_input(unsigned poll, int button, int pressed)
{
    button_push(button, pressed);
    pushed.push_back({ poll, button, pressed });
}

// Past the limit: quit, then A and X pressed and released, round and round.
static void drive_out(unsigned poll)
{
    if (!timed_out) {
        timed_out = 1;
        ADD_FAILURE() << "the run reached its limit of " << limit << " polls";
    }
    switch ((poll - limit) % 3) {
    case 0:
        push_input(poll, REPLAY_QUIT, 1);
        break;
    case 1:
        push_input(poll, BUTTON_A, 1);
        push_input(poll, BUTTON_X, 1);
        break;
    case 2:
        push_input(poll, BUTTON_A, 0);
        push_input(poll, BUTTON_X, 0);
        break;
    }
}

static void replay_feed(unsigned poll)
{
    current_poll = poll;
    clock_advance(REPLAY_POLL_MS);
    if (poll >= limit) {
        drive_out(poll);
        return;
    }
    in_feed = 1;
    script_push_due(poll, &pushed);
    if (bot) {
        bot(poll);
        script_push_due(poll, &pushed);
    }
    in_feed = 0;
}

// Everything a fresh process starts with: zero-filled tables and the
// initial values of the shell's globals.
static void program_start_values()
{
    game_globals_reset();
    // Start-up loads the sounds again; the chunks of an earlier run go first.
    for (int c = 0; c < SOUND_CHANNEL_COUNT; c++) {
        if (sound_chunks[c])
            Mix_FreeChunk(sound_chunks[c]);
        sound_chunks[c] = 0;
        sound_playing[c] = 0;
    }
}

static void queue_empty()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
}

void replay_start(const std::vector<ReplayInput> &script, unsigned poll_limit,
                  const std::string &game_dir)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    char cwd[4096];
    saved_dir = getcwd(cwd, sizeof cwd) ? cwd : "";
    if (chdir(game_dir.c_str()) != 0)
        ADD_FAILURE() << "cannot change to " << game_dir;
    program_start_values();
    queue_empty();
    script_clear();
    for (const ReplayInput &input : script)
        script_add(input.poll, input.button, input.pressed);
    pushed.clear();
    hashes.clear();
    bot = 0;
    limit = poll_limit;
    current_poll = 0;
    timed_out = 0;
    clock_use_virtual(0);
    events_reset_poll_count();
    events_set_feed(replay_feed);
    game_startup();
}

void replay_start(const std::vector<ReplayInput> &script, unsigned poll_limit)
{
    replay_start(script, poll_limit, BALLBURST_GAME_DIR);
}

void replay_set_bot(ReplayBot new_bot)
{
    bot = new_bot;
}

void replay_input(unsigned poll, int button, int pressed)
{
    if (in_feed && poll < current_poll)
        poll = current_poll;
    script_add(poll, button, pressed);
}

int replay_pass()
{
    int quit = game_pass();
    hashes.push_back(game_state_hash());
    return quit;
}

int replay_run_until(int (*done)(), int max_passes)
{
    for (int pass = 0; pass < max_passes; pass++) {
        if (replay_pass())
            return done();
        if (done())
            return 1;
    }
    return 0;
}

void replay_finish()
{
    events_set_feed(0);
    queue_empty();
    clock_use_real();
    bot = 0;
    script_clear();
    if (!saved_dir.empty() && chdir(saved_dir.c_str()) != 0)
        ADD_FAILURE() << "cannot change back to " << saved_dir;
}

unsigned replay_polls()
{
    return events_poll_count();
}

int replay_timed_out()
{
    return timed_out;
}

const std::vector<uint64_t> &replay_hashes()
{
    return hashes;
}

const std::vector<ReplayInput> &replay_pushed()
{
    return pushed;
}
