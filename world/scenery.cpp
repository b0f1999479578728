// world/scenery.cpp -- the level's still picture: its background with every block and ladder drawn in, kept in a copy of the screen
#include "world/scenery.h"

#include <SDL/SDL.h>
#include <string.h>

#include "graphics/image.h"
#include "graphics/screen_damage.h"
#include "graphics/sheet_layout.h"
#include "graphics/sprite_image.h"
#include "graphics/sprite_object.h"
#include "world/block.h"
#include "world/ladder.h"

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
    int image;                  // a block's sprite id and that sprite's surface
    const SDL_Surface *picture;
    int rungs;                  // a ladder's
    Box box;
};

enum { THING_COUNT = BLOCK_COUNT + LADDER_COUNT };     // the blocks, then the ladders

// Past this share of the screen to draw again, the whole picture is drawn anew.
enum { WHOLE_AREA_PERCENT = 50 };

static struct {
    SDL_Surface *surface;       // the copy, in the screen's format and size; 0 before the first
    int whole;                  // surface holds the picture of the fields below
    SDL_Surface *screen;        // the screen it was made for
    SDL_Surface *background;    // the background drawn in, and image_loads then
    unsigned loads;
    unsigned sprite_changes;    // sprite_image_changes then
    Thing things[THING_COUNT];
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

// Block i as block_draw would draw it now.
static Thing block_thing(int i)
{
    Thing t;
    memset(&t, 0, sizeof t);
    const Block &b = blocks[i];
    if (b.active != 1 || b.object < 0 || b.object >= SPRITE_OBJECT_COUNT)
        return t;
    const SpriteObject &o = sprite_objects[b.object];
    if (o.active != 1 || o.image < 0 || o.image >= SPRITE_IMAGE_COUNT || !sprite_images[o.image].surface)
        return t;
    t.drawn = 1;
    t.x = o.x;
    t.y = o.y;
    t.image = o.image;
    t.picture = sprite_images[o.image].surface;
    t.box = box_clipped(o.x, o.y, sprite_images[o.image].w, sprite_images[o.image].h);
    return t;
}

// Ladder i as ladder_draw would draw it now: rungs from its top down, a rung
// picture's size apart (or the strip's, where that is larger).
static Thing ladder_thing(int i)
{
    Thing t;
    memset(&t, 0, sizeof t);
    const Ladder &l = ladders[i];
    if (l.active != 1 || l.rungs <= 0)
        return t;
    const SheetRect &rung = sheet_rects[SHEET_RUNG];
    t.drawn = 1;
    t.x = l.x;
    t.y = l.y;
    t.rungs = l.rungs;
    long long w = rung.w > LADDER_W ? rung.w : LADDER_W;
    long long h = (long long)RUNG_H * (l.rungs - 1) + (rung.h > RUNG_H ? rung.h : RUNG_H);
    t.box = box_clipped(l.x, l.y, w, h);
    return t;
}

static int things_differ(const Thing &a, const Thing &b)
{
    if (a.drawn != b.drawn)
        return 1;
    return a.drawn && (a.x != b.x || a.y != b.y || a.image != b.image || a.picture != b.picture || a.rungs != b.rungs);
}

void scenery_things_draw()
{
    for (int i = 0; i < BLOCK_COUNT; i++)
        block_draw(i);
    for (int i = 0; i < LADDER_COUNT; i++)
        ladder_draw(i);
}

// Draws again, on `screen` clipped to r, every block then every ladder of
// `things` that meets r.
static void things_draw_in(const Box &r, const Thing *things)
{
    SDL_Rect clip = { (Sint16)r.x, (Sint16)r.y, (Uint16)r.w, (Uint16)r.h };
    SDL_SetClipRect(screen, &clip);
    for (int i = 0; i < BLOCK_COUNT; i++)
        if (things[i].drawn && boxes_meet(things[i].box, r))
            block_draw(i);
    for (int i = 0; i < LADDER_COUNT; i++)
        if (things[BLOCK_COUNT + i].drawn && boxes_meet(things[BLOCK_COUNT + i].box, r))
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
    held.surface = SDL_CreateRGBSurface(SDL_SWSURFACE, screen->w, screen->h, f->BitsPerPixel,
                                        f->Rmask, f->Gmask, f->Bmask, f->Amask);
    return held.surface != 0;
}

// Brings the copy to `now`: the background and every thing, or only the
// rectangles of the things that changed, each reported as drawn over on the
// screen. Draws with `screen` pointed at the copy, so nothing it draws is
// noted on the screen itself.
static void surface_update(SDL_Surface *background, const Thing *now)
{
    SDL_Surface *shown = screen;
    int whole = !held.whole || held.screen != shown || held.background != background
        || held.loads != image_loads || held.sprite_changes != sprite_image_changes;
    Box changed[2 * THING_COUNT];
    int count = 0;
    long long area = 0;
    for (int i = 0; i < THING_COUNT && !whole; i++) {
        if (!things_differ(held.things[i], now[i]))
            continue;
        const Thing *both[2] = { &held.things[i], &now[i] };
        for (const Thing *t : both)
            if (t->drawn && t->box.w > 0) {
                changed[count++] = t->box;
                area += (long long)t->box.w * t->box.h;
            }
    }
    if (!whole && count == 0)
        return;
    screen = held.surface;
    if (whole || area * 100 > (long long)screen->w * screen->h * WHOLE_AREA_PERCENT) {
        SDL_SetClipRect(screen, 0);
        SDL_BlitSurface(background, 0, screen, 0);
        scenery_things_draw();
    } else {
        for (int k = 0; k < count; k++) {
            SDL_Rect from = { (Sint16)changed[k].x, (Sint16)changed[k].y, (Uint16)changed[k].w, (Uint16)changed[k].h };
            SDL_Rect to = from;
            SDL_BlitSurface(background, &from, screen, &to);
            things_draw_in(changed[k], now);
        }
    }
    screen = shown;
    if (whole)
        screen_damage_add(0, 0, screen->w, screen->h);
    for (int k = 0; k < count; k++)
        screen_damage_add(changed[k].x, changed[k].y, changed[k].w, changed[k].h);
    held.whole = 1;
    held.screen = shown;
    held.background = background;
    held.loads = image_loads;
    held.sprite_changes = sprite_image_changes;
    memcpy(held.things, now, sizeof held.things);
}

int scenery_show(int level)
{
    background_load(level);
    SDL_Surface *background = image_slots[SLOT_BACKGROUND];
    if (scenery_enabled && screen && background && screen_copy_plain(background) && surface_ready()) {
        Thing now[THING_COUNT];
        for (int i = 0; i < BLOCK_COUNT; i++)
            now[i] = block_thing(i);
        for (int i = 0; i < LADDER_COUNT; i++)
            now[BLOCK_COUNT + i] = ladder_thing(i);
        surface_update(background, now);
        if (screen_background_copy(held.surface) == 0)
            return 1;
        held.whole = 0;
    }
    blit_from_slot(SLOT_BACKGROUND, 0, 0, SCREEN_W, SCREEN_H, 0, 0);
    return 0;
}

void scenery_under_draw(int x, int y, int w, int h, void (*draw)())
{
    Box r = box_clipped(x, y, w, h);
    int meets = 0;
    for (int i = 0; i < THING_COUNT && !meets; i++)
        meets = held.things[i].drawn && boxes_meet(held.things[i].box, r);
    if (!held.whole || !meets) {
        draw();
        return;
    }
    blit_from_slot(SLOT_BACKGROUND, r.x, r.y, r.w, r.h, r.x, r.y);
    draw();
    things_draw_in(r, held.things);
}

void scenery_forget()
{
    if (held.surface)
        SDL_FreeSurface(held.surface);
    memset(&held, 0, sizeof held);
}
