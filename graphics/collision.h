// graphics/collision.h -- rectangle overlap and pixel-exact contact of sprite objects
#pragma once
#include <SDL/SDL.h>

// Rectangles as x, y, height, width; edges are inclusive, so touching counts.
// Inline: the shots and balls test it against every block and shot each update.
inline int rects_overlap(int x1, int y1, int h1, int w1, int x2, int y2, int h2, int w2)
{
    if (x1 + w1 < x2 || x1 > x2 + w2)
        return 0;
    if (y1 + h1 < y2 || y1 > y2 + h2)
        return 0;
    return 1;
}

// Whether a pixel counts as solid: anything but exactly black or exactly white.
int pixel_is_solid(SDL_Surface *surface, int x, int y);

// 1 if some screen pixel is solid in both objects' pictures.
int sprite_objects_touch(int a, int b);
