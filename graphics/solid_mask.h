// graphics/solid_mask.h -- one-bit rows of each catalogue sprite's solid pixels, for the pixel tests
#pragma once
#include <SDL/SDL.h>

#include "graphics/sprite_image.h"

enum { SOLID_MASK_WORD_BITS = 32 };

// Bit x % 32 of word x / 32 of row y is 1 where pixel (x, y) of the sprite is
// solid by pixel_is_solid. Each row ends in an extra zero word, so 32 bits
// read from any column of a row stay inside the row.
struct SolidMask {
    SDL_Surface *surface;   // the surface the rows were read from
    int w, h;
    int words;              // words per row, the zero word included
    Uint32 *rows;           // owned, with the three below in the same block
    Sint16 *spans;          // per row its first and last solid column; w and -1 for none
    Sint16 *runs;           // the runs of solid columns, first and last, row after row
    int *row_runs;          // h + 1 entries; row y's runs are runs[2 * row_runs[y] ..] up to row y + 1's
};

// Where the solid pixels of two masks meet, for every place of b's corner
// relative to a's at which their boxes meet, edges included: bit dx + b.w of
// row dy + b.h is 1 when b's corner dx columns right of and dy rows below a's
// puts a solid pixel of b on a solid pixel of a (-b.w <= dx <= a.w,
// -b.h <= dy <= a.h; the outermost rows and columns, boxes that only touch, are
// 0). Made from the masks of the two ids and dropped whenever either is made
// again, so a table with bits always answers for the masks as they are.
struct SolidContact {
    int dx0, dy0;           // b's width and height: the column and row of dx and dy 0
    int cols, rows;         // a.w + b.w + 1 columns, a.h + b.h + 1 rows
    int words;              // words per row
    Uint32 *bits;           // owned; 0 when there is no table for the pair
};

// Reads sprite id's surface as it is now into its mask, and makes the contact
// tables of id with every sprite that has a mask, both ways; an id without a
// surface, or whose rows cannot be allocated, is left without a mask or
// tables. The sprite catalogue calls it whenever it cuts or changes a sprite.
void solid_mask_make(int id);

extern SolidMask solid_masks[SPRITE_IMAGE_COUNT];
extern SolidContact solid_contacts[SPRITE_IMAGE_COUNT][SPRITE_IMAGE_COUNT];

// Sprite id's mask when it was read from the id's present surface at its
// present size; 0 otherwise (the pixel tests then read the pixels). Inline:
// each pixel test asks it twice.
inline const SolidMask *solid_mask_of(int id)
{
    if (id < 0 || id >= SPRITE_IMAGE_COUNT)
        return 0;
    const SolidMask *mask = &solid_masks[id];
    const SpriteImage *image = &sprite_images[id];
    if (!mask->rows || mask->surface != image->surface || mask->w != image->w || mask->h != image->h)
        return 0;
    return mask;
}

// The contact table's bit at column col and row row, which the caller has
// found inside the table.
inline int solid_contact_bit(const SolidContact *contact, unsigned col, unsigned row)
{
    return (contact->bits[row * (unsigned)contact->words + col / SOLID_MASK_WORD_BITS]
            >> (col % SOLID_MASK_WORD_BITS)) & 1;
}

// The contact table's answer for b's corner at (dx, dy) from a's: 0 where the
// boxes share no pixel.
inline int solid_contact_at(const SolidContact *contact, int dx, int dy)
{
    unsigned col = (unsigned)(dx + contact->dx0), row = (unsigned)(dy + contact->dy0);
    if (col >= (unsigned)contact->cols || row >= (unsigned)contact->rows)
        return 0;
    return solid_contact_bit(contact, col, row);
}

// 32 bits of a row from bit shift (0..31) of word on, the first lowest; the
// second word's part is shifted in two steps so a shift of 0 takes none of it.
inline Uint32 solid_row_bits(const Uint32 *word, unsigned shift)
{
    return (word[0] >> shift) | ((word[1] << 1) << (SOLID_MASK_WORD_BITS - 1 - shift));
}

// Whether some screen pixel of the rectangle left..right-1, top..bottom-1 is
// solid in both masks, a's corner lying at (ax, ay) and b's at (bx, by); the
// rectangle lies inside both. Each row is tested only between the solid
// columns both rows have, 32 columns at a time. The pixel tests use it for a
// pair whose contact table could not be allocated.
inline int solid_masks_meet(const SolidMask *a, int ax, int ay, const SolidMask *b, int bx, int by,
                            int left, int right, int top, int bottom)
{
    // Columns are counted in a's picture; b's lie off_b further right.
    int off_b = bx - ax;
    int scan_first = left - ax, scan_last = right - 1 - ax;
    const Sint16 *span_a = a->spans + 2 * (top - ay);
    const Sint16 *span_b = b->spans + 2 * (top - by);
    for (int r = 0; r < bottom - top; r++, span_a += 2, span_b += 2) {
        // The columns where both rows may hold a solid pixel.
        int first = span_a[0] > scan_first ? span_a[0] : scan_first;
        int last = span_a[1] < scan_last ? span_a[1] : scan_last;
        if (span_b[0] + off_b > first)
            first = span_b[0] + off_b;
        if (span_b[1] + off_b < last)
            last = span_b[1] + off_b;
        if (first > last)
            continue;
        const Uint32 *row_a = a->rows + (size_t)(top - ay + r) * a->words;
        const Uint32 *row_b = b->rows + (size_t)(top - by + r) * b->words;
        for (int x = first; x <= last; x += SOLID_MASK_WORD_BITS) {
            unsigned start_a = (unsigned)x, start_b = (unsigned)(x - off_b);
            Uint32 bits =
                solid_row_bits(row_a + start_a / SOLID_MASK_WORD_BITS, start_a % SOLID_MASK_WORD_BITS)
                & solid_row_bits(row_b + start_b / SOLID_MASK_WORD_BITS, start_b % SOLID_MASK_WORD_BITS);
            int count = last + 1 - x;
            if (count < SOLID_MASK_WORD_BITS)
                bits &= (1u << count) - 1;
            if (bits)
                return 1;
        }
    }
    return 0;
}
