// Sprite catalogue: the cut rectangles, white and black sheet pixels, drawing and clipping.
#include <gtest/gtest.h>
#include <SDL/SDL.h>
#include <string>
#include <unistd.h>

#include "graphics/collision.h"
#include "graphics/image.h"
#include "graphics/sprite_image.h"
#include "tests/support/graphics_fixture.h"
#include "tests/support/headless.h"

namespace {

class Sprites : public ::testing::Test {
protected:
    void SetUp() override
    {
        headless_video();
        graphics_catalogue_reset();
        ASSERT_NE(getcwd(old_dir, sizeof old_dir), nullptr);
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::string dir = scratch_dir("sprites_" + name);
        ASSERT_EQ(chdir(dir.c_str()), 0);
    }
    void TearDown() override
    {
        graphics_catalogue_reset();
        if (image_slots[SLOT_SHEET])
            SDL_FreeSurface(image_slots[SLOT_SHEET]);
        image_slots[SLOT_SHEET] = 0;
        ASSERT_EQ(chdir(old_dir), 0);
    }
    char old_dir[4096];
};

// A sheet whose colour changes with every column and row, never black or white,
// so a sprite cut from the wrong rectangle shows different pixels.
Uint32 position_colours(int x, int y, SDL_PixelFormat *format)
{
    Uint8 r = (Uint8)((x % 31) * 8);
    Uint8 g = (Uint8)((y % 63) * 4);
    Uint8 b = (Uint8)(((x / 31 + 11 * (y / 63)) % 30 + 1) * 8);
    return SDL_MapRGB(format, r, g, b);
}

// Top row: white, black, red, green. Bottom row: red throughout.
Uint32 keyed_sheet(int x, int y, SDL_PixelFormat *format)
{
    static const Uint8 top[4][3] = { { 255, 255, 255 }, { 0, 0, 0 }, { 255, 0, 0 }, { 0, 255, 0 } };
    if (y == 1)
        return SDL_MapRGB(format, 255, 0, 0);
    return SDL_MapRGB(format, top[x][0], top[x][1], top[x][2]);
}

void load_sheet(GraphicsPattern pattern, int w, int h)
{
    graphics_write_picture("sheet.png", w, h, pattern);
    image_load("sheet.png", SLOT_SHEET);
}

struct Expected {
    int id, x, y, w, h;
};

// The catalogue as the sheet is laid out.
const Expected CATALOGUE[] = {
    //  id    x    y   w   h
    {    1,  10,   7, 48, 40 },
    {    2,  70,   6, 32, 26 },
    {    3, 109,  20, 16, 14 },
    {    4, 131,  28,  8,  7 },
    {   10,  67,  70, 31, 32 },
    {   11,  70, 153, 31, 32 },
    {   12, 118, 153, 31, 32 },
    {   13, 164, 153, 31, 32 },
    {   14,  70, 117, 31, 32 },
    {   15, 118, 117, 31, 32 },
    {   16, 164, 117, 31, 32 },
    {   17, 168,  54, 48, 40 },
    {   18,  67,  70, 31, 32 },
    {   20,  20,  88, 32,  8 },
    {   21,  20,  78, 32,  8 },
    {   22,  11, 102,  8, 32 },
    {   23,  21, 102,  8, 32 },
    {   24,  38, 102, 16,  8 },
    {   25,  38, 112, 16,  8 },
    {   26,  45, 122,  8,  8 },
    {   27,  45, 132,  8,  8 },
    {   30, 200, 191, 26, 32 },
    {   31, 230, 191, 26, 32 },
};

TEST_F(Sprites, CatalogueCutsEveryRowFromItsSheetRectangle)
{
    load_sheet(position_colours, SCREEN_W, SCREEN_H);
    sprite_catalogue_cut();
    SDL_Surface *sheet = image_slots[SLOT_SHEET];
    for (const Expected &e : CATALOGUE) {
        SCOPED_TRACE(e.id);
        const SpriteImage &entry = sprite_images[e.id];
        ASSERT_NE(entry.surface, nullptr);
        EXPECT_EQ(entry.w, e.w);
        EXPECT_EQ(entry.h, e.h);
        EXPECT_EQ(entry.surface->w, e.w);
        EXPECT_EQ(entry.surface->h, e.h);
        int mismatches = 0;
        for (int j = 0; j < e.h; j++) {
            for (int i = 0; i < e.w; i++) {
                Uint8 r, g, b, a;
                SDL_GetRGBA(graphics_pixel(entry.surface, i, j), entry.surface->format, &r, &g, &b, &a);
                if (a != 255 || SDL_MapRGB(sheet->format, r, g, b) != graphics_pixel(sheet, e.x + i, e.y + j))
                    mismatches++;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST_F(Sprites, CatalogueLeavesTheUnlistedIdsEmpty)
{
    load_sheet(position_colours, SCREEN_W, SCREEN_H);
    sprite_catalogue_cut();
    const int never_cut[] = { 0, 5, 6, 7, 8, 9, 19, 28, 29 };
    for (int id : never_cut) {
        EXPECT_EQ(sprite_images[id].surface, nullptr) << id;
        EXPECT_EQ(sprite_images[id].w, 0) << id;
        EXPECT_EQ(sprite_images[id].h, 0) << id;
    }
}

TEST_F(Sprites, CutsRunInStartUpOrder)
{
    const int order[SPRITE_CUT_COUNT] = { 14, 15, 16, 11, 12, 13, 10, 18, 17, 1, 2, 3,
                                          4, 21, 20, 22, 23, 24, 25, 26, 27, 30, 31 };
    for (int i = 0; i < SPRITE_CUT_COUNT; i++)
        EXPECT_EQ(sprite_cuts[i].id, order[i]) << "row " << i;
}

TEST_F(Sprites, FiringAndStandingAreSeparateEntriesWithTheSamePicture)
{
    load_sheet(position_colours, SCREEN_W, SCREEN_H);
    sprite_catalogue_cut();
    SDL_Surface *firing = sprite_images[10].surface;
    SDL_Surface *standing = sprite_images[18].surface;
    ASSERT_NE(firing, nullptr);
    ASSERT_NE(standing, nullptr);
    EXPECT_NE(firing, standing);
    for (int j = 0; j < 32; j++)
        for (int i = 0; i < 31; i++)
            ASSERT_EQ(graphics_pixel(firing, i, j), graphics_pixel(standing, i, j)) << i << "," << j;
}

TEST_F(Sprites, WhiteSheetPixelsBecomeTransparentBlackAndBlackStaysOpaque)
{
    load_sheet(keyed_sheet, 4, 2);
    sprite_image_cut(3, 0, 0, 4, 2, SLOT_SHEET);
    SDL_Surface *sprite = sprite_images[3].surface;
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->format->BitsPerPixel, 32);
    EXPECT_EQ(sprite->format->Amask, 0xFF000000u);

    struct Case {
        int x;
        Uint8 r, g, b, a;
        int solid;
    } cases[] = {
        { 0, 0, 0, 0, 0, 0 },        // white on the sheet: transparent black
        { 1, 0, 0, 0, 255, 0 },      // black on the sheet: opaque black
        { 2, 248, 0, 0, 255, 1 },    // red
    };
    for (const Case &c : cases) {
        Uint8 r, g, b, a;
        SDL_GetRGBA(graphics_pixel(sprite, c.x, 0), sprite->format, &r, &g, &b, &a);
        EXPECT_EQ(r & 0xF8, c.r) << c.x;
        EXPECT_EQ(g, c.g) << c.x;
        EXPECT_EQ(b, c.b) << c.x;
        EXPECT_EQ(a, c.a) << c.x;
        SDL_LockSurface(sprite);
        EXPECT_EQ(pixel_is_solid(sprite, c.x, 0), c.solid) << c.x;
        SDL_UnlockSurface(sprite);
    }
}

TEST_F(Sprites, TransparentPixelsLeaveTheScreenAndOthersReplaceIt)
{
    load_sheet(keyed_sheet, 4, 2);
    sprite_image_cut(3, 0, 0, 4, 2, SLOT_SHEET);
    graphics_screen_fill(0, 0, 248);
    sprite_image_blit(3, 50, 60);
    EXPECT_TRUE(graphics_screen_is(50, 60, 0, 0, 248));
    EXPECT_TRUE(graphics_screen_is(51, 60, 0, 0, 0));
    EXPECT_TRUE(graphics_screen_is(52, 60, 255, 0, 0));
    EXPECT_TRUE(graphics_screen_is(53, 60, 0, 255, 0));
    EXPECT_TRUE(graphics_screen_is(50, 61, 255, 0, 0));
    EXPECT_TRUE(graphics_screen_is(54, 60, 0, 0, 248));
}

TEST_F(Sprites, SpritePastTheScreenEdgeIsClipped)
{
    load_sheet(keyed_sheet, 4, 2);
    sprite_image_cut(3, 0, 0, 4, 2, SLOT_SHEET);
    graphics_screen_fill(0, 0, 248);
    sprite_image_blit(3, 317, 239);
    EXPECT_TRUE(graphics_screen_is(318, 239, 0, 0, 0));
    EXPECT_TRUE(graphics_screen_is(319, 239, 255, 0, 0));
    for (int x = 0; x < 4; x++)
        EXPECT_TRUE(graphics_screen_is(x, 0, 0, 0, 248)) << x;   // no wrap to the top-left
    sprite_image_blit(3, -2, -1);
    EXPECT_TRUE(graphics_screen_is(0, 0, 255, 0, 0));
    EXPECT_TRUE(graphics_screen_is(1, 0, 255, 0, 0));
    EXPECT_TRUE(graphics_screen_is(2, 0, 0, 0, 248));
}

TEST_F(Sprites, IdsWithoutAPictureOrOutsideTheTableDrawNothing)
{
    load_sheet(keyed_sheet, 4, 2);
    sprite_image_cut(-1, 0, 0, 4, 2, SLOT_SHEET);
    sprite_image_cut(SPRITE_IMAGE_COUNT, 0, 0, 4, 2, SLOT_SHEET);
    for (int id = 0; id < SPRITE_IMAGE_COUNT; id++)
        EXPECT_EQ(sprite_images[id].surface, nullptr) << id;
    graphics_screen_fill(0, 0, 248);
    const int ids[] = { 0, 19, -1, SPRITE_IMAGE_COUNT, 1000 };
    for (int id : ids)
        sprite_image_blit(id, 0, 0);
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 40; x++)
            ASSERT_TRUE(graphics_screen_is(x, y, 0, 0, 248)) << x << "," << y;
}

TEST_F(Sprites, CuttingAnIdAgainReplacesItsPicture)
{
    load_sheet(keyed_sheet, 4, 2);
    sprite_image_cut(3, 0, 0, 4, 2, SLOT_SHEET);
    sprite_image_cut(3, 2, 1, 2, 1, SLOT_SHEET);
    EXPECT_EQ(sprite_images[3].w, 2);
    EXPECT_EQ(sprite_images[3].h, 1);
    EXPECT_EQ(sprite_images[3].surface->w, 2);
    graphics_screen_fill(0, 0, 248);
    sprite_image_blit(3, 10, 10);
    EXPECT_TRUE(graphics_screen_is(10, 10, 255, 0, 0));
    EXPECT_TRUE(graphics_screen_is(12, 10, 0, 0, 248));
    EXPECT_TRUE(graphics_screen_is(10, 11, 0, 0, 248));
}

} // namespace
