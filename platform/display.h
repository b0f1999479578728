// platform/display.h -- SDL, the joystick and the screen opened; a finished frame presented at the display's pace
#pragma once
#include <SDL/SDL.h>

enum { DISPLAY_REFRESH_HZ = 60 };

// Starts SDL (video, audio, joystick) with the game's own SIGINT and SIGTERM
// handlers, opens joystick 0 (whose button events are the handheld's
// buttons), sets the w x h double-buffered video mode with the caption and
// no mouse cursor, and prints "Found %d joysticks" and "Resolution WxH"
// between those steps. SDL_Quit runs at exit. Any failure prints its message
// on stderr and ends the process with status 1. Returns the screen.
SDL_Surface *display_open(int w, int h, int bpp, const char *caption);

// Flips the double-buffered screen. The handheld's flip waits for the display's
// retrace, and the dying sequence and the game-over slide are paced by nothing
// else; a desktop flip returns at once, so here the flip waits until a refresh
// period has passed since the previous one.
void display_flip(SDL_Surface *screen);
