// graphics/image.h -- the screen, the loaded pictures and the level backgrounds
#pragma once
#include <SDL/SDL.h>

enum { IMAGE_SLOT_COUNT = 10 };

enum ImageSlot {
    SLOT_BACKGROUND = 0,    // the current level background
    SLOT_SHEET = 1,         // the sprite sheet, colour-keyed white
    SLOT_PICTURE = 2        // the title or level-cleared picture
};

enum { SCREEN_W = 320, SCREEN_H = 240, SCREEN_BPP = 16 };

extern SDL_Surface *screen;     // set once by video_init; SDL owns it
extern SDL_Surface *image_slots[IMAGE_SLOT_COUNT];
extern int background_loaded_level;    // level that last loaded slot 0, or 0
extern unsigned image_loads;    // image_load calls so far: a new picture may take an old one's address

// Loads a PNG at twice the screen's scale into slot, halved and in the screen's
// format. Prints "Error: ..." and exits with status 1 if it cannot be decoded.
void image_load(const char *path, int slot);

// Loads the background of level into slot 0 if it starts a new one.
void background_load(int level);
// background_load, then draws the background whole.
void background_show(int level);

// Copies a w x h rectangle of a slot to the screen, clipped; returns SDL_BlitSurface's result.
int blit_from_slot(int slot, int src_x, int src_y, int w, int h, int dst_x, int dst_y);

// Copies one picture of the sprite sheet (graphics/sheet_layout.h) whole to the screen at x, y, clipped.
void sheet_picture_draw(int picture, int x, int y);

void screen_flip();
