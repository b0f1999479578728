// graphics/screen_damage.h -- what was drawn on the screen since its last whole background, so only that is copied back
#pragma once
#include <SDL/SDL.h>

// Notes that the screen's pixels in the rectangle x, y, w, h (clipped here to the
// screen) may no longer be the background's. Ignored while `screen` points at
// another surface than the one the last whole copy went to (a picture being
// drawn off the screen).
void screen_damage_add(int x, int y, int w, int h);

// Forgets what the screen holds: the next whole-screen copy copies every pixel.
// Anything that draws on the screen other than through graphics/ calls it.
void screen_damage_forget();

// Copies the picture `from`, the screen's size, over the whole screen; returns
// SDL_BlitSurface's result. When the screen still holds `from` from the last such
// copy except where something was drawn since, only those parts are copied back
// (pieces of 16 pixels by 8 rows), which leaves the same pixels.
int screen_background_copy(SDL_Surface *from);

// Whether SDL's copy of `from` over the whole screen is a plain copy of every
// byte: the screen's size and format, no key, no blending, the screen unclipped.
int screen_copy_plain(SDL_Surface *from);

// The same pieces, for whoever shows the screen somewhere else (the console's
// framebuffer): bit i of band b stands for pixels i*16 to i*16+15 of rows b*8
// to b*8+7.
enum {
    SCREEN_DAMAGE_PIECE_PIXELS = 16,
    SCREEN_DAMAGE_BAND_ROWS = 8,
    SCREEN_DAMAGE_BANDS = 32
};

// Fills changed with the pieces of `surface` (the screen) that may differ from
// what they held at the last call, and starts counting again. Returns 0 when
// that is not known (the first call, a forget since, a whole copy of another
// picture than the screen held, another surface): anything may have changed.
int screen_damage_since_shown(SDL_Surface *surface, Uint32 changed[SCREEN_DAMAGE_BANDS]);
