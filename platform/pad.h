// platform/pad.h -- a desktop game pad's buttons, stick and d-pad turned into the handheld's buttons
#pragma once
#include <SDL/SDL.h>

// How the pad's buttons and axes are numbered. The classic SDL 1.2 reports a
// pad as Linux gives it (xpad: the Xbox 360 pad and the many that copy it);
// sdl12-compat with SDL12COMPAT_USE_GAME_CONTROLLERS reports every pad SDL 2
// knows in SDL 2's game-controller order.
enum PadLayout {
    PAD_LAYOUT_XPAD,
    PAD_LAYOUT_GAME_CONTROLLER,
    PAD_LAYOUT_COUNT
};

// The stick's reach on either side of the centre that counts as centred (of 32767).
enum { PAD_STICK_DEAD_ZONE = 8000 };

// Before SDL_Init: under sdl12-compat asks it for its game-controller layout,
// unless the player set SDL12COMPAT_USE_GAME_CONTROLLERS, and takes the layout
// that follows. Does nothing in the handheld build.
void pad_layout_choose();
// The layout for a linked SDL 1.2 of this patch number (sdl12-compat reports
// 50 and above) and this value of SDL12COMPAT_USE_GAME_CONTROLLERS (0 unset).
int pad_layout_for(int linked_patch, const char *use_game_controllers);
void pad_layout_set(int layout);
int pad_layout();

// Takes one event from SDL's queue. Returns 1 when the event is to be handed
// on: any event not from a pad, or, in its place, the first button event a
// pad's event stands for (the rest wait for pad_next). Returns 0 for a pad's
// event that moves no handheld button: an unknown button, axis or hat, a
// stick still in its dead zone, a direction already held. On the handheld
// build, and for events marked HANDHELD_NUMBERING, nothing is changed.
int pad_translate(SDL_Event *event);
// The next waiting button event of the last translated pad event; 0 when none.
int pad_next(SDL_Event *event);
// Forgets what the pad holds and what waits, as at program start.
void pad_reset();
