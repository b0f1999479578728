// graphics/span_copy.h -- keyed 16-bit pictures kept as their opaque runs and copied to the screen a word at a time
#pragma once
#include <SDL/SDL.h>
#include <stdint.h>

// A picture's pixels twice (as they are, and one pixel later, so that a run
// starts on the same half of a word as its place on the screen whatever the
// x), and each row's opaque runs.
struct SpanPicture {
    // What a draw reads, first: the size, the plans, the format's masks.
    int w, h;
    // The picture as store plans, for an even and an odd x ([0], [1]), used when
    // it is drawn whole across (the layout below); row r's plans are the words
    // plans[odd][row_plans[odd][r]] up to plans[odd][row_plans[odd][r + 1]], the
    // last row's end plans_end[odd]. 0 when memory ran out.
    Uint32 *plans[2];
    Uint32 *plans_end[2];
    int *row_plans[2];
    Uint32 rmask, gmask, bmask;     // of the 16-bit format the pixels are in; 0 for another format
    int stride;             // pixels a row in both copies, even
    Uint16 *pixels[2];      // [0] for an even x on the screen, [1] for an odd one
    Uint32 *runs;           // each run: its first column in the low half, its length in the high
    int *row_runs;          // row r's runs are runs[row_runs[r]] up to runs[row_runs[r + 1]]
};

// A plan: the run's first column in bytes from the picture's left edge; its
// code (span_plan_code); then its pixels as they are stored: a word holding the
// first pixel in its low half when the run starts half a word into a word on
// the screen, the pixels two to a word, and a word holding the last pixel in
// its low half when one is left. A run longer than SPAN_PLAN_MAX_PIXELS is
// planned as pieces, each after the first starting on a word; a row without
// runs has one plan of no pixels.
enum {
    SPAN_PLAN_MAX_PIXELS = 33,      // a half word, 16 words, a half word at most
    SPAN_PLAN_SHAPES = 2 * SPAN_PLAN_MAX_PIXELS + 2,    // pixels << 1 | starts half a word in
};

// A plan's code for a shape and whether the plan is its row's last: on ARM the
// address of the code that copies it (graphics/span_plans_arm.cpp), elsewhere
// shape << 1 | last.
Uint32 span_plan_code(int shape, int last);

// Makes the picture from w x h 16-bit pixels (rows pitch bytes apart) in
// `format` where `key` is transparent; 0 (and an empty picture) when memory runs out.
int span_picture_make(SpanPicture *p, const Uint16 *pixels, int pitch, int w, int h, Uint16 key,
                      const SDL_PixelFormat *format);
void span_picture_free(SpanPicture *p);

// Copies the w x h rectangle at the picture's top-left corner to the screen at
// (x, y), clipped at the screen's clip rectangle: the pixels SDL's keyed copy of
// the same picture gives. Returns 0 and draws nothing when it cannot stand for
// SDL's copy (no picture, a size past it, a format other than a 16-bit one
// without a palette and the screen's, or a screen that is not a plain 16-bit
// one in memory); the caller then lets SDL copy.
int span_picture_draw(const SpanPicture *p, int w, int h, int x, int y);

typedef Uint32 __attribute__((may_alias)) SpanWord;
typedef Uint16 __attribute__((may_alias)) SpanHalf;

// Copies n 16-bit pixels between two places on the same half of a word. Inline,
// so the registers it takes are saved once a picture or a background, not once a run.
static inline void span_pixels_copy(Uint16 *to, const Uint16 *from, int n)
{
    if ((uintptr_t)to & 2) {
        *(SpanHalf *)to++ = *(const SpanHalf *)from++;
        n--;
    }
    SpanWord *t = (SpanWord *)to;
    const SpanWord *f = (const SpanWord *)from;
#if defined(__arm__) && !defined(__thumb__)
    // Eight, four and two words as one load and one store multiple each: the
    // write buffer takes a store multiple's words as one entry, one address.
    for (; n >= 16; n -= 16)
        __asm__ volatile("ldmia %1!, {r4, r5, r6, r7, r8, r9, r10, ip}\n\t"
                         "stmia %0!, {r4, r5, r6, r7, r8, r9, r10, ip}"
                         : "+r"(t), "+r"(f) : : "r4", "r5", "r6", "r7", "r8", "r9", "r10", "ip", "memory");
    if (n >= 8) {
        __asm__ volatile("ldmia %1!, {r4, r5, r6, r7}\n\tstmia %0!, {r4, r5, r6, r7}"
                         : "+r"(t), "+r"(f) : : "r4", "r5", "r6", "r7", "memory");
        n -= 8;
    }
    if (n >= 4) {
        __asm__ volatile("ldmia %1!, {r4, r5}\n\tstmia %0!, {r4, r5}"
                         : "+r"(t), "+r"(f) : : "r4", "r5", "memory");
        n -= 4;
    }
#else
    for (; n >= 8; n -= 8, t += 4, f += 4) {
        SpanWord a = f[0], b = f[1], c = f[2], d = f[3];
        t[0] = a;
        t[1] = b;
        t[2] = c;
        t[3] = d;
    }
#endif
    for (; n >= 2; n -= 2)
        *t++ = *f++;
    if (n > 0)
        *(SpanHalf *)t = *(const SpanHalf *)f;
}
