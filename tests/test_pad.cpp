// A game pad on a desktop: its buttons, stick and d-pad as the handheld's buttons, held state kept consistent.
#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <random>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>

#include "platform/buttons.h"
#include "platform/events.h"
#include "platform/pad.h"
#include "shell/input.h"
#include "tests/support/headless.h"

namespace {

enum { PAD = 0 };   // the joystick start-up opens

// Names for the handheld's buttons in the expected texts.
const char *button_name(int button)
{
    switch (button) {
    case BUTTON_UP:     return "up";
    case BUTTON_LEFT:   return "left";
    case BUTTON_DOWN:   return "down";
    case BUTTON_RIGHT:  return "right";
    case BUTTON_SELECT: return "SELECT";
    case BUTTON_L:      return "L";
    case BUTTON_A:      return "A";
    case BUTTON_B:      return "B";
    case BUTTON_X:      return "X";
    }
    return "?";
}

// One event of the pad, as SDL delivers it.
struct PadInput {
    Uint8 type;
    int number;     // button, axis or hat number
    int value;      // 1/0 for a button, the axis value, the hat value
    int device = PAD;
};

PadInput button(int number, int down) { return { (Uint8)(down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP), number, down }; }
PadInput axis(int number, int value) { return { SDL_JOYAXISMOTION, number, value }; }
PadInput hat(int value, int number = 0) { return { SDL_JOYHATMOTION, number, value }; }

void pad_push(const PadInput &in)
{
    SDL_Event e;
    memset(&e, 0, sizeof e);
    e.type = in.type;
    switch (in.type) {
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        e.jbutton.which = (Uint8)in.device;
        e.jbutton.button = (Uint8)in.number;
        e.jbutton.state = in.value ? SDL_PRESSED : SDL_RELEASED;
        break;
    case SDL_JOYAXISMOTION:
        e.jaxis.which = (Uint8)in.device;
        e.jaxis.axis = (Uint8)in.number;
        e.jaxis.value = (Sint16)in.value;
        break;
    case SDL_JOYHATMOTION:
        e.jhat.which = (Uint8)in.device;
        e.jhat.hat = (Uint8)in.number;
        e.jhat.value = (Uint8)in.value;
        break;
    }
    ASSERT_EQ(SDL_PushEvent(&e), 0);
}

// Everything events_next hands on, as "up+ left-" (press +, release -); any
// other event as "other".
std::string events_text()
{
    std::string text;
    SDL_Event e;
    while (events_next(&e)) {
        if (!text.empty())
            text += " ";
        if (e.type == SDL_JOYBUTTONDOWN || e.type == SDL_JOYBUTTONUP) {
#if !BALLBURST_HANDHELD
            EXPECT_EQ(e.jbutton.which, HANDHELD_NUMBERING);
#endif
            text += button_name(e.jbutton.button);
            text += e.type == SDL_JOYBUTTONDOWN ? "+" : "-";
        } else {
            text += "other";
        }
    }
    return text;
}

class Pad : public ::testing::Test {
protected:
    void SetUp() override
    {
        headless_video();
        events_set_feed(0);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        input_reset();
        pad_reset();
        pad_layout_set(PAD_LAYOUT_XPAD);
    }
    void TearDown() override
    {
        pad_reset();
        pad_layout_set(PAD_LAYOUT_XPAD);
    }
};

// A step of a case: one pad event and what it hands on.
struct Step {
    PadInput in;
    const char *gives;
};

struct PadCase {
    const char *name;
    int layout;
    std::vector<Step> steps;
};

const int XPAD = PAD_LAYOUT_XPAD, CONTROLLER = PAD_LAYOUT_GAME_CONTROLLER;
const int IN = PAD_STICK_DEAD_ZONE, OUT = PAD_STICK_DEAD_ZONE + 1;   // the dead zone's edge, and just past it

#if !BALLBURST_HANDHELD

TEST_F(Pad, EachCaseHandsOnTheHandheldButtonsItsEventsMove)
{
    const PadCase cases[] = {
        { "xpad face, Back, Start and shoulder buttons", XPAD, {
            { button(0, 1), "A+" },      { button(0, 0), "A-" },
            { button(1, 1), "B+" },      { button(1, 0), "B-" },
            { button(2, 1), "X+" },      { button(2, 0), "X-" },
            { button(6, 1), "SELECT+" }, { button(6, 0), "SELECT-" },
            { button(7, 1), "X+" },      { button(7, 0), "X-" },
            { button(4, 1), "L+" },      { button(4, 0), "L-" },
            { button(5, 1), "L+" },      { button(5, 0), "L-" } } },
        { "xpad buttons with no meaning: Y, Guide, the stick presses, beyond", XPAD, {
            { button(3, 1), "" }, { button(8, 1), "" }, { button(9, 1), "" },
            { button(10, 1), "" }, { button(15, 1), "" }, { button(255, 1), "" },
            { button(3, 0), "" } } },
        { "the hat's four directions and diagonals", XPAD, {
            { hat(SDL_HAT_UP), "up+" },
            { hat(SDL_HAT_LEFTUP), "left+" },
            { hat(SDL_HAT_RIGHT), "up- left- right+" },
            { hat(SDL_HAT_RIGHTDOWN), "down+" },
            { hat(SDL_HAT_DOWN), "right-" },
            { hat(SDL_HAT_LEFTDOWN), "left+" },
            { hat(SDL_HAT_CENTERED), "left- down-" } } },
        { "a hat that reports the same direction again presses nothing again", XPAD, {
            { hat(SDL_HAT_UP), "up+" }, { hat(SDL_HAT_UP), "" }, { hat(SDL_HAT_CENTERED), "up-" } } },
        { "a hat value's unknown bits and other hats are ignored", XPAD, {
            { hat(0xF0 | SDL_HAT_LEFT), "left+" }, { hat(SDL_HAT_UP, 1), "" }, { hat(0xF0), "left-" } } },
        { "the stick's x axis, with its dead zone", XPAD, {
            { axis(0, -IN), "" },    { axis(0, -OUT), "left+" }, { axis(0, -32768), "" },
            { axis(0, -IN), "left-" }, { axis(0, IN), "" },      { axis(0, OUT), "right+" },
            { axis(0, 32767), "" },  { axis(0, -32768), "right- left+" }, { axis(0, 0), "left-" } } },
        { "the stick's y axis, and its diagonals with x", XPAD, {
            { axis(1, -20000), "up+" },  { axis(0, -20000), "left+" },
            { axis(0, 20000), "left- right+" }, { axis(1, 0), "up-" },
            { axis(1, 20000), "down+" }, { axis(0, 0), "right-" }, { axis(1, 0), "down-" } } },
        { "the triggers, the right stick and axes beyond are ignored", XPAD, {
            { axis(2, 32767), "" }, { axis(3, -32768), "" }, { axis(4, 32767), "" },
            { axis(5, 32767), "" }, { axis(200, -32768), "" } } },
        { "hat and stick hold one direction together: pressed once, released by the last", XPAD, {
            { hat(SDL_HAT_UP), "up+" }, { axis(1, -20000), "" },
            { hat(SDL_HAT_CENTERED), "" }, { axis(1, 0), "up-" } } },
        { "X and Start both pause: one press, released with the last", XPAD, {
            { button(2, 1), "X+" }, { button(7, 1), "" }, { button(2, 0), "" }, { button(7, 0), "X-" } } },
        { "a release of a button never pressed moves nothing", XPAD, {
            { button(0, 0), "" }, { button(6, 0), "" } } },
        { "the wireless pads' d-pad buttons", XPAD, {
            { button(11, 1), "left+" }, { button(12, 1), "right+" }, { button(13, 1), "up+" },
            { button(14, 1), "down+" }, { button(11, 0), "left-" }, { button(12, 0), "right-" },
            { button(13, 0), "up-" }, { button(14, 0), "down-" } } },
        { "game-controller layout: face, Back, Start, shoulders", CONTROLLER, {
            { button(0, 1), "A+" }, { button(1, 1), "B+" }, { button(2, 1), "X+" },
            { button(4, 1), "SELECT+" }, { button(9, 1), "L+" }, { button(10, 1), "" },
            { button(6, 1), "" }, { button(2, 0), "" }, { button(6, 0), "X-" } } },
        { "game-controller layout: the d-pad's buttons, diagonals too", CONTROLLER, {
            { button(11, 1), "up+" }, { button(13, 1), "left+" }, { button(11, 0), "up-" },
            { button(12, 1), "down+" }, { button(14, 1), "right+" }, { button(13, 0), "left-" },
            { button(12, 0), "down-" }, { button(14, 0), "right-" } } },
        { "game-controller layout: Y, Guide, stick presses and the triggers mean nothing; no hat", CONTROLLER, {
            { button(3, 1), "" }, { button(5, 1), "" }, { button(7, 1), "" }, { button(8, 1), "" },
            { button(15, 1), "" }, { axis(4, 32767), "" }, { axis(5, 32767), "" },
            { hat(SDL_HAT_UP), "" } } },
        { "game-controller layout: the left stick", CONTROLLER, {
            { axis(0, -OUT), "left+" }, { axis(1, OUT), "down+" }, { axis(0, 0), "left-" },
            { axis(1, -IN), "down-" } } },
        { "a pad on another joystick index is read the same way", XPAD, {
            { { SDL_JOYBUTTONDOWN, 0, 1, 1 }, "A+" }, { { SDL_JOYHATMOTION, 0, SDL_HAT_LEFT, 3 }, "left+" } } },
    };
    for (const PadCase &c : cases) {
        pad_reset();
        pad_layout_set(c.layout);
        for (size_t i = 0; i < c.steps.size(); i++) {
            pad_push(c.steps[i].in);
            EXPECT_EQ(events_text(), c.steps[i].gives) << c.name << ", step " << i;
        }
    }
}

// The fault a pad showed before: its first face button arrived as button 0,
// the handheld's stick up, and the player climbed instead of firing.
TEST_F(Pad, APadsButtonZeroIsAAndNotStickUp)
{
    pad_push(button(0, 1));
    input_poll();
    EXPECT_EQ(button_up, 0);
    EXPECT_EQ(button_a, 1);
    pad_push(button(0, 0));
    input_poll();
    EXPECT_EQ(button_a, 0);
}

// Events in the handheld's numbering (the key map's, a demo's, the tests')
// skip the pad map: their button 0 is the stick's up.
TEST_F(Pad, EventsInTheHandheldNumberingPassUntouched)
{
    pad_push({ SDL_JOYBUTTONDOWN, BUTTON_UP, 1, HANDHELD_NUMBERING });
    pad_push({ SDL_JOYBUTTONDOWN, BUTTON_SELECT, 1, HANDHELD_NUMBERING });
    EXPECT_EQ(events_text(), "up+ SELECT+");
    pad_push({ SDL_JOYHATMOTION, 0, SDL_HAT_UP, HANDHELD_NUMBERING });
    pad_push({ SDL_JOYAXISMOTION, 0, -32768, HANDHELD_NUMBERING });
    EXPECT_EQ(events_text(), "other other");
}

// Through input_poll: the pad's Back quits, a shoulder toggles the FPS once
// however many are held, and a hat's several buttons of one event all arrive.
TEST_F(Pad, ThePadDrivesTheGamesFlags)
{
    pad_push(hat(SDL_HAT_LEFTUP));
    input_poll();
    EXPECT_EQ(button_up + button_left, 2);
    pad_push(hat(SDL_HAT_RIGHT));
    input_poll();
    EXPECT_EQ(button_up + button_left, 0);
    EXPECT_EQ(button_right, 1);

    pad_push(button(4, 1));
    pad_push(button(5, 1));
    pad_push(button(4, 0));
    input_poll();
    EXPECT_EQ(show_fps, 1);

    pad_push(button(6, 1));
    pad_push(button(1, 1));
    input_poll();
    EXPECT_EQ(quit_requested, 1);
    EXPECT_EQ(button_b, 0) << "the events behind a quit wait for the next poll";
    input_poll();
    EXPECT_EQ(button_b, 1);
}

// A long random walk of the stick, the hat and the buttons: every press is of
// a button the pad did not hold, every release of one it held, and once all
// is let go nothing is left held.
TEST_F(Pad, HeldStateStaysConsistentOverARandomWalk)
{
    std::mt19937 rng(17);
    for (int layout = 0; layout < PAD_LAYOUT_COUNT; layout++) {
        pad_reset();
        pad_layout_set(layout);
        int held[32] = {};
        auto drain = [&](int step) {
            SDL_Event e;
            while (events_next(&e)) {
                ASSERT_TRUE(e.type == SDL_JOYBUTTONDOWN || e.type == SDL_JOYBUTTONUP);
                ASSERT_LT(e.jbutton.button, 32);
                int down = e.type == SDL_JOYBUTTONDOWN;
                ASSERT_NE(held[e.jbutton.button], down)
                    << "layout " << layout << " step " << step << ": " << button_name(e.jbutton.button)
                    << (down ? " pressed while held" : " released while not held");
                held[e.jbutton.button] = down;
            }
        };
        for (int step = 0; step < 20000; step++) {
            switch (rng() % 3) {
            case 0: pad_push(button((int)(rng() % 20), (int)(rng() % 2))); break;
            case 1: pad_push(axis((int)(rng() % 3), (int)(rng() % 65536) - 32768)); break;
            case 2: pad_push(hat((int)(rng() % 16))); break;
            }
            if (rng() % 4 == 0)
                drain(step);
        }
        for (int b = 0; b < 20; b++)
            pad_push(button(b, 0));
        pad_push(axis(0, 0));
        pad_push(axis(1, 0));
        pad_push(hat(SDL_HAT_CENTERED));
        drain(-1);
        for (int b = 0; b < 32; b++)
            EXPECT_EQ(held[b], 0) << "layout " << layout << ": " << button_name(b) << " left held";
    }
}

struct LayoutCase {
    int linked_patch;
    const char *setting;
    int layout;
};

// Which layout the pad is read with: sdl12-compat's game-controller layout when
// it runs with that setting on (start-up turns it on unless the player set it).
TEST_F(Pad, TheLayoutFollowsTheLibraryAndItsSetting)
{
    const LayoutCase cases[] = {
        { 15, 0, XPAD },            // classic SDL 1.2.15
        { 15, "1", XPAD },          // the setting means nothing to it
        { 60, "1", CONTROLLER },    // sdl12-compat 1.2.60
        { 50, "yes", CONTROLLER },
        { 60, 0, XPAD },            // sdl12-compat's default: raw joysticks
        { 60, "", XPAD },
        { 60, "0", XPAD },
        { 60, "FALSE", XPAD },
    };
    for (const LayoutCase &c : cases)
        EXPECT_EQ(pad_layout_for(c.linked_patch, c.setting), c.layout)
            << "1.2." << c.linked_patch << " with " << (c.setting ? c.setting : "(unset)");
}

// Start-up's choice on the library this test runs on (./test runs the suite on
// both): sdl12-compat is asked for its game-controller layout, the classic
// library is left alone.
TEST_F(Pad, StartUpChoosesTheLayoutOfTheLinkedLibrary)
{
    unsetenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
    pad_layout_choose();
    const char *setting = getenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
    if (SDL_Linked_Version()->patch >= 50) {
        EXPECT_STREQ(setting, "1");
        EXPECT_EQ(pad_layout(), CONTROLLER);
    } else {
        EXPECT_EQ(setting, nullptr);
        EXPECT_EQ(pad_layout(), XPAD);
    }
    setenv("SDL12COMPAT_USE_GAME_CONTROLLERS", "0", 1);    // the player's own choice stands
    pad_layout_choose();
    EXPECT_STREQ(getenv("SDL12COMPAT_USE_GAME_CONTROLLERS"), "0");
    EXPECT_EQ(pad_layout(), XPAD);
    unsetenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
}

#else

// On the handheld joystick 0 is its own buttons: they pass as they are, and
// its stick sends no axes or hats that could mean anything.
TEST_F(Pad, TheHandheldsButtonsPassUntouched)
{
    pad_push(button(BUTTON_UP, 1));
    pad_push(button(BUTTON_A, 1));
    pad_push(button(BUTTON_A, 0));
    EXPECT_EQ(events_text(), "up+ A+ A-");
    pad_push(hat(SDL_HAT_UP));
    pad_push(axis(0, -32768));
    EXPECT_EQ(events_text(), "other other");
    pad_push(button(BUTTON_UP, 0));
    input_poll();
    EXPECT_EQ(button_up, 0);
}

#endif

}  // namespace
