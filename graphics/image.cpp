// graphics/image.cpp -- the screen, the image slots, level backgrounds and the frame flip
#include "graphics/image.h"

#include <SDL/SDL_image.h>
#include <stdio.h>
#include <stdlib.h>

#include "graphics/halve.h"
#include "graphics/screen_damage.h"
#include "graphics/sheet_layout.h"
#include "graphics/sheet_strip.h"
#include "platform/display.h"
#include "platform/file.h"
#include "platform/romdisk.h"

SDL_Surface *screen;
SDL_Surface *image_slots[IMAGE_SLOT_COUNT];
int background_loaded_level;
unsigned image_loads;

// The level that brings in each background, in the order of the background files;
// the levels between keep the last one.
static const int background_first_levels[ROMDISK_BACKGROUND_COUNT] = { 1, 4, 7, 10, 13, 16, 19, 22, 25 };

static int slot_valid(int slot)
{
    return slot >= 0 && slot < IMAGE_SLOT_COUNT;
}

// How the last picture's file opened (a FileOpening), for its error message.
static int picture_opening;

// Reports a picture that cannot be loaded and ends the game: with SDL's text,
// or, for something that is not a regular file, with the path written here
// (SDL's error buffer would cut a long one).
static void picture_fail(const char *path)
{
    const char *why = SDL_GetError();
    if (picture_opening == FILE_SPECIAL)
        fprintf(stderr, "Error: %s is not a regular file\n", path);
    else if (why && *why)
        fprintf(stderr, "Error: %s\n", why);
    else
        fprintf(stderr, "Error: Could not load %s\n", path);
    exit(1);
}

// Decodes path as a PNG, and only as one: another format is refused with the
// PNG decoder's message. The file is opened once, without waiting, and read
// from that descriptor: something that is not a regular file (a FIFO would
// block) is refused as it is opened.
static SDL_Surface *png_load(const char *path)
{
    SDL_RWops *file = file_stream_open(path, &picture_opening);
    if (!file) {
        if (picture_opening == FILE_MISSING)
            SDL_SetError("Couldn't open %s", path);
        return 0;
    }
    SDL_Surface *picture = IMG_LoadPNG_RW(file);
    SDL_RWclose(file);
    return picture;
}

// A slot outside the table is refused; the old picture is freed before the new
// one is decoded, so a failed load leaves the slot without one. Every step
// that can fail (decoding, halving, converting: the last two for lack of
// memory) ends the game as a missing file does.
void image_load(const char *path, int slot)
{
    if (!slot_valid(slot))
        return;
    screen_damage_forget();     // a new surface may take the old one's address
    image_loads += 1;
    if (image_slots[slot]) {
        SDL_FreeSurface(image_slots[slot]);
        image_slots[slot] = 0;
    }
    SDL_ClearError();
    SDL_Surface *picture = png_load(path);
    if (!picture)
        picture_fail(path);
    // Files are drawn at twice the screen's scale.
    SDL_Surface *halved = picture_halve(picture);
    SDL_FreeSurface(picture);
    if (!halved)
        picture_fail(path);
    image_slots[slot] = SDL_ConvertSurface(halved, screen->format, 0);
    SDL_FreeSurface(halved);
    if (!image_slots[slot])
        picture_fail(path);
    // The sheet's white is its colour key. It is not run-length encoded: the
    // game copies small rectangles from all over the sheet, and SDL walks an
    // encoded surface's runs from its top row down to each rectangle, which
    // cost more than the plain keyed copy of the rectangle's pixels; both skip
    // the same white pixels.
    if (slot == SLOT_SHEET) {
        SDL_Surface *sheet = image_slots[slot];
        SDL_SetColorKey(sheet, SDL_SRCCOLORKEY, SDL_MapRGB(sheet->format, 255, 255, 255));
        sheet_strips_make();
    }
}

void background_load(int level)
{
    for (int i = 0; i < ROMDISK_BACKGROUND_COUNT; i++) {
        if (background_first_levels[i] == level && background_loaded_level != level) {
            image_load(romdisk_paths[ROMDISK_BACKGROUND_1 + i], SLOT_BACKGROUND);
            background_loaded_level = level;
        }
    }
}

void background_show(int level)
{
    background_load(level);
    blit_from_slot(SLOT_BACKGROUND, 0, 0, SCREEN_W, SCREEN_H, 0, 0);
}

int blit_from_slot(int slot, int src_x, int src_y, int w, int h, int dst_x, int dst_y)
{
    if (!slot_valid(slot))
        return -1;
    // A whole picture over the whole screen copies back only what was drawn over it.
    if (screen && src_x == 0 && src_y == 0 && dst_x == 0 && dst_y == 0 && w >= screen->w && h >= screen->h
        && image_slots[slot] && image_slots[slot]->w == screen->w && image_slots[slot]->h == screen->h)
        return screen_background_copy(image_slots[slot]);
    screen_damage_add(dst_x, dst_y, w, h);
    SDL_Rect src;
    src.x = src_x;
    src.y = src_y;
    src.w = w;
    src.h = h;
    SDL_Rect dst;
    dst.x = dst_x;
    dst.y = dst_y;
    dst.w = 0;
    dst.h = 0;
    return SDL_BlitSurface(image_slots[slot], &src, screen, &dst);
}

void sheet_picture_draw(int picture, int x, int y)
{
    // A run-length encoded copy of the picture gives the same pixels in fewer instructions.
    if (sheet_piece_blit(picture, x, y))
        return;
    const SheetRect &r = sheet_rects[picture];
    blit_from_slot(SLOT_SHEET, r.x, r.y, r.w, r.h, x, y);
}

void screen_flip()
{
    display_flip(screen);
}
