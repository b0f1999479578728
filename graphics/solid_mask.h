// graphics/solid_mask.h -- one-bit rows of each catalogue sprite's solid pixels, for the pixel tests
#pragma once
#include <SDL/SDL.h>

// Bit x % 32 of word x / 32 of row y is 1 where pixel (x, y) of the sprite is
// solid by pixel_is_solid. Each row ends in an extra zero word, so 32 bits
// read from any column of a row stay inside the row.
struct SolidMask {
    SDL_Surface *surface;   // the surface the rows were read from
    int w, h;
    int words;              // words per row, the zero word included
    Uint32 *rows;           // owned
};

// Reads sprite id's surface as it is now into its mask; an id without a
// surface, or whose rows cannot be allocated, is left without one. The sprite
// catalogue calls it whenever it cuts or changes a sprite.
void solid_mask_make(int id);

// Sprite id's mask when it was read from the id's present surface at its
// present size; 0 otherwise (the pixel tests then read the pixels).
const SolidMask *solid_mask_of(int id);

// Whether some screen pixel of the rectangle left..right-1, top..bottom-1 is
// solid in both masks, a's corner lying at (ax, ay) and b's at (bx, by); the
// rectangle lies inside both. Tests 32 columns of a row at a time.
int solid_masks_meet(const SolidMask *a, int ax, int ay, const SolidMask *b, int bx, int by,
                     int left, int right, int top, int bottom);
