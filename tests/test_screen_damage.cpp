// tests/test_screen_damage.cpp -- the whole background copied back over the screen gives the background, however little is copied
#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <stdint.h>
#include <string>

#include "graphics/image.h"
#include "graphics/screen_damage.h"
#include "tests/support/graphics_fixture.h"
#include "tests/support/headless.h"

namespace {

enum { SLOT_SPRITES = 3 };

SDL_Surface *patterned(int w, int h, uint32_t seed)
{
    const SDL_PixelFormat *f = screen->format;
    SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, 0);
    for (int y = 0; y < h; y++) {
        Uint16 *row = (Uint16 *)((Uint8 *)s->pixels + y * s->pitch);
        for (int x = 0; x < w; x++)
            row[x] = (Uint16)(((uint32_t)(y * w + x) + seed) * 2654435761u >> 16);
    }
    return s;
}

// The first pixel where the screen is not `picture`, or "".
std::string difference(SDL_Surface *picture)
{
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++)
            if (graphics_pixel(screen, x, y) != graphics_pixel(picture, x, y))
                return "pixel " + std::to_string(x) + "," + std::to_string(y);
    return "";
}

class ScreenDamage : public ::testing::Test {
protected:
    void SetUp() override
    {
        headless_video();
        screen_damage_forget();
        set_slot(SLOT_BACKGROUND, patterned(SCREEN_W, SCREEN_H, 1));
        set_slot(SLOT_PICTURE, patterned(SCREEN_W, SCREEN_H, 77));
        set_slot(SLOT_SPRITES, patterned(64, 64, 500));
    }
    void TearDown() override
    {
        for (int slot : { (int)SLOT_BACKGROUND, (int)SLOT_PICTURE, (int)SLOT_SPRITES })
            set_slot(slot, 0);
    }
    static void set_slot(int slot, SDL_Surface *s)
    {
        if (image_slots[slot])
            SDL_FreeSurface(image_slots[slot]);
        image_slots[slot] = s;
    }
    static void background()
    {
        ASSERT_EQ(blit_from_slot(SLOT_BACKGROUND, 0, 0, SCREEN_W, SCREEN_H, 0, 0), 0);
    }
};

// Rectangles drawn between two whole backgrounds: inside, across the 16-pixel
// pieces, on every edge and past it, one pixel wide, wholly off the screen.
TEST_F(ScreenDamage, WhatWasDrawnIsCopiedBackWherePiecesAndEdgesFall)
{
    struct Draw { int x, y, w, h; const char *what; };
    static const Draw draws[] = {
        { 40, 50, 20, 20, "inside" },
        { 15, 0, 2, 1, "across a piece boundary, top row" },
        { 16, 100, 16, 3, "exactly one piece" },
        { -10, -12, 30, 30, "past the top-left corner" },
        { 300, 225, 64, 64, "past the bottom-right corner" },
        { 319, 120, 1, 1, "the last column" },
        { 0, 239, 64, 1, "the last row" },
        { -64, 10, 64, 64, "wholly left of the screen" },
        { 320, 10, 64, 64, "wholly right of the screen" },
        { 0, 0, 64, 64, "a second draw on the same pieces" },
    };
    background();
    ASSERT_EQ(difference(image_slots[SLOT_BACKGROUND]), "");
    for (const Draw &d : draws) {
        blit_from_slot(SLOT_SPRITES, 0, 0, d.w, d.h, d.x, d.y);
        background();
        EXPECT_EQ(difference(image_slots[SLOT_BACKGROUND]), "") << d.what;
    }
    // Every draw of a frame at once, then one background.
    for (const Draw &d : draws)
        blit_from_slot(SLOT_SPRITES, 0, 0, d.w, d.h, d.x, d.y);
    background();
    EXPECT_EQ(difference(image_slots[SLOT_BACKGROUND]), "");
}

// Another whole picture in between (the title, a level-cleared picture) is not
// taken for the background, and the background after it is whole again.
TEST_F(ScreenDamage, AnotherWholePictureInBetweenIsReplacedWhole)
{
    background();
    ASSERT_EQ(blit_from_slot(SLOT_PICTURE, 0, 0, SCREEN_W, SCREEN_H, 0, 0), 0);
    EXPECT_EQ(difference(image_slots[SLOT_PICTURE]), "");
    blit_from_slot(SLOT_SPRITES, 0, 0, 64, 64, 100, 100);
    background();
    EXPECT_EQ(difference(image_slots[SLOT_BACKGROUND]), "");
}

// The pieces reported changed since the last look: after a copy back of a few
// pieces, and after a whole copy made because nearly everything was drawn over,
// only the pieces drawn; after another picture's whole copy, unknown.
TEST_F(ScreenDamage, AWholeCopyOverTheSamePictureStillKnowsWhatChanged)
{
    Uint32 changed[SCREEN_DAMAGE_BANDS];
    background();
    screen_damage_since_shown(screen, changed);
    struct Case { int x, y, w, h; const char *what; };
    static const Case cases[] = {
        { 40, 16, 20, 8, "a few pieces, copied back" },
        { 0, 8, SCREEN_W, SCREEN_H - 8, "all but the top band, copied whole" },
    };
    for (const Case &c : cases) {
        for (int x = c.x; x < c.x + c.w; x += 64)
            for (int y = c.y; y < c.y + c.h; y += 64)
                blit_from_slot(SLOT_SPRITES, 0, 0, 64 < c.x + c.w - x ? 64 : c.x + c.w - x,
                               64 < c.y + c.h - y ? 64 : c.y + c.h - y, x, y);
        background();
        EXPECT_EQ(difference(image_slots[SLOT_BACKGROUND]), "") << c.what;
        ASSERT_TRUE(screen_damage_since_shown(screen, changed)) << c.what;
        for (int band = 0; band < SCREEN_H / SCREEN_DAMAGE_BAND_ROWS; band++) {
            Uint32 want = 0;
            if (band * SCREEN_DAMAGE_BAND_ROWS < c.y + c.h && (band + 1) * SCREEN_DAMAGE_BAND_ROWS > c.y)
                for (int piece = c.x / SCREEN_DAMAGE_PIECE_PIXELS; piece * SCREEN_DAMAGE_PIECE_PIXELS < c.x + c.w; piece++)
                    want |= 1u << piece;
            EXPECT_EQ(changed[band], want) << c.what << ", band " << band;
        }
    }
    ASSERT_EQ(blit_from_slot(SLOT_PICTURE, 0, 0, SCREEN_W, SCREEN_H, 0, 0), 0);
    EXPECT_FALSE(screen_damage_since_shown(screen, changed)) << "another picture copied whole";
}

// A draw that graphics/ does not see stays unless it is reported with
// screen_damage_forget, which makes the next background whole.
TEST_F(ScreenDamage, ADrawOutsideGraphicsNeedsForget)
{
    background();
    SDL_Rect r = { 200, 30, 10, 10 };
    SDL_FillRect(screen, &r, 0);
    background();
    EXPECT_NE(difference(image_slots[SLOT_BACKGROUND]), "") << "the unreported fill was repaired";
    SDL_FillRect(screen, &r, 0);
    screen_damage_forget();
    background();
    EXPECT_EQ(difference(image_slots[SLOT_BACKGROUND]), "");
}

// A background with a colour key is copied by SDL every time: its keyed pixels
// leave what lies below, so a sprite under one stays.
TEST_F(ScreenDamage, AKeyedBackgroundIsAlwaysSdlsCopy)
{
    SDL_Surface *keyed = image_slots[SLOT_BACKGROUND];
    SDL_SetColorKey(keyed, SDL_SRCCOLORKEY, graphics_pixel(keyed, 5, 5));
    graphics_screen_fill(255, 0, 0);
    background();
    EXPECT_EQ(graphics_pixel(screen, 5, 5), SDL_MapRGB(screen->format, 255, 0, 0));
    blit_from_slot(SLOT_SPRITES, 0, 0, 8, 8, 0, 0);
    background();
    EXPECT_EQ(graphics_pixel(screen, 5, 5), graphics_pixel(image_slots[SLOT_SPRITES], 5, 5));
    EXPECT_EQ(graphics_pixel(screen, 6, 5), graphics_pixel(keyed, 6, 5));
}

}  // namespace
