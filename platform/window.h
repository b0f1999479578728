// platform/window.h -- the desktop window: fullscreen on and off from the keyboard
#pragma once
#include <SDL/SDL.h>

// 1 for the window's own keys, which are never a button: F11, and Return
// while an Alt key is held.
int window_key(SDLKey key, SDLMod mods);

// Takes an event of the window's own keys: a press toggles fullscreen (the
// game's 320x240 picture keeps its aspect, with black bars); press and release
// both become SDL_NOEVENT, so Alt+Return never reaches the game as A.
// Returns 1 when it took the event, 0 for any other event, left unchanged.
int window_event_take(SDL_Event *event);

// 1 while the window is fullscreen.
int window_fullscreen();
