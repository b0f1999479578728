// graphics/solid_mask.cpp -- one-bit rows of each catalogue sprite's solid pixels, for the pixel tests
#include "graphics/solid_mask.h"

#include <limits.h>
#include <stdlib.h>

#include "graphics/collision.h"

SolidMask solid_masks[SPRITE_IMAGE_COUNT];

void solid_mask_make(int id)
{
    if (id < 0 || id >= SPRITE_IMAGE_COUNT)
        return;
    SolidMask *mask = &solid_masks[id];
    free(mask->rows);
    free(mask->spans);
    mask->rows = 0;
    mask->spans = 0;
    mask->surface = 0;
    SDL_Surface *s = sprite_images[id].surface;
    int w = sprite_images[id].w, h = sprite_images[id].h;
    if (!s || w <= 0 || h <= 0 || w > s->w || h > s->h)
        return;
    int words = (w + SOLID_MASK_WORD_BITS - 1) / SOLID_MASK_WORD_BITS + 1;
    mask->rows = (Uint32 *)calloc((size_t)words * h, sizeof(Uint32));
    mask->spans = (Sint16 *)malloc((size_t)2 * h * sizeof(Sint16));
    if (!mask->rows || !mask->spans || w > SHRT_MAX) {
        free(mask->rows);
        free(mask->spans);
        mask->rows = 0;
        mask->spans = 0;
        return;
    }
    if (SDL_MUSTLOCK(s))
        SDL_LockSurface(s);
    for (int y = 0; y < h; y++) {
        Uint32 *row = mask->rows + (size_t)y * words;
        Sint16 *span = mask->spans + 2 * y;
        span[0] = (Sint16)w;
        span[1] = -1;
        for (int x = 0; x < w; x++) {
            if (!pixel_is_solid(s, x, y))
                continue;
            row[x / SOLID_MASK_WORD_BITS] |= 1u << (x % SOLID_MASK_WORD_BITS);
            if (span[0] == w)
                span[0] = (Sint16)x;
            span[1] = (Sint16)x;
        }
    }
    if (SDL_MUSTLOCK(s))
        SDL_UnlockSurface(s);
    mask->surface = s;
    mask->w = w;
    mask->h = h;
    mask->words = words;
}
