// world/scenery.cpp -- the level's still picture: its background with every block and ladder drawn in, kept in a copy of the screen
#include "world/scenery.h"

#include <SDL/SDL.h>
#include <stdlib.h>
#include <string.h>

#include "graphics/image.h"
#include "graphics/screen_damage.h"
#include "graphics/sheet_layout.h"
#include "graphics/sprite_image.h"
#include "graphics/sprite_object.h"
#include "world/block.h"
#include "world/ladder.h"
#include "world/player.h"

int scenery_enabled = 1;

// A rectangle already clipped to the screen; empty when w or h is 0.
struct Box {
    int x, y, w, h;
};

// What one block or ladder puts on the picture: what decides its pixels, and
// where they can fall. Nothing at all when drawn is 0.
struct Thing {
    int drawn;
    int x, y;
    int what;                   // a block's sprite id, a ladder's rungs
    const SDL_Surface *picture; // a block's sprite surface
};

enum { THING_COUNT = BLOCK_COUNT + LADDER_COUNT };     // the blocks, then the ladders

// Past this share of the screen to draw again, the whole picture is drawn anew.
enum { WHOLE_AREA_PERCENT = 50 };

// The copy's rows start on a cache line of the ARM920T.
enum { CACHE_LINE = 32 };

// Pieces of the screen that some block or ladder covers, one bit each: most
// passes learn from a word or two that the shield ring meets none of them.
enum { COVER_PIECE_PIXELS = 16, COVER_BAND_ROWS = 8, COVER_PIECES = 32, COVER_BANDS = 32 };

static struct {
    SDL_Surface *surface;       // the copy, in the screen's format and size; 0 before the first
    void *pixels;               // its pixels, ours to free
    int whole;                  // surface holds the picture of the fields below
    SDL_Surface *screen;        // the screen it was made for
    SDL_Surface *background;    // the background drawn in, and image_loads then
    unsigned loads;
    unsigned sprite_changes;    // sprite_image_changes then
    Thing things[THING_COUNT];
    Box boxes[THING_COUNT];     // where each thing's pixels can fall; empty when it draws nothing
    Uint32 covered[COVER_BANDS];
} held;

static Box box_clipped(long long x, long long y, long long w, long long h)
{
    long long x1 = x + w, y1 = y + h;
    if (x < 0)
        x = 0;
    if (y < 0)
        y = 0;
    if (x1 > screen->w)
        x1 = screen->w;
    if (y1 > screen->h)
        y1 = screen->h;
    if (x >= x1 || y >= y1)
        return Box{ 0, 0, 0, 0 };
    return Box{ (int)x, (int)y, (int)(x1 - x), (int)(y1 - y) };
}

static int boxes_meet(const Box &a, const Box &b)
{
    return a.w > 0 && b.w > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The rectangles drawn again: the old and the new place of each thing changed.
static Box changed[2 * THING_COUNT];
static int changed_count;

// Records that thing t now draws (drawn, x, y, what, picture) within box, when
// that is not what it drew; returns 1 then.
static int thing_set(int i, int drawn, int x, int y, int what, const SDL_Surface *picture, const Box &box)
{
    Thing &t = held.things[i];
    if (drawn == t.drawn && (!drawn || (x == t.x && y == t.y && what == t.what && picture == t.picture)))
        return 0;
    if (held.boxes[i].w > 0)
        changed[changed_count++] = held.boxes[i];
    t.drawn = drawn;
    t.x = x;
    t.y = y;
    t.what = what;
    t.picture = picture;
    held.boxes[i] = drawn ? box : Box{ 0, 0, 0, 0 };
    if (drawn && box.w > 0)
        changed[changed_count++] = box;
    return 1;
}

// Block i as block_draw would draw it now.
static void block_held(int i)
{
    const Block &b = blocks[i];
    if (b.active == 1 && b.object >= 0 && b.object < SPRITE_OBJECT_COUNT) {
        const SpriteObject &o = sprite_objects[b.object];
        if (o.active == 1 && o.image >= 0 && o.image < SPRITE_IMAGE_COUNT && sprite_images[o.image].surface) {
            const Thing &t = held.things[i];
            const SDL_Surface *picture = sprite_images[o.image].surface;
            if (t.drawn && o.x == t.x && o.y == t.y && o.image == t.what && picture == t.picture)
                return;
            thing_set(i, 1, o.x, o.y, o.image, picture,
                      box_clipped(o.x, o.y, sprite_images[o.image].w, sprite_images[o.image].h));
            return;
        }
    }
    if (held.things[i].drawn)
        thing_set(i, 0, 0, 0, 0, 0, Box{ 0, 0, 0, 0 });
}

// Ladder i as ladder_draw would draw it now: rungs from its top down, a rung
// picture's size apart (or the strip's, where that is larger).
static void ladder_held(int i)
{
    const Ladder &l = ladders[i];
    Thing &t = held.things[BLOCK_COUNT + i];
    if (l.active != 1 || l.rungs <= 0) {
        if (t.drawn)
            thing_set(BLOCK_COUNT + i, 0, 0, 0, 0, 0, Box{ 0, 0, 0, 0 });
        return;
    }
    if (t.drawn && l.x == t.x && l.y == t.y && l.rungs == t.what)
        return;
    const SheetRect &rung = sheet_rects[SHEET_RUNG];
    long long w = rung.w > LADDER_W ? rung.w : LADDER_W;
    long long h = (long long)RUNG_H * (l.rungs - 1) + (rung.h > RUNG_H ? rung.h : RUNG_H);
    thing_set(BLOCK_COUNT + i, 1, l.x, l.y, l.rungs, 0, box_clipped(l.x, l.y, w, h));
}

// The bits of the pieces that r falls on, band by band, to OR into or test
// against `covered`; 0 when the screen is larger than the bits can follow.
static int cover_pieces(const Box &r, int *first_band, int *last_band, Uint32 *mask)
{
    if (screen->w > COVER_PIECES * COVER_PIECE_PIXELS || screen->h > COVER_BANDS * COVER_BAND_ROWS)
        return 0;
    int first = r.x / COVER_PIECE_PIXELS, last = (r.x + r.w - 1) / COVER_PIECE_PIXELS;
    *mask = (last - first == COVER_PIECES - 1 ? ~0u : (1u << (last - first + 1)) - 1) << first;
    *first_band = r.y / COVER_BAND_ROWS;
    *last_band = (r.y + r.h - 1) / COVER_BAND_ROWS;
    return 1;
}

static void cover_make()
{
    memset(held.covered, 0, sizeof held.covered);
    for (int i = 0; i < THING_COUNT; i++) {
        int first, last;
        Uint32 mask;
        if (held.boxes[i].w > 0 && cover_pieces(held.boxes[i], &first, &last, &mask))
            for (int band = first; band <= last; band++)
                held.covered[band] |= mask;
    }
}

// Whether a block or a ladder may fall inside r (always, on a screen too large for the bits).
static int cover_meets(const Box &r)
{
    int first, last;
    Uint32 mask;
    if (r.w <= 0)
        return 0;
    if (!cover_pieces(r, &first, &last, &mask))
        return 1;
    for (int band = first; band <= last; band++)
        if (held.covered[band] & mask)
            return 1;
    return 0;
}

static void things_draw()
{
    for (int i = 0; i < BLOCK_COUNT; i++)
        block_draw(i);
    for (int i = 0; i < LADDER_COUNT; i++)
        ladder_draw(i);
}

// Draws again, on `screen` clipped to r, every block then every ladder held
// that meets r.
static void things_draw_in(const Box &r)
{
    SDL_Rect clip = { (Sint16)r.x, (Sint16)r.y, (Uint16)r.w, (Uint16)r.h };
    SDL_SetClipRect(screen, &clip);
    for (int i = 0; i < BLOCK_COUNT; i++)
        if (boxes_meet(held.boxes[i], r))
            block_draw(i);
    for (int i = 0; i < LADDER_COUNT; i++)
        if (boxes_meet(held.boxes[BLOCK_COUNT + i], r))
            ladder_draw(i);
    SDL_SetClipRect(screen, 0);
}

// The copy made for the screen now: a plain surface of its size and format.
static int surface_ready()
{
    const SDL_PixelFormat *f = screen->format;
    SDL_Surface *s = held.surface;
    if (s && s->w == screen->w && s->h == screen->h && s->format->BitsPerPixel == f->BitsPerPixel
        && s->format->Rmask == f->Rmask && s->format->Gmask == f->Gmask && s->format->Bmask == f->Bmask
        && s->format->Amask == f->Amask)
        return 1;
    scenery_forget();
    // Rows start on a cache line (32 bytes on the ARM920T), so each 16-pixel
    // piece copied back from here is one line fill, not two.
    int pitch = (screen->w * f->BytesPerPixel + CACHE_LINE - 1) / CACHE_LINE * CACHE_LINE;
    if (posix_memalign(&held.pixels, CACHE_LINE, (size_t)pitch * screen->h) != 0) {
        held.pixels = 0;
        return 0;
    }
    held.surface = SDL_CreateRGBSurfaceFrom(held.pixels, screen->w, screen->h, f->BitsPerPixel, pitch,
                                            f->Rmask, f->Gmask, f->Bmask, f->Amask);
    if (!held.surface) {
        free(held.pixels);
        held.pixels = 0;
    }
    return held.surface != 0;
}

// Brings the copy to what the tables hold now: the background and every
// thing, or only the rectangles of the things that changed, each reported as
// drawn over on the screen. Draws with `screen` pointed at the copy, so
// nothing it draws is noted on the screen itself.
static void surface_update(SDL_Surface *background)
{
    SDL_Surface *shown = screen;
    int whole = !held.whole || held.screen != shown || held.background != background
        || held.loads != image_loads || held.sprite_changes != sprite_image_changes;
    changed_count = 0;
    for (int i = 0; i < BLOCK_COUNT; i++)
        block_held(i);
    for (int i = 0; i < LADDER_COUNT; i++)
        ladder_held(i);
    if (!whole && changed_count == 0)
        return;
    long long area = 0;
    for (int k = 0; k < changed_count; k++)
        area += (long long)changed[k].w * changed[k].h;
    screen = held.surface;
    if (whole || area * 100 > (long long)screen->w * screen->h * WHOLE_AREA_PERCENT) {
        SDL_SetClipRect(screen, 0);
        SDL_BlitSurface(background, 0, screen, 0);
        things_draw();
    } else {
        for (int k = 0; k < changed_count; k++) {
            SDL_Rect from = { (Sint16)changed[k].x, (Sint16)changed[k].y, (Uint16)changed[k].w, (Uint16)changed[k].h };
            SDL_Rect to = from;
            SDL_BlitSurface(background, &from, screen, &to);
            things_draw_in(changed[k]);
        }
    }
    screen = shown;
    if (whole)
        screen_damage_add(0, 0, screen->w, screen->h);
    else
        for (int k = 0; k < changed_count; k++)
            screen_damage_add(changed[k].x, changed[k].y, changed[k].w, changed[k].h);
    held.whole = 1;
    held.screen = shown;
    held.background = background;
    held.loads = image_loads;
    held.sprite_changes = sprite_image_changes;
    cover_make();
}

// Copies the background with every block and ladder over the screen; 0 when
// only the background was copied (the caller draws them).
static int scenery_show(int level)
{
    background_load(level);
    SDL_Surface *background = image_slots[SLOT_BACKGROUND];
    if (scenery_enabled && screen && background && screen_copy_plain(background) && surface_ready()) {
        surface_update(background);
        if (screen_background_copy(held.surface) == 0)
            return 1;
        held.whole = 0;
    }
    blit_from_slot(SLOT_BACKGROUND, 0, 0, SCREEN_W, SCREEN_H, 0, 0);
    return 0;
}

void scenery_draw(int level)
{
    if (!scenery_show(level)) {
        player_shield_ring_draw();
        things_draw();
        return;
    }
    int x, y, w, h;
    if (!player_shield_ring_shown(&x, &y, &w, &h))
        return;
    Box r = box_clipped(x, y, w, h);
    int meets = 0;
    if (cover_meets(r))
        for (int i = 0; i < THING_COUNT && !meets; i++)
            meets = boxes_meet(held.boxes[i], r);
    if (meets)
        blit_from_slot(SLOT_BACKGROUND, r.x, r.y, r.w, r.h, r.x, r.y);
    player_shield_ring_draw();
    if (meets)
        things_draw_in(r);
}

void scenery_forget()
{
    if (held.surface)
        SDL_FreeSurface(held.surface);     // a surface made from our pixels leaves them to us
    free(held.pixels);
    memset(&held, 0, sizeof held);
}
