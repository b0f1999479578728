// graphics/collision.cpp -- rectangle overlap and the pixel-exact test of two sprite objects
#include "graphics/collision.h"

#include "graphics/pixel_scan.h"
#include "graphics/sprite_image.h"
#include "graphics/sprite_object.h"

int rects_overlap(int x1, int y1, int h1, int w1, int x2, int y2, int h2, int w2)
{
    if (x1 + w1 < x2 || x1 > x2 + w2)
        return 0;
    if (y1 + h1 < y2 || y1 > y2 + h2)
        return 0;
    return 1;
}

// Reads the pixel in the surface's own width; 3-byte pixels are stored lowest byte first.
int pixel_is_solid(SDL_Surface *surface, int x, int y)
{
    int bpp = surface->format->BytesPerPixel;
    Uint8 *p = (Uint8 *)surface->pixels + y * surface->pitch + x * bpp;
    Uint32 value;
    switch (bpp) {
    case 2:
        value = *(Uint16 *)p;
        break;
    case 3:
        value = p[0] | p[1] << 8 | p[2] << 16;
        break;
    case 4:
        value = *(Uint32 *)p;
        break;
    default:
        value = *p;
        break;
    }
    Uint8 r, g, b;
    SDL_GetRGB(value, surface->format, &r, &g, &b);
    if (r == 0 && g == 0 && b == 0)
        return 0;
    if (r == 255 && g == 255 && b == 255)
        return 0;
    return 1;
}

static int object_valid(int slot)
{
    return slot >= 0 && slot < SPRITE_OBJECT_COUNT;
}

// The object's picture, or 0 when its image id has no surface in the catalogue.
static SpriteImage *object_picture(int slot)
{
    int id = sprite_objects[slot].image;
    if (id < 0 || id >= SPRITE_IMAGE_COUNT || !sprite_images[id].surface)
        return 0;
    return &sprite_images[id];
}

int pixel_scan_objects(int a, int b, PixelOverlap *overlap)
{
    if (!object_valid(a) || !object_valid(b))
        return 0;
    const SpriteObject *oa = &sprite_objects[a];
    const SpriteObject *ob = &sprite_objects[b];
    if (oa->active == 0 || ob->active == 0)
        return 0;
    SpriteImage *pa = object_picture(a);
    SpriteImage *pb = object_picture(b);
    if (!pa || !pb)
        return 0;

    if (oa->x > ob->x + pb->w || ob->x > oa->x + pa->w)
        return 0;
    if (oa->y > ob->y + pb->h || ob->y > oa->y + pa->h)
        return 0;

    int left = oa->x > ob->x ? oa->x : ob->x;
    int right = oa->x + pa->w < ob->x + pb->w ? oa->x + pa->w : ob->x + pb->w;
    int top = oa->y > ob->y ? oa->y : ob->y;
    int bottom = oa->y + pa->h < ob->y + pb->h ? oa->y + pa->h : ob->y + pb->h;

    SDL_Surface *sa = pa->surface;
    SDL_Surface *sb = pb->surface;
    int lock_a = SDL_MUSTLOCK(sa);
    int lock_b = SDL_MUSTLOCK(sb);
    if (lock_a)
        SDL_LockSurface(sa);
    if (lock_b)
        SDL_LockSurface(sb);

    int found = 0;
    for (int column = left; column < right && !found; column++) {
        for (int row = top; row < bottom; row++) {
            if (pixel_is_solid(sa, column - oa->x, row - oa->y) &&
                pixel_is_solid(sb, column - ob->x, row - ob->y)) {
                found = 1;
                break;
            }
        }
    }

    if (lock_a)
        SDL_UnlockSurface(sa);
    if (lock_b)
        SDL_UnlockSurface(sb);
    if (found) {
        overlap->left = left;
        overlap->right = right;
        overlap->top = top;
        overlap->bottom = bottom;
    }
    return found;
}

int sprite_objects_touch(int a, int b)
{
    PixelOverlap overlap;
    return pixel_scan_objects(a, b, &overlap);
}
