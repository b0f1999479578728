// graphics/sprite_image.cpp -- the sprite catalogue: small alpha surfaces cut from the sheet
#include "graphics/sprite_image.h"

#include <string.h>

#include "graphics/image.h"
#include "graphics/screen_damage.h"
#include "graphics/sheet_layout.h"
#include "graphics/solid_mask.h"
#include "graphics/span_copy.h"

SpriteImage sprite_images[SPRITE_IMAGE_COUNT];
unsigned sprite_image_changes;

// The catalogue's pictures, in the order start-up cuts them.
const SpriteCut sprite_cuts[SPRITE_CUT_COUNT] = {
    //  id                              picture
    {   SPRITE_PLAYER_RIGHT_1,          SHEET_WALK_RIGHT_1 },       // image after a reset
    {   SPRITE_PLAYER_RIGHT_2,          SHEET_WALK_RIGHT_2 },
    {   SPRITE_PLAYER_RIGHT_3,          SHEET_WALK_RIGHT_3 },
    {   SPRITE_PLAYER_LEFT_1,           SHEET_WALK_LEFT_1 },
    {   SPRITE_PLAYER_LEFT_2,           SHEET_WALK_LEFT_2 },
    {   SPRITE_PLAYER_LEFT_3,           SHEET_WALK_LEFT_3 },
    {   SPRITE_PLAYER_FIRING,           SHEET_PLAYER_STANDING },
    {   SPRITE_PLAYER_STANDING,         SHEET_PLAYER_STANDING },    // the firing picture again
    {   SPRITE_PLAYER_DYING,            SHEET_PLAYER_DYING },
    {   SPRITE_BALL_1,                  SHEET_BALL_1 },
    {   SPRITE_BALL_2,                  SHEET_BALL_2 },
    {   SPRITE_BALL_3,                  SHEET_BALL_3 },
    {   SPRITE_BALL_4,                  SHEET_BALL_4 },
    {   SPRITE_PLATFORM_BREAKABLE,      SHEET_BREAKABLE_PLATFORM },
    {   SPRITE_PLATFORM,                SHEET_PLATFORM },
    {   SPRITE_WALL_BREAKABLE,          SHEET_BREAKABLE_WALL },
    {   SPRITE_WALL,                    SHEET_WALL },
    {   SPRITE_SHORT,                   SHEET_SHORT_PLATFORM },
    {   SPRITE_SHORT_BREAKABLE,         SHEET_BREAKABLE_SHORT_PLATFORM },
    {   SPRITE_SQUARE,                  SHEET_SQUARE },
    {   SPRITE_SQUARE_BREAKABLE,        SHEET_BREAKABLE_SQUARE },
    {   SPRITE_PLAYER_CLIMB_1,          SHEET_CLIMB_1 },            // player on a ladder
    {   SPRITE_PLAYER_CLIMB_2,          SHEET_CLIMB_2 },
};

// 32-bit RGBA layout of every sprite surface.
static const Uint32 SPRITE_RMASK = 0x000000FF;
static const Uint32 SPRITE_GMASK = 0x0000FF00;
static const Uint32 SPRITE_BMASK = 0x00FF0000;
static const Uint32 SPRITE_AMASK = 0xFF000000;

static int id_valid(int id)
{
    return id >= 0 && id < SPRITE_IMAGE_COUNT;
}

// Drawing copies. SDL blends a 32-bit sprite onto the 16-bit screen pixel by
// pixel, at about a hundred instructions each. Where a sprite's pixels are all
// fully transparent or fully opaque, and each opaque colour is one the screen
// holds exactly (the low bits the screen drops are zero, as in every sprite
// cut from the screen-format sheet), that blend leaves a transparent pixel's
// screen pixel alone and writes the opaque pixel's own screen colour whatever
// lay under it. Such a sprite is drawn from a copy in the screen's format,
// colour-keyed on a value none of its opaque pixels has and run-length
// encoded, which SDL copies run by run: the same screen pixels. Any other
// sprite is drawn from its 32-bit surface as before. The 32-bit surface stays
// the sprite for the pixel tests. The copy is made when the sprite is cut or
// reported changed, never compared with the sprite's pixels at a draw; it is
// made again at a draw only when the surface, its size or the screen's format
// is not the one it was made for.
struct DrawCopy {
    SDL_Surface *source;    // the catalogue surface it was made for, 0 before
    int w, h;
    Uint32 screen_rmask, screen_gmask, screen_bmask;
    SDL_Surface *surface;   // screen format, keyed; 0 when the sprite is drawn from source
    SpanPicture spans;      // the same pixels as runs, copied without SDL where the screen allows
};

static DrawCopy draw_copies[SPRITE_IMAGE_COUNT];

enum { SCREEN_VALUES = 65536 };     // every 16-bit pixel value

static void draw_copy_free(DrawCopy *copy)
{
    if (copy->surface)
        SDL_FreeSurface(copy->surface);
    span_picture_free(&copy->spans);
    memset(copy, 0, sizeof *copy);
}

// The surface SDL would blend: 32 bits with 8-bit channels, per-pixel alpha
// switched on, no colour key; and a 16-bit screen without a palette.
static int draw_copy_possible(SDL_Surface *s)
{
    const SDL_PixelFormat *f = s->format;
    const SDL_PixelFormat *t = screen ? screen->format : 0;
    return t && t->BytesPerPixel == 2 && !t->palette
        && f->BytesPerPixel == 4 && f->Amask && !f->palette
        && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0 && f->Aloss == 0
        && (s->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY | SDL_RLEACCEL)) == SDL_SRCALPHA
        && !SDL_MUSTLOCK(s) && s->pixels;
}

static const Uint32 *source_row(SDL_Surface *s, int y)
{
    return (const Uint32 *)((const Uint8 *)s->pixels + y * s->pitch);
}

// The screen value of an opaque pixel, or -1 when the screen cannot hold its colour exactly.
static int screen_value(Uint32 pixel, const SDL_PixelFormat *f, const SDL_PixelFormat *t)
{
    Uint32 r = (pixel & f->Rmask) >> f->Rshift;
    Uint32 g = (pixel & f->Gmask) >> f->Gshift;
    Uint32 b = (pixel & f->Bmask) >> f->Bshift;
    if ((r & ((1u << t->Rloss) - 1)) || (g & ((1u << t->Gloss) - 1)) || (b & ((1u << t->Bloss) - 1)))
        return -1;
    return (int)((r >> t->Rloss) << t->Rshift | (g >> t->Gloss) << t->Gshift | (b >> t->Bloss) << t->Bshift);
}

// Fills the copy's pixels and sets its key; 0 when some pixel rules the copy out.
static int draw_copy_fill(SDL_Surface *s, SDL_Surface *copy)
{
    static Uint8 used[SCREEN_VALUES];
    memset(used, 0, sizeof used);
    const SDL_PixelFormat *f = s->format;
    const SDL_PixelFormat *t = copy->format;
    for (int y = 0; y < s->h; y++) {
        const Uint32 *in = source_row(s, y);
        for (int x = 0; x < s->w; x++) {
            Uint32 alpha = (in[x] & f->Amask) >> f->Ashift;
            if (alpha == 0)
                continue;
            int value = alpha == 255 ? screen_value(in[x], f, t) : -1;
            if (value < 0)
                return 0;
            used[value] = 1;
        }
    }
    int key = SCREEN_VALUES - 1;    // white when free, as on the sheet
    while (key >= 0 && used[key])
        key--;
    if (key < 0)
        return 0;
    for (int y = 0; y < s->h; y++) {
        const Uint32 *in = source_row(s, y);
        Uint16 *out = (Uint16 *)((Uint8 *)copy->pixels + y * copy->pitch);
        for (int x = 0; x < s->w; x++) {
            int opaque = ((in[x] & f->Amask) >> f->Ashift) != 0;
            out[x] = (Uint16)(opaque ? screen_value(in[x], f, t) : key);
        }
    }
    SDL_SetColorKey(copy, SDL_SRCCOLORKEY | SDL_RLEACCEL, (Uint32)key);
    return 1;
}

// Takes the sprite's pixels and makes its copy, or leaves it without one.
static void draw_copy_make(int id)
{
    DrawCopy *copy = &draw_copies[id];
    draw_copy_free(copy);
    SDL_Surface *s = sprite_images[id].surface;
    if (!s || !draw_copy_possible(s))
        return;
    copy->source = s;
    copy->w = s->w;
    copy->h = s->h;
    const SDL_PixelFormat *t = screen->format;
    copy->screen_rmask = t->Rmask;
    copy->screen_gmask = t->Gmask;
    copy->screen_bmask = t->Bmask;
    copy->surface = SDL_CreateRGBSurface(SDL_SWSURFACE, s->w, s->h, t->BitsPerPixel,
                                         t->Rmask, t->Gmask, t->Bmask, 0);
    if (copy->surface && !draw_copy_fill(s, copy->surface)) {
        SDL_FreeSurface(copy->surface);
        copy->surface = 0;
    }
    // Before SDL encodes the copy's runs at its first draw.
    if (copy->surface)
        span_picture_make(&copy->spans, (const Uint16 *)copy->surface->pixels, copy->surface->pitch,
                          copy->surface->w, copy->surface->h, (Uint16)copy->surface->format->colorkey,
                          copy->surface->format);
}

// Whether the copy was made for the sprite's surface at its size, for this screen.
static int draw_copy_current(int id)
{
    const DrawCopy *copy = &draw_copies[id];
    SDL_Surface *s = sprite_images[id].surface;
    const SDL_PixelFormat *t = screen->format;
    return copy->source == s && copy->w == s->w && copy->h == s->h
        && copy->screen_rmask == t->Rmask && copy->screen_gmask == t->Gmask
        && copy->screen_bmask == t->Bmask;
}

// The surface to draw sprite id from: its copy when one stands for it, else its own.
static SDL_Surface *draw_surface(int id)
{
    SDL_Surface *s = sprite_images[id].surface;
    // A copy made for this surface was made when its format allowed one, and a
    // surface's format does not change: only what can is looked at again.
    const DrawCopy *copy = &draw_copies[id];
    const SDL_PixelFormat *t = screen->format;
    if (copy->surface && copy->source == s && t->BytesPerPixel == 2 && !t->palette
        && (s->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY | SDL_RLEACCEL)) == SDL_SRCALPHA && !SDL_MUSTLOCK(s)
        && s->pixels && draw_copy_current(id))
        return copy->surface;
    if (!draw_copy_possible(s))
        return s;
    if (!draw_copy_current(id))
        draw_copy_make(id);
    return draw_copies[id].surface ? draw_copies[id].surface : s;
}

// The new surface starts fully transparent; the keyed blit copies every
// non-white sheet pixel into it opaque. An id or slot outside its table is ignored.
void sprite_image_cut(int id, int src_x, int src_y, int w, int h, int slot)
{
    if (!id_valid(id) || slot < 0 || slot >= IMAGE_SLOT_COUNT)
        return;
    SpriteImage *entry = &sprite_images[id];
    if (entry->surface)
        SDL_FreeSurface(entry->surface);
    entry->surface = SDL_CreateRGBSurface(0, w, h, 32, SPRITE_RMASK, SPRITE_GMASK, SPRITE_BMASK, SPRITE_AMASK);
    SDL_Rect src;
    src.x = src_x;
    src.y = src_y;
    src.w = w;
    src.h = h;
    SDL_BlitSurface(image_slots[slot], &src, entry->surface, 0);
    entry->h = h;
    entry->w = w;
    sprite_image_changed(id);
}

void sprite_image_changed(int id)
{
    if (!id_valid(id))
        return;
    sprite_image_changes += 1;
    SDL_Surface *s = sprite_images[id].surface;
    if (s && draw_copy_possible(s))
        draw_copy_make(id);
    solid_mask_make(id);
}

void sprite_catalogue_cut()
{
    for (int i = 0; i < SPRITE_CUT_COUNT; i++) {
        const SheetRect &r = sheet_rects[sprite_cuts[i].picture];
        sprite_image_cut(sprite_cuts[i].id, r.x, r.y, r.w, r.h, SLOT_SHEET);
    }
}

void sprite_image_blit(int id, int x, int y)
{
    if (!id_valid(id) || !sprite_images[id].surface)
        return;
    SDL_Rect src;
    src.x = 0;
    src.y = 0;
    src.w = sprite_images[id].w;
    src.h = sprite_images[id].h;
    SDL_Rect dst;
    dst.x = x;
    dst.y = y;
    dst.w = 0;
    dst.h = 0;
    SDL_Surface *from = draw_surface(id);
    if (from != draw_copies[id].surface || !span_picture_draw(&draw_copies[id].spans, src.w, src.h, x, y))
        SDL_BlitSurface(from, &src, screen, &dst);
    screen_damage_add(x, y, src.w, src.h);
}
