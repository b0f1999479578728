// Event storm: SDL's queue kept full for thousands of polls with every kind of event, real presses and releases among them.
#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <random>
#include <string.h>
#include <string>
#include <vector>

#include "platform/buttons.h"
#include "platform/events.h"
#include "shell/input.h"
#include "tests/support/headless.h"

namespace {

enum { STORM_POLLS = 10000, ROOM_PROBE_LIMIT = 100000 };

// How many events SDL's queue takes before it refuses one. SDL 1.2 promises no
// size: the classic library holds 127, sdl12-compat 128.
int queue_room()
{
    SDL_Event e;
    memset(&e, 0, sizeof e);
    e.type = SDL_USEREVENT;
    int room = 0;
    while (room < ROOM_PROBE_LIMIT && SDL_PushEvent(&e) == 0)
        room++;
    while (SDL_PollEvent(&e)) {
    }
    return room;
}

// The held buttons and the flag each sets.
struct HeldButton {
    int button;
    int *flag;
};

const HeldButton held_buttons[] = {
    { BUTTON_UP, &button_up },     { BUTTON_LEFT, &button_left }, { BUTTON_DOWN, &button_down },
    { BUTTON_RIGHT, &button_right }, { BUTTON_A, &button_a },     { BUTTON_B, &button_b },
    { BUTTON_X, &button_x },
};
const int HELD_COUNT = sizeof held_buttons / sizeof held_buttons[0];

// Keys that stand for a held button on a desktop.
struct HeldKey {
    SDLKey key;
    int held;   // index into held_buttons
};

const HeldKey held_keys[] = {
    { SDLK_UP, 0 }, { SDLK_LEFT, 1 }, { SDLK_DOWN, 2 }, { SDLK_RIGHT, 3 },
    { SDLK_SPACE, 4 }, { SDLK_z, 4 }, { SDLK_x, 5 }, { SDLK_p, 6 },
};

// Keys with no meaning to the game.
const SDLKey idle_keys[] = { SDLK_q, SDLK_a, SDLK_1, SDLK_F1, SDLK_RSHIFT, SDLK_KP5, SDLK_HOME, SDLK_BACKSPACE };

// What the flags must say once every event pushed so far has been read.
struct Expected {
    int held[HELD_COUNT] = {};
    int key_down[sizeof held_keys / sizeof held_keys[0]] = {};  // a key-down while down is a repeat
    int show_fps = 0;
    int volume = VOLUME_START;
};

class EventStorm : public ::testing::Test {
protected:
    std::mt19937 rng{ 20261222 };
    Expected expected;
    int room = 0;

    void SetUp() override
    {
        headless_audio();
        events_set_feed(0);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        room = queue_room();
        ASSERT_GT(room, 2);
        ASSERT_LT(room, ROOM_PROBE_LIMIT) << "SDL's queue never filled";
        input_reset();
    }

    int pick(int n) { return (int)(rng() % (unsigned)n); }

    // Pushes one event; the model follows it only if SDL took it.
    bool push(SDL_Event &e, Expected &model, const Expected &if_taken)
    {
        if (SDL_PushEvent(&e) != 0)
            return false;
        model = if_taken;
        return true;
    }

    // One random event of any kind; those that change a flag update the model.
    bool push_random(Expected &model)
    {
        SDL_Event e;
        memset(&e, 0, sizeof e);
        Expected next = model;
        switch (pick(12)) {
        case 0: case 1: case 2: {        // a held button pressed or released
            int h = pick(HELD_COUNT);
            int down = pick(2);
            e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
            e.jbutton.which = HANDHELD_NUMBERING;   // the handheld's buttons, as the key map gives them
            e.jbutton.button = (Uint8)held_buttons[h].button;
            e.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
            next.held[h] = down;
            break;
        }
        case 3: {                       // its key on a desktop
            int i = pick(sizeof held_keys / sizeof held_keys[0]);
            const HeldKey &k = held_keys[i];
            int down = pick(2);
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.keysym.sym = k.key;
            e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            if (!(down && model.key_down[i]))
                next.held[k.held] = down;
            next.key_down[i] = down;
            break;
        }
        case 4: case 5: {               // a button number nothing uses
            static const int idle[] = { 1, 3, 5, 7, 8, 11, 15, 18, 19, 20, 31, 99, 200, 255 };
            e.type = pick(2) ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
            e.jbutton.which = HANDHELD_NUMBERING;
            e.jbutton.button = (Uint8)idle[pick(sizeof idle / sizeof idle[0])];
            break;
        }
        case 6:                         // a key with no meaning
            e.type = pick(2) ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.keysym.sym = idle_keys[pick(sizeof idle_keys / sizeof idle_keys[0])];
            break;
        case 7:
            e.type = SDL_MOUSEMOTION;
            e.motion.x = (Uint16)pick(320);
            e.motion.y = (Uint16)pick(240);
            break;
        case 8:
            e.type = pick(2) ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.button = (Uint8)(1 + pick(5));
            break;
        case 9: {                       // the window's own events
            static const Uint8 window[] = { SDL_ACTIVEEVENT, SDL_VIDEOEXPOSE, SDL_VIDEORESIZE, SDL_USEREVENT };
            e.type = window[pick(4)];
            e.active.gain = (Uint8)pick(2);
            break;
        }
        case 10:                        // axes and hats in the handheld's numbering (it has none), which the game ignores
            e.type = pick(2) ? SDL_JOYAXISMOTION : SDL_JOYHATMOTION;
            e.jaxis.which = HANDHELD_NUMBERING;
            e.jaxis.value = (Sint16)(pick(65536) - 32768);
            break;
        case 11: {                      // L, or now and then a volume button, pressed or released
            int r = pick(40);
            int button = r < 38 ? BUTTON_L : r == 38 ? BUTTON_VOLUME_UP : BUTTON_VOLUME_DOWN;
            int down = pick(2);
            e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
            e.jbutton.which = HANDHELD_NUMBERING;
            e.jbutton.button = (Uint8)button;
            if (down && button == BUTTON_L)
                next.show_fps ^= 1;
            if (down && button == BUTTON_VOLUME_UP)
                next.volume += VOLUME_STEP;
            if (down && button == BUTTON_VOLUME_DOWN)
                next.volume -= VOLUME_STEP;
            break;
        }
        }
        return push(e, model, next);
    }

    // Pushes until SDL refuses; returns how many it took.
    int fill(Expected &model)
    {
        int taken = 0;
        while (push_random(model))
            taken++;
        return taken;
    }

    static std::string flags_text(const Expected &e)
    {
        std::string s;
        for (int h = 0; h < HELD_COUNT; h++)
            s += std::to_string(e.held[h]);
        return s + " fps " + std::to_string(e.show_fps) + " volume " + std::to_string(e.volume);
    }

    static Expected flags_now()
    {
        Expected now;
        for (int h = 0; h < HELD_COUNT; h++)
            now.held[h] = *held_buttons[h].flag;
        now.show_fps = show_fps;
        now.volume = volume;
        return now;
    }
};

TEST_F(EventStorm, AFullQueueEveryPollLeavesTheFlagsAsTheLastEventsSay)
{
    testing::internal::CaptureStdout();
    int volume_presses = 0;
    for (int poll = 0; poll < STORM_POLLS; poll++) {
        int before = expected.volume;
        int taken = fill(expected);
        ASSERT_EQ(taken, room) << "poll " << poll << ": the queue was not emptied";
        volume_presses += expected.volume != before;
        input_poll();
        ASSERT_EQ(quit_requested, 0);
        ASSERT_EQ(flags_text(flags_now()), flags_text(expected)) << "after poll " << poll;
        SDL_Event e;
        ASSERT_EQ(SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_ALLEVENTS), 0) << "events left behind";
    }
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_GT(volume_presses, 0);
    std::string last = "volume set to: " + std::to_string(expected.volume) + "\n";
    EXPECT_EQ(out.substr(out.size() - last.size()), last);
}

// A SELECT inside a full queue ends the poll there; the events behind it are
// read by the next poll, which then leaves the flags as the last of them say.
TEST_F(EventStorm, AQuitInAFullQueueLeavesTheRestForTheNextPoll)
{
    testing::internal::CaptureStdout();
    for (int round = 0; round < 200; round++) {
        quit_requested = 0;
        int first = 1 + pick(room - 2);
        for (int i = 0; i < first; i++)
            ASSERT_TRUE(push_random(expected));
        Expected at_quit = expected;
        SDL_Event select;
        memset(&select, 0, sizeof select);
        select.type = pick(2) ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
        select.jbutton.which = HANDHELD_NUMBERING;
        select.jbutton.button = BUTTON_SELECT;
        ASSERT_EQ(SDL_PushEvent(&select), 0);
        fill(expected);

        input_poll();
        ASSERT_EQ(quit_requested, 1);
        ASSERT_EQ(flags_text(flags_now()), flags_text(at_quit)) << "round " << round;
        input_poll();
        ASSERT_EQ(flags_text(flags_now()), flags_text(expected)) << "round " << round;
    }
    testing::internal::GetCapturedStdout();
}

}  // namespace
