// graphics/solid_mask.cpp -- one-bit rows of each catalogue sprite's solid pixels, for the pixel tests
#include "graphics/solid_mask.h"

#include <limits.h>
#include <stdlib.h>

#include "graphics/collision.h"
#include "graphics/sprite_id.h"

SolidMask solid_masks[SPRITE_IMAGE_COUNT];
SolidContact solid_contacts[SPRITE_IMAGE_COUNT][SPRITE_IMAGE_COUNT];

// The rows own the one block that also holds the row runs, spans and runs.
static void mask_free(SolidMask *mask)
{
    free(mask->rows);
    mask->rows = 0;
    mask->spans = 0;
    mask->runs = 0;
    mask->row_runs = 0;
    mask->surface = 0;
}

static void contact_free(SolidContact *contact)
{
    free(contact->bits);
    contact->bits = 0;
}

// Sets bits first..last of a row of words.
static void bits_set(Uint32 *row, int first, int last)
{
    int word = first / SOLID_MASK_WORD_BITS, last_word = last / SOLID_MASK_WORD_BITS;
    Uint32 from_first = ~0u << (first % SOLID_MASK_WORD_BITS);
    Uint32 to_last = ~0u >> (SOLID_MASK_WORD_BITS - 1 - last % SOLID_MASK_WORD_BITS);
    if (word == last_word) {
        row[word] |= from_first & to_last;
        return;
    }
    row[word] |= from_first;
    while (++word < last_word)
        row[word] = ~0u;
    row[last_word] |= to_last;
}

// The table of masks ia and ib, both made. A run of a's row ya (columns s0..s1)
// and one of b's row yb (t0..t1) share a screen pixel exactly when b's corner
// lies ya - yb rows below a's and s0 - t1 to s1 - t0 columns right of it, so the
// table is the union of those stretches over every pair of rows and runs (none
// of them reaches the outermost rows and columns).
static void contact_make(int ia, int ib)
{
    const SolidMask *a = &solid_masks[ia], *b = &solid_masks[ib];
    SolidContact *contact = &solid_contacts[ia][ib];
    int cols = a->w + b->w + 1, rows = a->h + b->h + 1;
    int words = (cols + SOLID_MASK_WORD_BITS - 1) / SOLID_MASK_WORD_BITS;
    Uint32 *bits = (Uint32 *)calloc((size_t)words * rows, sizeof(Uint32));
    if (!bits)
        return;
    for (int ya = 0; ya < a->h; ya++) {
        const Sint16 *a_first = a->runs + 2 * a->row_runs[ya], *a_end = a->runs + 2 * a->row_runs[ya + 1];
        if (a_first == a_end)
            continue;
        for (int yb = 0; yb < b->h; yb++) {
            const Sint16 *b_first = b->runs + 2 * b->row_runs[yb], *b_end = b->runs + 2 * b->row_runs[yb + 1];
            Uint32 *row = bits + (size_t)(ya - yb + b->h) * words;
            for (const Sint16 *ra = a_first; ra != a_end; ra += 2)
                for (const Sint16 *rb = b_first; rb != b_end; rb += 2)
                    bits_set(row, ra[0] - rb[1] + b->w, ra[1] - rb[0] + b->w);
        }
    }
    contact->dx0 = b->w;
    contact->dy0 = b->h;
    contact->cols = cols;
    contact->rows = rows;
    contact->words = words;
    contact->bits = bits;
}

// Reads the rows, spans and runs of a surface the caller has checked, in one
// block; 0 when it cannot be allocated.
static int mask_read(SolidMask *mask, SDL_Surface *s, int w, int h)
{
    int words = (w + SOLID_MASK_WORD_BITS - 1) / SOLID_MASK_WORD_BITS + 1;
    int most_runs = (w + 1) / 2;    // runs are parted by at least one clear column
    if (w > SHRT_MAX)
        return 0;
    size_t row_words = (size_t)words * h;
    size_t halves = (size_t)2 * h + (size_t)2 * most_runs * h;     // spans, then runs
    void *block = calloc(1, row_words * sizeof(Uint32) + (size_t)(h + 1) * sizeof(int) + halves * sizeof(Sint16));
    if (!block)
        return 0;
    mask->rows = (Uint32 *)block;
    mask->row_runs = (int *)(mask->rows + row_words);
    mask->spans = (Sint16 *)(mask->row_runs + h + 1);
    mask->runs = mask->spans + 2 * h;
    if (SDL_MUSTLOCK(s))
        SDL_LockSurface(s);
    int run_count = 0;
    for (int y = 0; y < h; y++) {
        Uint32 *row = mask->rows + (size_t)y * words;
        Sint16 *span = mask->spans + 2 * y;
        span[0] = (Sint16)w;
        span[1] = -1;
        mask->row_runs[y] = run_count;
        for (int x = 0; x < w; x++) {
            if (!pixel_is_solid(s, x, y))
                continue;
            row[x / SOLID_MASK_WORD_BITS] |= 1u << (x % SOLID_MASK_WORD_BITS);
            if (span[0] == w)
                span[0] = (Sint16)x;
            if (span[1] == x - 1 && span[1] >= 0) {
                mask->runs[2 * run_count - 1] = (Sint16)x;   // the run goes on
            } else {
                mask->runs[2 * run_count] = (Sint16)x;
                mask->runs[2 * run_count + 1] = (Sint16)x;
                run_count++;
            }
            span[1] = (Sint16)x;
        }
    }
    mask->row_runs[h] = run_count;
    if (SDL_MUSTLOCK(s))
        SDL_UnlockSurface(s);
    mask->surface = s;
    mask->w = w;
    mask->h = h;
    mask->words = words;
    return 1;
}

// The pairs the game tests over and over get contact tables: a ball (a) against
// a block (b), and the player's pictures, or any other sprite but a ball or a
// block, (a) against a ball (b). Other pairs are answered from their masks;
// tables for every pair would cost the console a fifth of a second at start-up.
static int is_ball(int id)
{
    return id >= SPRITE_BALL_1 && id <= SPRITE_BALL_4;
}

static int is_block(int id)
{
    return id >= SPRITE_PLATFORM && id <= SPRITE_SQUARE_BREAKABLE;
}

static int contact_wanted(int a, int b)
{
    return (is_ball(a) && is_block(b)) || (!is_ball(a) && !is_block(a) && is_ball(b));
}

void solid_mask_make(int id)
{
    if (id < 0 || id >= SPRITE_IMAGE_COUNT)
        return;
    SolidMask *mask = &solid_masks[id];
    mask_free(mask);
    for (int other = 0; other < SPRITE_IMAGE_COUNT; other++) {
        contact_free(&solid_contacts[id][other]);
        contact_free(&solid_contacts[other][id]);
    }
    SDL_Surface *s = sprite_images[id].surface;
    int w = sprite_images[id].w, h = sprite_images[id].h;
    if (!s || w <= 0 || h <= 0 || w > s->w || h > s->h)
        return;
    if (!mask_read(mask, s, w, h)) {
        mask_free(mask);
        return;
    }
    for (int other = 0; other < SPRITE_IMAGE_COUNT; other++) {
        if (!solid_masks[other].rows)
            continue;
        if (contact_wanted(id, other))
            contact_make(id, other);
        if (other != id && contact_wanted(other, id))
            contact_make(other, id);
    }
}
