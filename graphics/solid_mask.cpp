// graphics/solid_mask.cpp -- one-bit rows of each catalogue sprite's solid pixels, for the pixel tests
#include "graphics/solid_mask.h"

#include <stdlib.h>

#include "graphics/collision.h"
#include "graphics/sprite_image.h"

enum { MASK_WORD_BITS = 32 };

static SolidMask solid_masks[SPRITE_IMAGE_COUNT];

void solid_mask_make(int id)
{
    if (id < 0 || id >= SPRITE_IMAGE_COUNT)
        return;
    SolidMask *mask = &solid_masks[id];
    free(mask->rows);
    mask->rows = 0;
    mask->surface = 0;
    SDL_Surface *s = sprite_images[id].surface;
    int w = sprite_images[id].w, h = sprite_images[id].h;
    if (!s || w <= 0 || h <= 0 || w > s->w || h > s->h)
        return;
    int words = (w + MASK_WORD_BITS - 1) / MASK_WORD_BITS + 1;
    mask->rows = (Uint32 *)calloc((size_t)words * h, sizeof(Uint32));
    if (!mask->rows)
        return;
    if (SDL_MUSTLOCK(s))
        SDL_LockSurface(s);
    for (int y = 0; y < h; y++) {
        Uint32 *row = mask->rows + (size_t)y * words;
        for (int x = 0; x < w; x++)
            if (pixel_is_solid(s, x, y))
                row[x / MASK_WORD_BITS] |= 1u << (x % MASK_WORD_BITS);
    }
    if (SDL_MUSTLOCK(s))
        SDL_UnlockSurface(s);
    mask->surface = s;
    mask->w = w;
    mask->h = h;
    mask->words = words;
}

const SolidMask *solid_mask_of(int id)
{
    if (id < 0 || id >= SPRITE_IMAGE_COUNT)
        return 0;
    const SolidMask *mask = &solid_masks[id];
    const SpriteImage &image = sprite_images[id];
    if (!mask->rows || mask->surface != image.surface || mask->w != image.w || mask->h != image.h)
        return 0;
    return mask;
}

// 32 bits of a row from bit shift (0..31) of word on, the first lowest; the
// second word's part is shifted in two steps so a shift of 0 takes none of it.
static inline Uint32 row_bits(const Uint32 *word, unsigned shift)
{
    return (word[0] >> shift) | ((word[1] << 1) << (MASK_WORD_BITS - 1 - shift));
}

// Columns 32 at a time, and for each such band every row, with the band's
// word and shift in both masks found once.
int solid_masks_meet(const SolidMask *a, int ax, int ay, const SolidMask *b, int bx, int by,
                     int left, int right, int top, int bottom)
{
    int rows = bottom - top;
    for (int x = left; x < right; x += MASK_WORD_BITS) {
        int count = right - x < MASK_WORD_BITS ? right - x : MASK_WORD_BITS;
        Uint32 keep = count < MASK_WORD_BITS ? (1u << count) - 1 : ~0u;
        unsigned start_a = (unsigned)(x - ax), start_b = (unsigned)(x - bx);
        const Uint32 *word_a = a->rows + (size_t)(top - ay) * a->words + start_a / MASK_WORD_BITS;
        const Uint32 *word_b = b->rows + (size_t)(top - by) * b->words + start_b / MASK_WORD_BITS;
        unsigned shift_a = start_a % MASK_WORD_BITS, shift_b = start_b % MASK_WORD_BITS;
        for (int r = 0; r < rows; r++, word_a += a->words, word_b += b->words)
            if (row_bits(word_a, shift_a) & row_bits(word_b, shift_b) & keep)
                return 1;
    }
    return 0;
}
