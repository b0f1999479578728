// graphics/sprite_image.h -- the sprite catalogue cut from the sheet at start-up
#pragma once
#include <SDL/SDL.h>

#include "graphics/sprite_id.h"

enum { SPRITE_IMAGE_COUNT = 32 };

struct SpriteImage {
    int h;
    int w;
    SDL_Surface *surface;   // owned; 32-bit with per-pixel alpha, or 0
};

// One catalogue row: sprite id and the sheet picture it is cut from.
struct SpriteCut {
    int id, picture;
};

enum { SPRITE_CUT_COUNT = 23 };

extern SpriteImage sprite_images[SPRITE_IMAGE_COUNT];
extern const SpriteCut sprite_cuts[SPRITE_CUT_COUNT];  // in the order they are cut

void sprite_image_cut(int id, int src_x, int src_y, int w, int h, int slot);
// Reads sprite id's pixels again into what stands for them when drawn and
// tested; whatever changes a sprite's surface or pixels other than by cutting
// it calls this before the sprite is drawn or tested again.
void sprite_image_changed(int id);
extern unsigned sprite_image_changes;   // sprite_image_changed calls so far (a cut is one)
void sprite_catalogue_cut();    // every row of sprite_cuts, from slot 1
void sprite_image_blit(int id, int x, int y);  // an id without a surface draws nothing
