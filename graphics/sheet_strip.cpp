// graphics/sheet_strip.cpp -- run-length encoded copies of what is drawn from the sheet: strips and pictures
#include "graphics/sheet_strip.h"

#include <SDL/SDL.h>
#include <string.h>

#include "graphics/image.h"
#include "graphics/screen_damage.h"
#include "graphics/sheet_layout.h"
#include "graphics/span_copy.h"

// Which sheet picture each strip copies and how often it is repeated downward;
// a column to the bottom runs on to the sheet's bottom edge, where SDL would
// clip a copy from the sheet.
struct StripPicture {
    int picture;
    int to_bottom;
    int times;
};

static const StripPicture strip_pictures[SHEET_STRIP_COUNT] = {
    //  picture             to_bottom  times
    {   SHEET_RUNG,         0,         STRIP_RUNG_COUNT },  // STRIP_RUNGS
    {   SHEET_SHOT,         1,         1 },                 // STRIP_SHOT
    {   SHEET_STICKY_SHOT,  1,         1 },                 // STRIP_STICKY_SHOT
};

struct Strip {
    SDL_Surface *sheet;     // the sheet it was made from
    SDL_Surface *surface;   // owned; 0 when none could be made
    SpanPicture spans;      // the keyed copy's runs, copied without SDL where the screen allows
};

static Strip strips[SHEET_STRIP_COUNT];

// One copy of each picture drawn straight from the sheet (from the rung on;
// the catalogue's pictures are drawn as sprites), made with the strips.
static Strip pieces[SHEET_PICTURE_COUNT];
enum { PIECE_FIRST = SHEET_RUNG };

// A copy of the picture's rows, repeated, or 0 when the picture does not lie
// wholly on the sheet or the surface cannot be made.
static SDL_Surface *strip_copy(SDL_Surface *sheet, const StripPicture &strip, SpanPicture *spans)
{
    const SheetRect &p = sheet_rects[strip.picture];
    int h = strip.to_bottom ? sheet->h - p.y : p.h;
    // A sheet SDL would blend (SDL leaves out an opaque per-surface alpha
    // without an alpha channel, as image_load's sheet has) is left to the sheet.
    if ((sheet->flags & SDL_SRCALPHA) && (sheet->format->alpha != SDL_ALPHA_OPAQUE || sheet->format->Amask))
        return 0;
    if (p.x < 0 || p.y < 0 || p.w <= 0 || h <= 0 || p.x + p.w > sheet->w || p.y + h > sheet->h)
        return 0;
    const SDL_PixelFormat *f = sheet->format;
    SDL_Surface *copy = SDL_CreateRGBSurface(SDL_SWSURFACE, p.w, h * strip.times, f->BitsPerPixel,
                                             f->Rmask, f->Gmask, f->Bmask, f->Amask);
    if (!copy)
        return 0;
    if (SDL_MUSTLOCK(sheet))
        SDL_LockSurface(sheet);
    int bpp = f->BytesPerPixel;
    for (int row = 0; row < h * strip.times; row++)
        memcpy((Uint8 *)copy->pixels + row * copy->pitch,
               (const Uint8 *)sheet->pixels + (p.y + row % h) * sheet->pitch + p.x * bpp, (size_t)p.w * bpp);
    if (SDL_MUSTLOCK(sheet))
        SDL_UnlockSurface(sheet);
    if (f->palette)
        SDL_SetColors(copy, f->palette->colors, 0, f->palette->ncolors);
    if ((sheet->flags & SDL_SRCCOLORKEY) && bpp == 2)
        span_picture_make(spans, (const Uint16 *)copy->pixels, copy->pitch, copy->w, copy->h, (Uint16)f->colorkey,
                          copy->format);
    if (sheet->flags & SDL_SRCCOLORKEY) {
        SDL_SetColorKey(copy, SDL_SRCCOLORKEY | SDL_RLEACCEL, f->colorkey);
        // SDL encodes the runs at the first copy to the screen; an empty copy
        // does it now, while the sheet loads, rather than in a frame of play.
        SDL_Rect none = { 0, 0, 0, 0 };
        if (screen)
            SDL_LowerBlit(copy, &none, screen, &none);
    }
    return copy;
}

static void strip_make(Strip *strip, SDL_Surface *sheet, const StripPicture &picture)
{
    if (strip->surface)
        SDL_FreeSurface(strip->surface);
    span_picture_free(&strip->spans);
    strip->surface = sheet ? strip_copy(sheet, picture, &strip->spans) : 0;
    strip->sheet = sheet;
}

void sheet_strips_make()
{
    SDL_Surface *sheet = image_slots[SLOT_SHEET];
    for (int i = 0; i < SHEET_STRIP_COUNT; i++)
        strip_make(&strips[i], sheet, strip_pictures[i]);
    for (int picture = PIECE_FIRST; picture < SHEET_PICTURE_COUNT; picture++)
        strip_make(&pieces[picture], sheet, StripPicture{ picture, 0, 1 });
}

int sheet_strip_blit(int strip, int w, int h, int x, int y)
{
    if (strip < 0 || strip >= SHEET_STRIP_COUNT)
        return 0;
    const Strip &s = strips[strip];
    if (!s.surface || s.sheet != image_slots[SLOT_SHEET] || w <= 0 || h <= 0
        || w > s.surface->w || h > s.surface->h)
        return 0;
    SDL_Rect src = { 0, 0, (Uint16)w, (Uint16)h };
    SDL_Rect dst = { (Sint16)x, (Sint16)y, 0, 0 };
    if (!span_picture_draw(&s.spans, w, h, x, y))
        SDL_BlitSurface(s.surface, &src, screen, &dst);
    screen_damage_add(x, y, w, h);
    return 1;
}

int sheet_piece_blit(int picture, int x, int y)
{
    if (picture < PIECE_FIRST || picture >= SHEET_PICTURE_COUNT)
        return 0;
    const Strip &s = pieces[picture];
    if (!s.surface || s.sheet != image_slots[SLOT_SHEET])
        return 0;
    SDL_Rect dst = { (Sint16)x, (Sint16)y, 0, 0 };
    if (!span_picture_draw(&s.spans, s.surface->w, s.surface->h, x, y))
        SDL_BlitSurface(s.surface, 0, screen, &dst);
    screen_damage_add(x, y, s.surface->w, s.surface->h);
    return 1;
}
