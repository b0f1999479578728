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

// The plans of one run from `start`, `n` pixels, for one x parity: pieces of at
// most SPAN_PLAN_MAX_PIXELS, every piece after the first starting on a word.
// Writes them from plan (when not 0) and returns how many there are.
static int run_plans(Uint32 *plan, int start, int n, int odd)
{
    int count = 0;
    while (n > 0) {
        int upper = (start + odd) & 1;
        int piece = n <= SPAN_PLAN_MAX_PIXELS ? n : SPAN_PLAN_MAX_PIXELS - 1 + upper;
        if (plan)
            plan[count] = (Uint32)(start * 2) | (Uint32)(piece << 1 | upper) << SPAN_PLAN_SHAPE_SHIFT;
        count++;
        start += piece;
        n -= piece;
    }
    return count;
}

// Fills the plans from the runs; leaves the picture without them when it is too
// wide or memory runs out (it is then drawn run by run).
static void span_plans_make(SpanPicture *p)
{
    if (p->w - 1 > SPAN_PLAN_MAX_COLUMN)
        return;
    for (int odd = 0; odd < 2; odd++) {
        int count = 0;
        for (int row = 0; row < p->h; row++) {
            int here = 0;
            for (int k = p->row_runs[row]; k < p->row_runs[row + 1]; k++)
                here += run_plans(0, (int)(p->runs[k] & 0xffff), (int)(p->runs[k] >> 16), odd);
            count += here ? here : 1;
        }
        Uint32 *plan = (Uint32 *)malloc(sizeof(Uint32) * count);
        int *row_plans = (int *)malloc(sizeof(int) * (p->h + 1));
        p->plans[odd] = plan;
        p->row_plans[odd] = row_plans;
        if (!plan || !row_plans) {
            for (int i = 0; i < 2; i++) {
                free(p->plans[i]);
                free(p->row_plans[i]);
                p->plans[i] = 0;
                p->row_plans[i] = 0;
            }
            return;
        }
        int n = 0;
        for (int row = 0; row < p->h; row++) {
            row_plans[row] = n;
            for (int k = p->row_runs[row]; k < p->row_runs[row + 1]; k++)
                n += run_plans(plan + n, (int)(p->runs[k] & 0xffff), (int)(p->runs[k] >> 16), odd);
            if (n == row_plans[row])
                plan[n++] = 0;
            for (int k = row_plans[row]; k < n - 1; k++)
                plan[k] |= SPAN_PLAN_MORE;
        }
        row_plans[p->h] = n;
    }
}

int span_picture_make(SpanPicture *p, const Uint16 *pixels, int pitch, int w, int h, Uint16 key)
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
    span_plans_make(p);
    return 1;
}


// Where the plans of the next row start on the screen and in the picture, and
// how many rows are drawn.
struct SpanRows {
    int pitch;          // bytes from a screen row to the next
    int stride;         // bytes from a picture row to the next
    int rows;           // above 0
};

#if defined(__arm__) && !defined(__thumb__)
// graphics/span_plans_arm.cpp: each plan's stores written out, reached by a
// computed jump from its shape.
extern "C" void span_plans_copy_arm(const Uint32 *plans, Uint16 *to, const Uint16 *from, const SpanRows *rows);
#endif

// Draws rows->rows rows of plans: `to` and `from` are the picture's left edge
// on the screen and in the picture at the first of them.
static void span_plans_copy(const Uint32 *plans, Uint16 *to, const Uint16 *from, const SpanRows *rows)
{
#if defined(__arm__) && !defined(__thumb__)
    span_plans_copy_arm(plans, to, from, rows);
#else
    for (int left = rows->rows; left > 0; plans++) {
        Uint32 plan = *plans;
        int column = (int)(plan & 0xffff) / 2, n = (int)(plan >> (SPAN_PLAN_SHAPE_SHIFT + 1));
        if (n > 0)
            span_pixels_copy(to + column, from + column, n);
        if (!(plan & SPAN_PLAN_MORE)) {
            to = (Uint16 *)((Uint8 *)to + rows->pitch);
            from = (const Uint16 *)((const Uint8 *)from + rows->stride);
            left--;
        }
    }
#endif
}

static int plain_screen(const SDL_PixelFormat *f)
{
    const SDL_PixelFormat *t = screen ? screen->format : 0;
    return t && t->BytesPerPixel == 2 && f->BytesPerPixel == 2 && !t->palette && !f->palette
        && f->Rmask == t->Rmask && f->Gmask == t->Gmask && f->Bmask == t->Bmask && !SDL_MUSTLOCK(screen) && screen->pixels
        && ((uintptr_t)screen->pixels & 3) == 0 && (screen->pitch & 3) == 0 && screen->clip_rect.x == 0
        && screen->clip_rect.y == 0 && screen->clip_rect.w == screen->w && screen->clip_rect.h == screen->h;
}

int span_picture_draw(const SpanPicture *p, const SDL_PixelFormat *format, int w, int h, int x, int y)
{
    if (!p->pixels[0] || w <= 0 || h <= 0 || w > p->w || h > p->h || !plain_screen(format))
        return 0;
    int odd = x & 1;
    const Uint16 *pixels = p->pixels[odd];
    int top = y < 0 ? -y : 0;
    int bottom = y + h > screen->h ? screen->h - y : h;
    int left = x < 0 ? -x : 0;
    int right = x + w > screen->w ? screen->w - x : w;
    int clipped = left > 0 || right < p->w;
    if (!clipped && p->plans[odd] && top < bottom) {
        SpanRows rows = { screen->pitch, p->stride * (int)sizeof(Uint16), bottom - top };
        span_plans_copy(p->plans[odd] + p->row_plans[odd][top],
                        (Uint16 *)((Uint8 *)screen->pixels + (y + top) * screen->pitch) + x,
                        pixels + top * p->stride + odd, &rows);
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
