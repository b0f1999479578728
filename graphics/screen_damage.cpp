// graphics/screen_damage.cpp -- what was drawn on the screen since its last whole background, so only that is copied back
#include "graphics/screen_damage.h"

#include <stdint.h>
#include <string.h>

#include "graphics/image.h"
#include "graphics/span_copy.h"

// The screen is followed in pieces of 16 pixels (32 bytes at 16 bits, one cache
// line) by 8 rows: a draw marks a few bands, not every row it covers.
enum {
    PIECE_PIXELS = SCREEN_DAMAGE_PIECE_PIXELS,
    BAND_ROWS = SCREEN_DAMAGE_BAND_ROWS,
    MAX_PIECES = 32,                    // one bit each in a band's mask
    MAX_BANDS = SCREEN_DAMAGE_BANDS
};

// The screen as the last whole copy left it, and the pieces drawn over since.
static struct {
    int valid;
    SDL_Surface *surface;               // the screen surface and its pixels then
    void *pixels;
    int w, h, pitch;
    SDL_Surface *background;            // the picture copied
    Uint32 drawn[MAX_BANDS];            // bit i: pixels i*16 to i*16+15 of the band's rows drawn over
} held;

// The pieces changed since screen_damage_since_shown last answered: drawn on,
// or copied back from the background. Known only while held stays valid.
static struct {
    int known;
    Uint32 changed[MAX_BANDS];
} shown;

void screen_damage_forget()
{
    held.valid = 0;
    shown.known = 0;
}

void screen_damage_add(int x, int y, int w, int h)
{
    if (!held.valid || screen != held.surface)
        return;
    int x1 = x + w, y1 = y + h;
    if (x < 0)
        x = 0;
    if (y < 0)
        y = 0;
    if (x1 > held.w)
        x1 = held.w;
    if (y1 > held.h)
        y1 = held.h;
    if (x >= x1 || y >= y1)
        return;
    int first = x / PIECE_PIXELS, last = (x1 - 1) / PIECE_PIXELS;
    Uint32 mask = (last - first == 31 ? 0xffffffffu : ((1u << (last - first + 1)) - 1)) << first;
    for (int band = y / BAND_ROWS; band <= (y1 - 1) / BAND_ROWS; band++) {
        held.drawn[band] |= mask;
        shown.changed[band] |= mask;
    }
}

// A copy that SDL makes byte for byte: same format, no key, no blending (SDL
// leaves out an opaque per-surface alpha without an alpha channel, as the
// backgrounds converted from RGBA pictures have), the whole screen unclipped,
// and sizes the masks can follow.
int screen_copy_plain(SDL_Surface *from)
{
    const SDL_PixelFormat *a = from->format, *b = screen->format;
    int blends = (from->flags & SDL_SRCALPHA) && (a->alpha != SDL_ALPHA_OPAQUE || a->Amask);
    return from->w == screen->w && from->h == screen->h && screen->h <= MAX_BANDS * BAND_ROWS
        && (screen->w + PIECE_PIXELS - 1) / PIECE_PIXELS <= MAX_PIECES
        && !(from->flags & SDL_SRCCOLORKEY) && !blends && !a->palette && !b->palette
        && a->BitsPerPixel == b->BitsPerPixel && a->Rmask == b->Rmask && a->Gmask == b->Gmask
        && a->Bmask == b->Bmask && a->Amask == b->Amask && screen->clip_rect.x == 0
        && screen->clip_rect.y == 0 && screen->clip_rect.w == screen->w && screen->clip_rect.h == screen->h;
}

static int holds(SDL_Surface *from)
{
    return held.valid && held.background == from && held.surface == screen && held.pixels == screen->pixels
        && held.w == screen->w && held.h == screen->h && held.pitch == screen->pitch;
}

// Past three quarters of the pieces, the whole copy costs less than the pieces' copies.
static int mostly_drawn()
{
    int pieces = (held.w + PIECE_PIXELS - 1) / PIECE_PIXELS;
    int bands = (held.h + BAND_ROWS - 1) / BAND_ROWS;
    int drawn = 0;
    for (int band = 0; band < bands; band++)
        drawn += __builtin_popcount(held.drawn[band]);
    return drawn * 4 > pieces * bands * 3;
}

// Copies back each band's drawn pieces from `from`, a run of pieces at a time.
static void drawn_copy_back(SDL_Surface *from)
{
    int bpp = screen->format->BytesPerPixel;
    for (int band = 0; band * BAND_ROWS < held.h; band++) {
        Uint32 mask = held.drawn[band];
        held.drawn[band] = 0;
        shown.changed[band] |= mask;
        int y0 = band * BAND_ROWS, y1 = y0 + BAND_ROWS < held.h ? y0 + BAND_ROWS : held.h;
        while (mask) {
            int first = __builtin_ctz(mask);
            Uint32 undrawn = ~(mask >> first);          // its first set bit ends the run
            int last = first + (undrawn ? __builtin_ctz(undrawn) : MAX_PIECES - first) - 1;
            mask &= last + 1 < MAX_PIECES ? ~0u << (last + 1) : 0;
            int x0 = first * PIECE_PIXELS, x1 = (last + 1) * PIECE_PIXELS;
            if (x1 > held.w)
                x1 = held.w;
            for (int row = y0; row < y1; row++) {
                Uint8 *to = (Uint8 *)screen->pixels + row * screen->pitch + x0 * bpp;
                const Uint8 *source = (const Uint8 *)from->pixels + row * from->pitch + x0 * bpp;
                if (bpp == 2 && (((uintptr_t)to ^ (uintptr_t)source) & 3) == 0)
                    span_pixels_copy((Uint16 *)to, (const Uint16 *)source, x1 - x0);
                else
                    memcpy(to, source, (size_t)(x1 - x0) * bpp);
            }
        }
    }
}

int screen_background_copy(SDL_Surface *from)
{
    if (!from || !screen)
        return -1;
    if (!screen_copy_plain(from)) {
        held.valid = 0;
        shown.known = 0;
        return SDL_BlitSurface(from, 0, screen, 0);
    }
    int same = holds(from);
    if (same && !SDL_MUSTLOCK(screen) && !SDL_MUSTLOCK(from) && !mostly_drawn()) {
        drawn_copy_back(from);
        return 0;
    }
    int result = SDL_BlitSurface(from, 0, screen, 0);
    // Over the same picture, the pieces not drawn over held it already: what
    // changed is still what was drawn, as noted. Anything else may have changed.
    if (!same || result != 0)
        shown.known = 0;
    held.valid = result == 0;
    held.surface = screen;
    held.pixels = screen->pixels;
    held.w = screen->w;
    held.h = screen->h;
    held.pitch = screen->pitch;
    held.background = from;
    memset(held.drawn, 0, sizeof held.drawn);
    return result;
}

int screen_damage_since_shown(SDL_Surface *surface, Uint32 changed[SCREEN_DAMAGE_BANDS])
{
    int same = held.valid && surface && held.surface == surface && held.pixels == surface->pixels
        && held.w == surface->w && held.h == surface->h && held.pitch == surface->pitch;
    int known = same && shown.known;
    memcpy(changed, shown.changed, sizeof shown.changed);
    memset(shown.changed, 0, sizeof shown.changed);
    shown.known = same;
    return known;
}
