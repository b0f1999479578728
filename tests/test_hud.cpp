// tests/test_hud.cpp -- digit text, the HUD and the full-screen screens, read back from the screen
#include <gtest/gtest.h>
#include <SDL/SDL.h>
#include <stdio.h>
#include <string.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "graphics/image.h"
#include "graphics/sheet_layout.h"
#include "graphics/text.h"
#include "platform/clock.h"
#include "platform/romdisk.h"
#include "shell/game.h"
#include "shell/hud.h"
#include "shell/pacing.h"
#include "tests/support/headless.h"
#include "world/player.h"
#include "tests/support/png_save.h"

namespace {

// Every colour is a multiple of 8 in each channel, so it survives 16-bit pixels exactly.
Uint32 rgb(int r, int g, int b) { return SDL_MapRGB(screen->format, r, g, b); }

Uint32 backdrop() { return rgb(0, 0, 248); }
Uint32 digit_colour(int d) { return rgb(16 + 16 * d, 0, 0); }
Uint32 icon_colour() { return rgb(0, 200, 0); }
Uint32 score_label_colour() { return rgb(0, 120, 40); }
Uint32 level_label_colour() { return rgb(0, 40, 120); }
Uint32 banner_colour() { return rgb(200, 200, 0); }
Uint32 pause_colour() { return rgb(0, 200, 200); }

void fill(SDL_Surface *s, int x, int y, int w, int h, Uint32 colour)
{
    SDL_Rect r;
    r.x = x; r.y = y; r.w = w; r.h = h;
    SDL_FillRect(s, &r, colour);
}

// A halved sheet in the screen's format, white (transparent) but for solid
// cells where the glyphs, icon, labels and banner lie, each in its own colour.
SDL_Surface *hud_sheet_make()
{
    SDL_PixelFormat *f = screen->format;
    SDL_Surface *sheet = SDL_CreateRGBSurface(SDL_SWSURFACE, SCREEN_W, SCREEN_H, f->BitsPerPixel,
                                              f->Rmask, f->Gmask, f->Bmask, 0);
    Uint32 white = SDL_MapRGB(sheet->format, 255, 255, 255);
    SDL_FillRect(sheet, 0, white);
    for (int d = 0; d < 10; d++)
        fill(sheet, d == 0 ? 148 : 149 + 14 * d, 226, 13, 13, digit_colour(d));
    fill(sheet, 179, 191, 18, 18, icon_colour());
    fill(sheet, 242, 65, 38, 11, score_label_colour());
    fill(sheet, 99, 44, 36, 14, level_label_colour());
    fill(sheet, 8, 218, 130, 15, banner_colour());
    const SheetRect &pause = sheet_rects[SHEET_PAUSE_BANNER];
    fill(sheet, pause.x, pause.y, pause.w, pause.h, pause_colour());
    SDL_SetColorKey(sheet, SDL_SRCCOLORKEY, white);
    return sheet;
}

Uint32 pixel_at(int x, int y)
{
    if (SDL_MUSTLOCK(screen))
        SDL_LockSurface(screen);
    Uint16 *row = (Uint16 *)((Uint8 *)screen->pixels + y * screen->pitch);
    Uint32 p = row[x];
    if (SDL_MUSTLOCK(screen))
        SDL_UnlockSurface(screen);
    return p;
}

// Every screen pixel of the box has the colour.
::testing::AssertionResult box_is(int x, int y, int w, int h, Uint32 colour)
{
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++)
            if (pixel_at(i, j) != colour)
                return ::testing::AssertionFailure()
                       << "pixel (" << i << ", " << j << ") is " << pixel_at(i, j)
                       << ", want " << colour;
    return ::testing::AssertionSuccess();
}

// Every screen pixel outside the box is still the backdrop.
::testing::AssertionResult only_box_drawn(int x, int y, int w, int h)
{
    for (int j = 0; j < SCREEN_H; j++)
        for (int i = 0; i < SCREEN_W; i++) {
            bool inside = i >= x && i < x + w && j >= y && j < y + h;
            if (!inside && pixel_at(i, j) != backdrop())
                return ::testing::AssertionFailure()
                       << "pixel (" << i << ", " << j << ") was drawn";
        }
    return ::testing::AssertionSuccess();
}

class Hud : public ::testing::Test {
protected:
    void SetUp() override
    {
        headless_video();
        image_slots[SLOT_SHEET] = hud_sheet_make();
        SDL_FillRect(screen, 0, backdrop());
        Player.lives = 0;
        Player.score = 0;
        level = 1;
    }
    void TearDown() override
    {
        SDL_FreeSurface(image_slots[SLOT_SHEET]);
        image_slots[SLOT_SHEET] = 0;
    }
};


// The numbers the HUD and popups draw are written as "%d" writes them, cut to
// the buffer as snprintf cuts, and nothing past the buffer is touched.
TEST(NumberText, WritesWhatPrintfWritesAndNoFurther)
{
    const int values[] = { 0, 7, 10, 99, 100, 12345, -1, -10, -2147483647 - 1, 2147483647 };
    const int sizes[] = { 0, 1, 2, 3, 5, 11, 12 };
    for (int value : values) {
        for (int size : sizes) {
            char expected[16], got[16];
            memset(expected, '#', sizeof expected);
            memset(got, '#', sizeof got);
            snprintf(expected, (size_t)size, "%d", value);
            number_text(value, got, size);
            EXPECT_EQ(0, memcmp(expected, got, sizeof got)) << value << " in " << size;
        }
    }
}

TEST_F(Hud, EachDigitTakesItsOwnGlyph)
{
    // 13 apart, so every glyph shows whole; a source one pixel off would
    // bring in a transparent column of the sheet.
    text_draw_large("0123456789", 20, 40);
    for (int d = 0; d < 10; d++)
        EXPECT_TRUE(box_is(20 + 13 * d, 40, 13, 13, digit_colour(d))) << "digit " << d;
    EXPECT_TRUE(only_box_drawn(20, 40, 130, 13));
}

TEST_F(Hud, SmallTextOverlapsSixPixelsApart)
{
    // Each glyph is covered from its seventh column on by the next one.
    text_draw_small("0123456789", 20, 40);
    for (int d = 0; d < 9; d++)
        EXPECT_TRUE(box_is(20 + 6 * d, 40, 6, 13, digit_colour(d))) << "digit " << d;
    EXPECT_TRUE(box_is(74, 40, 13, 13, digit_colour(9)));
    EXPECT_TRUE(only_box_drawn(20, 40, 67, 13));
}

TEST_F(Hud, NonDigitsAndEmptyTextDrawNothing)
{
    text_draw_small("", 100, 100);
    text_draw_large("", 100, 100);
    text_draw_small("FPS ", 10, 10);
    text_draw_large("ABZ xyz", 0, 0);
    text_draw_small("\x80\xe9\xff", 50, 50);
    EXPECT_TRUE(only_box_drawn(0, 0, 0, 0));
}

// The pause banner lands whole in the middle of the playfield, and nothing else is drawn.
TEST_F(Hud, PauseBannerIsCentredOverThePlayfield)
{
    pause_banner_draw();
    EXPECT_TRUE(box_is(114, 85, 92, 30, pause_colour()));
    EXPECT_TRUE(only_box_drawn(114, 85, 92, 30));
}

TEST_F(Hud, FpsNumberStartsAtX34)
{
    clock_use_virtual(1500);
    fps_frames = 0;
    fps_window_start = 0.0f;
    fps_text[0] = '\0';
    fps_draw();
    clock_use_real();
    ASSERT_STREQ("FPS 1", fps_text);
    EXPECT_TRUE(box_is(34, 10, 13, 13, digit_colour(1)));
    EXPECT_TRUE(only_box_drawn(34, 10, 13, 13));
}

TEST_F(Hud, ScoreZeroAndLevelOne)
{
    hud_draw();
    EXPECT_TRUE(box_is(130, 210, 38, 11, score_label_colour()));
    EXPECT_TRUE(box_is(170, 209, 13, 13, digit_colour(0)));
    EXPECT_EQ(backdrop(), pixel_at(183, 209));
    EXPECT_TRUE(box_is(130, 224, 36, 14, level_label_colour()));
    EXPECT_TRUE(box_is(170, 224, 13, 13, digit_colour(1)));
    EXPECT_EQ(backdrop(), pixel_at(183, 224));
}

TEST_F(Hud, FiveDigitScoreSpans170To206AndTwoDigitLevelEndsAt176)
{
    Player.score = 12345;
    level = 12;
    score_level_draw();
    for (int i = 0; i < 4; i++)
        EXPECT_TRUE(box_is(170 + 6 * i, 209, 6, 13, digit_colour(1 + i))) << "score digit " << i;
    EXPECT_TRUE(box_is(194, 209, 13, 13, digit_colour(5)));
    EXPECT_EQ(backdrop(), pixel_at(169, 209));
    EXPECT_EQ(backdrop(), pixel_at(207, 209));

    EXPECT_TRUE(box_is(170, 224, 6, 13, digit_colour(1)));
    EXPECT_TRUE(box_is(176, 224, 13, 13, digit_colour(2)));
    EXPECT_EQ(backdrop(), pixel_at(189, 224));
}

TEST_F(Hud, LargestScoreFitsItsText)
{
    Player.score = 2147483647;
    score_level_draw();
    EXPECT_TRUE(box_is(170 + 6 * 9, 209, 13, 13, digit_colour(7)));
    EXPECT_EQ(backdrop(), pixel_at(170 + 6 * 9 + 13, 209));
}

TEST_F(Hud, LifeIconsShowAtMostThree)
{
    struct Case { int lives, icons; };
    const Case cases[] = { { -1, 0 }, { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 3 }, { 5, 3 } };
    for (const Case &c : cases) {
        SDL_FillRect(screen, 0, backdrop());
        Player.lives = c.lives;
        hud_draw();
        for (int n = 0; n < 4; n++) {
            if (n < c.icons)
                EXPECT_TRUE(box_is(10 + 20 * n, 214, 18, 18, icon_colour()))
                    << c.lives << " lives, icon " << n;
            else
                EXPECT_TRUE(box_is(10 + 20 * n, 214, 18, 18, backdrop()))
                    << c.lives << " lives, icon " << n;
        }
    }
}

// The full-screen pictures are solid 640x480 BMPs saved under their .png
// names in a scratch romdisk/, which IMG_Load reads by content.
struct HudPicture { int file, r, g, b; };
const HudPicture hud_pictures[] = {
    { ROMDISK_CLEARED_EVEN, 40, 80, 0 },
    { ROMDISK_CLEARED_ODD, 80, 40, 0 },
    { ROMDISK_TITLE, 120, 120, 120 },
    { ROMDISK_BACKGROUND_1, 64, 0, 64 },
};

Uint32 picture_colour(int i)
{
    return rgb(hud_pictures[i].r, hud_pictures[i].g, hud_pictures[i].b);
}

class HudScreens : public Hud {
protected:
    std::string old_dir;
    void SetUp() override
    {
        Hud::SetUp();
        char here[4096];
        ASSERT_TRUE(getcwd(here, sizeof here));
        old_dir = here;
        // One folder per test, since the cases may run side by side.
        const char *test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::string dir = scratch_dir(std::string("hud_screens_") + test);
        ASSERT_EQ(0, chdir(dir.c_str()));
        ASSERT_EQ(0, mkdir("romdisk", 0755));
        for (const HudPicture &p : hud_pictures) {
            SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 24,
                                                  0xFF0000, 0x00FF00, 0x0000FF, 0);
            SDL_FillRect(s, 0, SDL_MapRGB(s->format, p.r, p.g, p.b));
            png_save(s, romdisk_paths[p.file]);
            SDL_FreeSurface(s);
        }
        background_loaded_level = 0;
    }
    void TearDown() override
    {
        for (int slot : { (int)SLOT_BACKGROUND, (int)SLOT_PICTURE }) {
            SDL_FreeSurface(image_slots[slot]);
            image_slots[slot] = 0;
        }
        background_loaded_level = 0;
        ASSERT_EQ(0, chdir(old_dir.c_str()));
        Hud::TearDown();
    }
};

TEST_F(HudScreens, LevelClearedPictureFollowsTheParityOfTheLevel)
{
    struct Case { int level, picture; };
    const Case cases[] = { { 2, 0 }, { 24, 0 }, { 1, 1 }, { 25, 1 } };
    Player.score = 7;
    for (const Case &c : cases) {
        level = c.level;
        level_cleared_screen_show();
        Uint32 want = picture_colour(c.picture);
        EXPECT_EQ(want, pixel_at(0, 0)) << "level " << c.level;
        EXPECT_EQ(want, pixel_at(319, 239)) << "level " << c.level;
        EXPECT_TRUE(box_is(110, 217, 38, 11, score_label_colour()));
        EXPECT_TRUE(box_is(183, 217, 13, 13, digit_colour(7)));
        EXPECT_EQ(want, pixel_at(196, 217));
        EXPECT_EQ(want, pixel_at(130, 210));   // no HUD labels
    }
}

TEST_F(HudScreens, TitleCoversTheWholeScreen)
{
    title_screen_show();
    EXPECT_TRUE(box_is(0, 0, SCREEN_W, SCREEN_H, picture_colour(2)));
}

TEST_F(HudScreens, GameOverFrameIsBackgroundBannerScoreAndLevel)
{
    Player.lives = 3;
    Player.score = 40;
    level = 1;
    game_over_frame_draw(92);
    EXPECT_TRUE(box_is(92, 100, 130, 15, banner_colour()));
    EXPECT_EQ(picture_colour(3), pixel_at(91, 100));
    EXPECT_EQ(picture_colour(3), pixel_at(222, 114));
    EXPECT_TRUE(box_is(10, 214, 18, 18, picture_colour(3)));   // no life icons
    EXPECT_TRUE(box_is(130, 210, 38, 11, score_label_colour()));
    EXPECT_TRUE(box_is(170, 209, 6, 13, digit_colour(4)));
    EXPECT_TRUE(box_is(176, 209, 13, 13, digit_colour(0)));
    EXPECT_TRUE(box_is(170, 224, 13, 13, digit_colour(1)));

    // The slide starts off screen and comes in clipped at the right edge.
    game_over_frame_draw(320);
    EXPECT_TRUE(box_is(0, 100, SCREEN_W, 15, picture_colour(3)));
    game_over_frame_draw(250);
    EXPECT_TRUE(box_is(250, 100, 70, 15, banner_colour()));
    EXPECT_EQ(picture_colour(3), pixel_at(249, 100));
}

}  // namespace
