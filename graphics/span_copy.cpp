// graphics/span_copy.cpp -- keyed 16-bit pictures kept as their opaque runs and copied to the screen a word at a time
//
// SDL copies a keyed, run-length encoded picture with a memcpy call per run of
// opaque pixels (about 12 pixels each in a busy frame); on the console the calls
// cost more than the pixels. Here a run is copied inline, in 32-bit words, four
// at a time where it is long enough. A run and its place on the screen start on
// the same half of a word, by the choice of one of the picture's two copies.
// A picture drawn whole across goes by its store plans, made with the runs: each
// run's first column and shape for either x parity, so that on ARM each run is
// one computed jump to its loads and stores, with no tests of length or alignment.
#include "graphics/span_copy.h"

#include <stdlib.h>
#include <string.h>

#include "graphics/image.h"

void span_picture_free(SpanPicture *p)
{
    free(p->pixels[0]);
    free(p->pixels[1]);
    free(p->runs);
    free(p->row_runs);
    for (int odd = 0; odd < 2; odd++) {
        free(p->plans[odd]);
        free(p->row_plans[odd]);
    }
    memset(p, 0, sizeof *p);
}

// Pieces of a run from `start`, `n` pixels, for one x parity: at most
// SPAN_PLAN_MAX_PIXELS each, every piece after the first starting on a word.
// Writes each piece's plan from `plan` (when not 0) with `last` on the final
// piece, and returns the words they take. `row` is the picture's row.
static int run_plans(Uint32 *plan, const Uint16 *row, int start, int n, int odd, int last)
{
    int words = 0;
    while (n > 0) {
        int upper = (start + odd) & 1;
        int piece = n <= SPAN_PLAN_MAX_PIXELS ? n : SPAN_PLAN_MAX_PIXELS - 1 + upper;
        int pairs = (piece - upper) / 2, tail = (piece - upper) & 1;
        if (plan) {
            Uint32 *w = plan + words;
            *w++ = (Uint32)(start * 2);
            *w++ = span_plan_code(piece << 1 | upper, last && piece == n);
            if (upper)
                *w++ = row[start];
            memcpy(w, row + start + upper, (size_t)pairs * 4);
            w += pairs;
            if (tail)
                *w = row[start + piece - 1];
        }
        words += 2 + upper + pairs + tail;
        start += piece;
        n -= piece;
    }
    return words;
}

// Writes one parity's plans from `plan` (when not 0) and, with row_plans, where
// each row's start; returns the words they take.
static int picture_plans(const SpanPicture *p, const Uint16 *pixels, int pitch, int odd, Uint32 *plan,
                         int *row_plans)
{
    int words = 0;
    for (int row = 0; row < p->h; row++) {
        const Uint16 *line = (const Uint16 *)((const Uint8 *)pixels + row * pitch);
        if (row_plans)
            row_plans[row] = words;
        int first = p->row_runs[row], end = p->row_runs[row + 1];
        if (first == end) {
            if (plan) {
                plan[words] = 0;
                plan[words + 1] = span_plan_code(0, 1);
            }
            words += 2;
        }
        for (int k = first; k < end; k++)
            words += run_plans(plan ? plan + words : 0, line, (int)(p->runs[k] & 0xffff), (int)(p->runs[k] >> 16),
                               odd, k == end - 1);
    }
    if (row_plans)
        row_plans[p->h] = words;
    return words;
}

// Makes the plans from the runs; leaves the picture without them when memory
// runs out (it is then drawn run by run).
static void span_plans_make(SpanPicture *p, const Uint16 *pixels, int pitch)
{
    for (int odd = 0; odd < 2; odd++) {
        p->plans[odd] = (Uint32 *)malloc(sizeof(Uint32) * picture_plans(p, pixels, pitch, odd, 0, 0));
        p->row_plans[odd] = (int *)malloc(sizeof(int) * (p->h + 1));
        if (!p->plans[odd] || !p->row_plans[odd]) {
            for (int i = 0; i < 2; i++) {
                free(p->plans[i]);
                free(p->row_plans[i]);
                p->plans[i] = p->plans_end[i] = 0;
                p->row_plans[i] = 0;
            }
            return;
        }
        p->plans_end[odd] = p->plans[odd] + picture_plans(p, pixels, pitch, odd, p->plans[odd], p->row_plans[odd]);
    }
}

int span_picture_make(SpanPicture *p, const Uint16 *pixels, int pitch, int w, int h, Uint16 key,
                      const SDL_PixelFormat *format)
{
    span_picture_free(p);
    if (w <= 0 || h <= 0)
        return 0;
    int stride = (w + 2) & ~1;
    int runs = 0;
    for (int y = 0; y < h; y++) {
        const Uint16 *row = (const Uint16 *)((const Uint8 *)pixels + y * pitch);
        for (int x = 0; x < w; x++)
            if (row[x] != key && (x == 0 || row[x - 1] == key))
                runs++;
    }
    p->pixels[0] = (Uint16 *)calloc((size_t)stride * h, sizeof(Uint16));
    p->pixels[1] = (Uint16 *)calloc((size_t)stride * h, sizeof(Uint16));
    p->runs = (Uint32 *)malloc(sizeof(Uint32) * (runs ? runs : 1));
    p->row_runs = (int *)malloc(sizeof(int) * (h + 1));
    if (!p->pixels[0] || !p->pixels[1] || !p->runs || !p->row_runs) {
        span_picture_free(p);
        return 0;
    }
    p->w = w;
    p->h = h;
    p->stride = stride;
    if (format->BytesPerPixel == 2 && !format->palette) {
        p->rmask = format->Rmask;
        p->gmask = format->Gmask;
        p->bmask = format->Bmask;
    }
    int n = 0;
    for (int y = 0; y < h; y++) {
        const Uint16 *row = (const Uint16 *)((const Uint8 *)pixels + y * pitch);
        memcpy(p->pixels[0] + y * stride, row, w * sizeof(Uint16));
        memcpy(p->pixels[1] + y * stride + 1, row, w * sizeof(Uint16));
        p->row_runs[y] = n;
        for (int x = 0; x < w;) {
            if (row[x] == key) {
                x++;
                continue;
            }
            int start = x;
            while (x < w && row[x] != key)
                x++;
            p->runs[n++] = (Uint32)start | (Uint32)(x - start) << 16;
        }
    }
    p->row_runs[h] = n;
    span_plans_make(p, pixels, pitch);
    return 1;
}


#if defined(__arm__) && !defined(__thumb__)
// graphics/span_plans_arm.cpp: draws the plans from `plans` up to `end`, each
// a jump to its code; `to` is the picture's left edge on the screen at the
// first row, `pitch` the screen's bytes a row.
extern "C" void span_plans_copy_arm(const Uint32 *plans, const Uint32 *end, Uint16 *to, int pitch);
extern "C" const Uint32 span_plan_codes_arm[SPAN_PLAN_SHAPES * 2];

Uint32 span_plan_code(int shape, int last)
{
    return span_plan_codes_arm[shape * 2 + last];
}
#else
Uint32 span_plan_code(int shape, int last)
{
    return (Uint32)(shape << 1 | last);
}
#endif

// Draws the plans from `plans` up to `end`: `to` is the picture's left edge on
// the screen at the first of their rows.
static void span_plans_copy(const Uint32 *plans, const Uint32 *end, Uint16 *to, int pitch)
{
#if defined(__arm__) && !defined(__thumb__)
    span_plans_copy_arm(plans, end, to, pitch);
#else
    while (plans < end) {
        Uint16 *t = (Uint16 *)((Uint8 *)to + plans[0]);
        int code = (int)plans[1], shape = code >> 1;
        int upper = shape & 1, n = shape >> 1;
        plans += 2;
        if (n > 0) {
            int pairs = (n - upper) / 2;
            if (upper)
                *t++ = (Uint16)*plans++;
            memcpy(t, plans, (size_t)pairs * 4);
            t += 2 * pairs;
            plans += pairs;
            if ((n - upper) & 1)
                *t = (Uint16)*plans++;
        }
        if (code & 1)
            to = (Uint16 *)((Uint8 *)to + pitch);
    }
#endif
}

// The screen is a plain 16-bit one in memory, in the picture's format.
static int plain_screen(const SpanPicture *p)
{
    const SDL_PixelFormat *t = screen ? screen->format : 0;
    return t && t->BytesPerPixel == 2 && !t->palette && p->rmask == t->Rmask && p->gmask == t->Gmask
        && p->bmask == t->Bmask && (p->rmask | p->gmask | p->bmask) && !SDL_MUSTLOCK(screen) && screen->pixels
        && ((uintptr_t)screen->pixels & 3) == 0 && (screen->pitch & 3) == 0;
}

int span_picture_draw(const SpanPicture *p, int w, int h, int x, int y)
{
    if (!p->pixels[0] || w <= 0 || h <= 0 || w > p->w || h > p->h || !plain_screen(p))
        return 0;
    int odd = x & 1;
    const Uint16 *pixels = p->pixels[odd];
    // Clipped at the screen's clip rectangle, as SDL clips a copy to it.
    const SDL_Rect &clip = screen->clip_rect;
    int top = y < clip.y ? clip.y - y : 0;
    int bottom = y + h > clip.y + clip.h ? clip.y + clip.h - y : h;
    int left = x < clip.x ? clip.x - x : 0;
    int right = x + w > clip.x + clip.w ? clip.x + clip.w - x : w;
    int clipped = left > 0 || right < p->w;
    if (!clipped && p->plans[odd] && top < bottom) {
        // A whole picture's plans without reading where its rows start.
        const Uint32 *first = top == 0 ? p->plans[odd] : p->plans[odd] + p->row_plans[odd][top];
        const Uint32 *end = bottom == p->h ? p->plans_end[odd] : p->plans[odd] + p->row_plans[odd][bottom];
        span_plans_copy(first, end,
                        (Uint16 *)((Uint8 *)screen->pixels + (y + top) * screen->pitch) + x, screen->pitch);
        return 1;
    }
    for (int row = top; row < bottom; row++) {
        Uint16 *to = (Uint16 *)((Uint8 *)screen->pixels + (y + row) * screen->pitch);
        const Uint16 *from = pixels + row * p->stride + odd;
        const Uint32 *run = p->runs + p->row_runs[row];
        const Uint32 *runs_end = p->runs + p->row_runs[row + 1];
        if (!clipped) {
            for (; run < runs_end; run++) {
                Uint32 r = *run;
                int start = (int)(r & 0xffff);
                span_pixels_copy(to + x + start, from + start, (int)(r >> 16));
            }
            continue;
        }
        for (; run < runs_end; run++) {
            int start = (int)(*run & 0xffff), end = start + (int)(*run >> 16);
            if (start < left)
                start = left;
            if (end > right)
                end = right;
            if (start < end)
                span_pixels_copy(to + x + start, from + start, end - start);
        }
    }
    return 1;
}
