// platform/display.h -- presenting a finished frame at the display's pace
#pragma once
#include <SDL/SDL.h>

enum { DISPLAY_REFRESH_HZ = 60 };

// Flips the double-buffered screen. The handheld's flip waits for the display's
// retrace, and the dying sequence and the game-over slide are paced by nothing
// else; a desktop flip returns at once, so here the flip waits until a refresh
// period has passed since the previous one.
void display_flip(SDL_Surface *screen);
