// platform/buttons.h -- the handheld's button numbers, as SDL reports them for joystick 0, and the event of one
#pragma once
#include <SDL/SDL.h>

enum Button {
    BUTTON_UP = 0,
    BUTTON_LEFT = 2,
    BUTTON_DOWN = 4,
    BUTTON_RIGHT = 6,
    BUTTON_SELECT = 9,
    BUTTON_L = 10,
    BUTTON_A = 12,
    BUTTON_B = 13,
    BUTTON_X = 14,
    BUTTON_VOLUME_UP = 16,
    BUTTON_VOLUME_DOWN = 17
};

// The joystick index (jbutton.which) of an event that is already in the
// handheld's numbering: the key map's, the pad map's, a demo's and every
// test's. On a desktop only such events skip the pad map (platform/pad.h);
// a real pad's events carry its own index, 0 for the one start-up opens.
enum { HANDHELD_NUMBERING = 255 };

// Fills event with the press (pressed 1) or release of a handheld button,
// marked HANDHELD_NUMBERING.
void button_event_fill(SDL_Event *event, int button, int pressed);
