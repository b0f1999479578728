// Image slots: loading and halving, the sheet's white key, backgrounds per level, clipped blits.
#include <gtest/gtest.h>
#include <SDL/SDL.h>
#include <stdio.h>
#include <string>
#include <unistd.h>

#include "graphics/image.h"
#include "platform/romdisk.h"
#include "tests/support/graphics_fixture.h"
#include "tests/support/headless.h"

namespace {

void free_slots()
{
    for (int slot = 0; slot < IMAGE_SLOT_COUNT; slot++) {
        if (image_slots[slot])
            SDL_FreeSurface(image_slots[slot]);
        image_slots[slot] = 0;
    }
}

// Each test runs in a fresh folder holding an empty romdisk/.
class Image : public ::testing::Test {
protected:
    void SetUp() override
    {
        headless_video();
        free_slots();
        background_loaded_level = 0;
        ASSERT_NE(getcwd(old_dir, sizeof old_dir), nullptr);
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::string dir = scratch_dir("image_" + name);
        ASSERT_EQ(chdir(dir.c_str()), 0);
        ASSERT_EQ(system("mkdir romdisk"), 0);
    }
    void TearDown() override
    {
        free_slots();
        background_loaded_level = 0;
        ASSERT_EQ(chdir(old_dir), 0);
    }
    char old_dir[4096];
};

// Background n gets its own colour; a "stale" colour marks a file changed after loading.
void background_colour(int n, Uint8 *r, Uint8 *g, Uint8 *b)
{
    *r = (Uint8)(n * 24);
    *g = 96;
    *b = (Uint8)(240 - n * 16);
}

std::string background_path(int n)
{
    return romdisk_paths[ROMDISK_BACKGROUND_1 + n - 1];
}

void write_background(int n)
{
    Uint8 r, g, b;
    background_colour(n, &r, &g, &b);
    graphics_write_plain(background_path(n), SCREEN_W, SCREEN_H, r, g, b);
}

const Uint8 STALE_R = 200, STALE_G = 0, STALE_B = 0;

void overwrite_with_stale(int n)
{
    graphics_write_plain(background_path(n), SCREEN_W, SCREEN_H, STALE_R, STALE_G, STALE_B);
}

bool screen_shows_background(int n)
{
    Uint8 r, g, b;
    background_colour(n, &r, &g, &b);
    return graphics_screen_is(0, 0, r, g, b) && graphics_screen_is(SCREEN_W - 1, SCREEN_H - 1, r, g, b);
}

bool screen_shows_stale()
{
    return graphics_screen_is(0, 0, STALE_R, STALE_G, STALE_B);
}

Uint32 four_colours(int x, int y, SDL_PixelFormat *format)
{
    static const Uint8 colours[2][4][3] = {
        { { 248, 0, 0 }, { 0, 252, 0 }, { 0, 0, 248 }, { 128, 128, 0 } },
        { { 0, 128, 128 }, { 128, 0, 128 }, { 64, 64, 64 }, { 248, 252, 248 } },
    };
    const Uint8 *c = colours[y][x];
    return SDL_MapRGB(format, c[0], c[1], c[2]);
}

// Left half pure white, right half red.
Uint32 white_and_red(int x, int, SDL_PixelFormat *format)
{
    return x < 2 ? SDL_MapRGB(format, 255, 255, 255) : SDL_MapRGB(format, 255, 0, 0);
}

TEST_F(Image, LoadHalvesThePictureIntoTheScreenFormat)
{
    graphics_write_picture("romdisk/four.png", 4, 2, four_colours);
    image_load("romdisk/four.png", SLOT_PICTURE);
    SDL_Surface *slot = image_slots[SLOT_PICTURE];
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->w, 4);
    EXPECT_EQ(slot->h, 2);
    EXPECT_EQ(slot->format->BitsPerPixel, screen->format->BitsPerPixel);
    EXPECT_EQ(slot->format->Rmask, screen->format->Rmask);
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 4; x++)
            EXPECT_EQ(graphics_pixel(slot, x, y), four_colours(x, y, screen->format)) << x << "," << y;
}

TEST_F(Image, LoadingAgainReplacesTheSlotsPicture)
{
    graphics_write_plain("romdisk/a.png", 8, 8, 0, 0, 248);
    graphics_write_plain("romdisk/b.png", 16, 4, 0, 252, 0);
    image_load("romdisk/a.png", SLOT_PICTURE);
    image_load("romdisk/b.png", SLOT_PICTURE);
    SDL_Surface *slot = image_slots[SLOT_PICTURE];
    EXPECT_EQ(slot->w, 16);
    EXPECT_EQ(slot->h, 4);
    EXPECT_EQ(graphics_pixel(slot, 0, 0), SDL_MapRGB(screen->format, 0, 252, 0));
}

TEST_F(Image, OnlyTheSheetSlotMakesWhiteTransparent)
{
    graphics_write_picture("romdisk/keyed.png", 4, 2, white_and_red);
    image_load("romdisk/keyed.png", SLOT_SHEET);
    image_load("romdisk/keyed.png", SLOT_PICTURE);
    image_load("romdisk/keyed.png", SLOT_BACKGROUND);
    EXPECT_TRUE(image_slots[SLOT_SHEET]->flags & SDL_SRCCOLORKEY);
    EXPECT_FALSE(image_slots[SLOT_PICTURE]->flags & SDL_SRCCOLORKEY);
    EXPECT_FALSE(image_slots[SLOT_BACKGROUND]->flags & SDL_SRCCOLORKEY);

    graphics_screen_fill(0, 0, 248);
    blit_from_slot(SLOT_SHEET, 0, 0, 4, 2, 10, 10);
    blit_from_slot(SLOT_PICTURE, 0, 0, 4, 2, 10, 20);
    blit_from_slot(SLOT_BACKGROUND, 0, 0, 4, 2, 10, 30);
    EXPECT_TRUE(graphics_screen_is(10, 10, 0, 0, 248));   // white sheet pixel: blue shows through
    EXPECT_TRUE(graphics_screen_is(11, 11, 0, 0, 248));
    EXPECT_TRUE(graphics_screen_is(12, 10, 255, 0, 0));
    EXPECT_TRUE(graphics_screen_is(10, 20, 255, 255, 255));
    EXPECT_TRUE(graphics_screen_is(12, 20, 255, 0, 0));
    EXPECT_TRUE(graphics_screen_is(10, 30, 255, 255, 255));
}

TEST_F(Image, FailedLoadReportsAndExitsWithStatusOne)
{
    FILE *junk = fopen("romdisk/junk.png", "w");
    ASSERT_NE(junk, nullptr);
    fputs("not a picture", junk);
    fclose(junk);
    EXPECT_EXIT(image_load("romdisk/missing.png", SLOT_PICTURE), ::testing::ExitedWithCode(1), "^Error: .+\n");
    // The PNG decoder may say why on a line of its own first.
    EXPECT_EXIT(image_load("romdisk/junk.png", SLOT_PICTURE), ::testing::ExitedWithCode(1),
                "(^|\n)Error: [^\n]+\n$");
}

TEST_F(Image, SlotOutsideTheTableIsRefused)
{
    graphics_write_plain("romdisk/a.png", 8, 8, 0, 0, 248);
    image_load("romdisk/a.png", -1);
    image_load("romdisk/a.png", IMAGE_SLOT_COUNT);
    for (int slot = 0; slot < IMAGE_SLOT_COUNT; slot++)
        EXPECT_EQ(image_slots[slot], nullptr) << slot;
    EXPECT_EQ(background_loaded_level, 0);
    EXPECT_NE(blit_from_slot(-1, 0, 0, 8, 8, 0, 0), 0);
    EXPECT_NE(blit_from_slot(IMAGE_SLOT_COUNT, 0, 0, 8, 8, 0, 0), 0);
}

// Walks levels 1 to 25 as play does. Each background file is overwritten with
// the stale colour right after it is loaded, so a level that read the disk
// again would show it.
TEST_F(Image, EveryThirdLevelLoadsTheNextBackgroundAndTheOthersReuseIt)
{
    for (int n = 1; n <= 9; n++)
        write_background(n);
    for (int lvl = 1; lvl <= 25; lvl++) {
        int expected = (lvl - 1) / 3 + 1;
        background_show(lvl);
        EXPECT_TRUE(screen_shows_background(expected)) << "level " << lvl;
        EXPECT_EQ(background_loaded_level, 3 * (expected - 1) + 1) << "level " << lvl;
        if ((lvl - 1) % 3 == 0)
            overwrite_with_stale(expected);
    }
}

TEST_F(Image, SameLevelTwiceLoadsOnceAndDrawsTwice)
{
    write_background(1);
    background_show(1);
    overwrite_with_stale(1);
    graphics_screen_fill(0, 0, 0);
    background_show(1);
    EXPECT_TRUE(screen_shows_background(1));
}

TEST_F(Image, NewGameAfterGameOverOnLevelFiveReloadsTheFirstBackground)
{
    write_background(1);
    write_background(2);
    for (int lvl = 1; lvl <= 5; lvl++)
        background_show(lvl);
    EXPECT_TRUE(screen_shows_background(2));
    overwrite_with_stale(1);   // the new game must read the file again
    background_show(1);
    EXPECT_TRUE(screen_shows_stale());
    EXPECT_EQ(background_loaded_level, 1);
}

TEST_F(Image, NewGameAfterGameOverOnLevelThreeKeepsTheFirstBackground)
{
    write_background(1);
    for (int lvl = 1; lvl <= 3; lvl++)
        background_show(lvl);
    overwrite_with_stale(1);
    background_show(1);
    EXPECT_TRUE(screen_shows_background(1));
}

class Blit : public Image {
protected:
    void SetUp() override
    {
        Image::SetUp();
        graphics_write_plain("romdisk/green.png", 8, 8, 0, 252, 0);
        image_load("romdisk/green.png", SLOT_PICTURE);
        graphics_screen_fill(0, 0, 0);
    }
    bool green(int x, int y) { return graphics_screen_is(x, y, 0, 252, 0); }
    bool black(int x, int y) { return graphics_screen_is(x, y, 0, 0, 0); }
};

TEST_F(Blit, PastTheRightAndBottomEdgesIsClippedNotWrapped)
{
    blit_from_slot(SLOT_PICTURE, 0, 0, 8, 8, 316, 236);
    EXPECT_TRUE(green(316, 236));
    EXPECT_TRUE(green(319, 239));
    for (int x = 0; x < 8; x++) {
        EXPECT_TRUE(black(x, 237)) << x;   // where row 236's overflow would wrap to
        EXPECT_TRUE(black(x, 0)) << x;     // where the bottom rows would wrap to
    }
}

TEST_F(Blit, PastTheLeftAndTopEdgesIsClipped)
{
    blit_from_slot(SLOT_PICTURE, 0, 0, 8, 8, -4, -5);
    EXPECT_TRUE(green(0, 0));
    EXPECT_TRUE(green(3, 2));
    EXPECT_TRUE(black(4, 0));
    EXPECT_TRUE(black(0, 3));
    EXPECT_TRUE(black(319, 0));
    EXPECT_TRUE(black(0, 239));
}

TEST_F(Blit, RectanglePastTheSourcePictureCopiesOnlyWhatLiesInside)
{
    blit_from_slot(SLOT_PICTURE, 4, 4, 20, 20, 100, 100);
    EXPECT_TRUE(green(100, 100));
    EXPECT_TRUE(green(103, 103));
    EXPECT_TRUE(black(104, 100));
    EXPECT_TRUE(black(100, 104));
}

TEST_F(Blit, NothingIsDrawnFromAnEmptySlotOrWhollyOffScreen)
{
    EXPECT_NE(blit_from_slot(3, 0, 0, 8, 8, 0, 0), 0);
    blit_from_slot(SLOT_PICTURE, 0, 0, 8, 8, 400, 10);
    blit_from_slot(SLOT_PICTURE, 0, 0, 8, 8, 10, -20);
    for (int y = 0; y < SCREEN_H; y += 3)
        for (int x = 0; x < SCREEN_W; x += 3)
            ASSERT_TRUE(black(x, y)) << x << "," << y;
}

} // namespace
