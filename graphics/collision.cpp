// graphics/collision.cpp -- rectangle overlap and the pixel-exact test of two sprite objects
#include "graphics/collision.h"

#include "graphics/pixel_scan.h"
#include "graphics/solid_mask.h"
#include "graphics/sprite_image.h"
#include "graphics/sprite_object.h"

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

// The colour bits of a surface whose pixels are 4 bytes with 8-bit colour
// channels and no palette, such as every catalogue sprite; 0 for any other.
// On such a surface SDL_GetRGB returns each channel's bits as they are, so a
// pixel is black exactly when its colour bits are all clear and white exactly
// when they are all set.
static Uint32 plain_colours(SDL_Surface *surface)
{
    const SDL_PixelFormat *f = surface->format;
    if (f->BytesPerPixel != 4 || f->palette || !f->Rmask || !f->Gmask || !f->Bmask
        || f->Rloss || f->Gloss || f->Bloss)
        return 0;
    return f->Rmask | f->Gmask | f->Bmask;
}

// pixel_is_solid, read straight from the row where the surface's colours are plain.
static int solid_at(SDL_Surface *surface, Uint32 colours, int x, int y)
{
    if (!colours)
        return pixel_is_solid(surface, x, y);
    Uint32 value = ((const Uint32 *)((const Uint8 *)surface->pixels + y * surface->pitch))[x] & colours;
    return value != 0 && value != colours;
}

// The plain scan of the rectangle, columns outer and rows inner, a's pixel
// before b's; the surfaces are locked where SDL_MUSTLOCK asks, a's first.
static int pixels_meet(const PixelSide *a, const PixelSide *b, int left, int right, int top, int bottom)
{
    SDL_Surface *sa = a->surface, *sb = b->surface;
    int lock_a = SDL_MUSTLOCK(sa);
    int lock_b = SDL_MUSTLOCK(sb);
    if (lock_a)
        SDL_LockSurface(sa);
    if (lock_b)
        SDL_LockSurface(sb);

    int found = 0;
    Uint32 colours_a = plain_colours(sa);
    Uint32 colours_b = plain_colours(sb);
    for (int column = left; column < right && !found; column++) {
        for (int row = top; row < bottom; row++) {
            if (solid_at(sa, colours_a, column - a->x, row - a->y) &&
                solid_at(sb, colours_b, column - b->x, row - b->y)) {
                found = 1;
                break;
            }
        }
    }

    if (lock_a)
        SDL_UnlockSurface(sa);
    if (lock_b)
        SDL_UnlockSurface(sb);
    return found;
}

// Sprites whose masks stand for their surfaces are answered from the masks;
// any other pair reads its pixels.
int pixel_scan_without_table(const PixelSide *a, const PixelSide *b, const PixelOverlap *box)
{
    const SolidMask *ma = solid_mask_of(a->image);
    const SolidMask *mb = ma ? solid_mask_of(b->image) : 0;
    if (mb)
        return solid_masks_meet(ma, a->x, a->y, mb, b->x, b->y, box->left, box->right, box->top, box->bottom);
    return pixels_meet(a, b, box->left, box->right, box->top, box->bottom);
}

int pixel_scan_objects(int a, int b, PixelOverlap *overlap)
{
    PixelSide sa, sb;
    if (!pixel_side_read(a, &sa) || !pixel_side_read(b, &sb))
        return 0;
    return pixel_scan_sides(&sa, &sb, overlap);
}

int sprite_objects_touch(int a, int b)
{
    PixelOverlap overlap;
    return pixel_scan_objects(a, b, &overlap);
}
