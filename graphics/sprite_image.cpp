// graphics/sprite_image.cpp -- the sprite catalogue: small alpha surfaces cut from the sheet
#include "graphics/sprite_image.h"

#include "graphics/image.h"

SpriteImage sprite_images[SPRITE_IMAGE_COUNT];

// Rectangles in the halved sheet, in the order start-up cuts them.
const SpriteCut sprite_cuts[SPRITE_CUT_COUNT] = {
    //  id    x    y   w   h
    {   14,  70, 117, 31, 32 },  // player walking right, frame 1; image after a reset
    {   15, 118, 117, 31, 32 },  // player walking right, frame 2
    {   16, 164, 117, 31, 32 },  // player walking right, frame 3
    {   11,  70, 153, 31, 32 },  // player walking left, frame 1
    {   12, 118, 153, 31, 32 },  // player walking left, frame 2
    {   13, 164, 153, 31, 32 },  // player walking left, frame 3
    {   10,  67,  70, 31, 32 },  // player firing
    {   18,  67,  70, 31, 32 },  // player standing still: the firing picture again
    {   17, 168,  54, 48, 40 },  // player dying
    {    1,  10,   7, 48, 40 },  // ball of size 1 (largest)
    {    2,  70,   6, 32, 26 },  // ball of size 2
    {    3, 109,  20, 16, 14 },  // ball of size 3
    {    4, 131,  28,  8,  7 },  // ball of size 4 (smallest)
    {   21,  20,  78, 32,  8 },  // breakable platform
    {   20,  20,  88, 32,  8 },  // platform
    {   22,  11, 102,  8, 32 },  // breakable wall
    {   23,  21, 102,  8, 32 },  // wall
    {   24,  38, 102, 16,  8 },  // short platform
    {   25,  38, 112, 16,  8 },  // breakable short platform
    {   26,  45, 122,  8,  8 },  // square
    {   27,  45, 132,  8,  8 },  // breakable square
    {   30, 200, 191, 26, 32 },  // player on a ladder, frame 1
    {   31, 230, 191, 26, 32 },  // player on a ladder, frame 2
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
}

void sprite_catalogue_cut()
{
    for (int i = 0; i < SPRITE_CUT_COUNT; i++) {
        const SpriteCut *cut = &sprite_cuts[i];
        sprite_image_cut(cut->id, cut->x, cut->y, cut->w, cut->h, SLOT_SHEET);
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
    SDL_BlitSurface(sprite_images[id].surface, &src, screen, &dst);
}
