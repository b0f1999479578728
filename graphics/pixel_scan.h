// graphics/pixel_scan.h -- the pixel scan shared by the two pixel-exact contact tests
#pragma once
#include <SDL/SDL.h>

#include "graphics/solid_mask.h"
#include "graphics/sprite_image.h"
#include "graphics/sprite_object.h"

// The part of two object boxes that is scanned: columns left..right-1, rows top..bottom-1.
struct PixelOverlap {
    int left, right, top, bottom;
};

// An object as the scan reads it: its corner, its picture's size, id and surface.
struct PixelSide {
    int x, y, w, h;
    int image;
    SDL_Surface *surface;
};

// Box test of the objects in slots a and b, then a scan of the boxes'
// intersection, columns outer and rows inner, a's pixel before b's, stopping at
// the first pixel solid in both. Returns 1 on such a pixel and fills *overlap;
// returns 0 for a slot outside the table, a freed object, a picture without a
// surface, boxes apart or no solid pair. Two sprites with solid masks are
// answered from their contact table (or their masks) without touching their
// surfaces; otherwise the surfaces are locked, a's first, only where
// SDL_MUSTLOCK asks, and unlocked in the same order before returning.
int pixel_scan_objects(int a, int b, PixelOverlap *overlap);

// The same in two steps, for a caller that tests one object against many:
// pixel_side_read reads the object in slot, 0 for a slot outside the table, a
// freed object or a picture without a surface; pixel_scan_sides answers for two
// objects read as pixel_scan_objects does. Inline: a ball is tested against
// every block at every update.
inline int pixel_side_read(int slot, PixelSide *side)
{
    if (slot < 0 || slot >= SPRITE_OBJECT_COUNT)
        return 0;
    const SpriteObject *object = &sprite_objects[slot];
    int id = object->image;
    if (object->active == 0 || id < 0 || id >= SPRITE_IMAGE_COUNT || !sprite_images[id].surface)
        return 0;
    side->x = object->x;
    side->y = object->y;
    side->w = sprite_images[id].w;
    side->h = sprite_images[id].h;
    side->image = id;
    side->surface = sprite_images[id].surface;
    return 1;
}

// The scan of the boxes' intersection *box for a pair without a contact table.
int pixel_scan_without_table(const PixelSide *a, const PixelSide *b, const PixelOverlap *box);

inline int pixel_scan_sides(const PixelSide *a, const PixelSide *b, PixelOverlap *overlap)
{
    if (a->x > b->x + b->w || b->x > a->x + a->w)
        return 0;
    if (a->y > b->y + b->h || b->y > a->y + a->h)
        return 0;
    PixelOverlap box;
    box.left = a->x > b->x ? a->x : b->x;
    box.right = a->x + a->w < b->x + b->w ? a->x + a->w : b->x + b->w;
    box.top = a->y > b->y ? a->y : b->y;
    box.bottom = a->y + a->h < b->y + b->h ? a->y + a->h : b->y + b->h;
    const SolidContact *contact = &solid_contacts[a->image][b->image];
    int found = contact->bits && solid_mask_of(a->image) && solid_mask_of(b->image)
        ? solid_contact_at(contact, b->x - a->x, b->y - a->y)
        : pixel_scan_without_table(a, b, &box);
    if (found)
        *overlap = box;
    return found;
}
