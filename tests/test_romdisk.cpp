// The generated romdisk: every sheet rectangle holds its own solid picture, the
// pictures load at screen size, the sounds load with lengths and levels in range.
#include <gtest/gtest.h>
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <math.h>
#include <stdlib.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "graphics/image.h"
#include "graphics/sprite_image.h"
#include "shell/hud.h"
#include "tests/support/headless.h"

namespace {

struct Rect {
    int x, y, w, h;
    const char *what;
};

// Everything the game copies straight from the sheet, besides the catalogue and the HUD table.
const Rect direct_rects[] = {
    //  x    y    w    h
    {  71,  53,  22,   4, "ladder rung" },
    {  53, 191,  18,  18, "bonus 2, double shot" },
    {  11, 191,  18,  18, "bonus 3, sticking shot" },
    { 116, 191,  18,  18, "bonus 5, split-all" },
    {  32, 191,  18,  18, "bonus 6, freeze" },
    {  74, 191,  18,  18, "bonus 7, extra life" },
    { 158, 191,  18,  18, "bonus 8, shield" },
    { 305,  11,   9, 194, "shot of weapons 1 and 2" },
    { 293,  11,   9, 194, "shot of weapon 3" },
    { 231, 123,  43,  43, "shield ring" },
    { 247,  90,   7,   9, "combo sign" },
    { 240,  12,  21,  13, "extra-life popup" },
};

const int GLYPH_Y = 226, GLYPH_SIZE = 13;
const int SHOT_LONGEST = 194;   // a weapon-3 tip stuck at y 8 over a foot at 200, before it is set back

int glyph_x(int c)
{
    return 14 * c - (c == '0' ? 524 : 523);
}

std::string generated_dir;
int generator_status = -1;

const char *const pictures[] = {
    "sprite1.png", "title-gp2x.png", "nextlevel1.png", "nextlevel2.png", "fond1.png",
    "fond2.png", "fond3.png", "fond4.png", "fond5.png", "fond6.png", "fond7.png", "fond8.png",
    "fond9.png",
};

std::string path_of(const char *name)
{
    return generated_dir + "/" + name;
}

// Solid in the collision tests' sense: neither pure black nor the sheet's white key,
// read in the screen's 16-bit format.
bool solid(SDL_Surface *s, int x, int y)
{
    Uint16 v = ((Uint16 *)((Uint8 *)s->pixels + y * s->pitch))[x];
    return v != 0 && v != (Uint16)SDL_MapRGB(s->format, 255, 255, 255);
}

bool white(SDL_Surface *s, int x, int y)
{
    Uint16 v = ((Uint16 *)((Uint8 *)s->pixels + y * s->pitch))[x];
    return v == (Uint16)SDL_MapRGB(s->format, 255, 255, 255);
}

int solid_count(SDL_Surface *s, int x, int y, int w, int h)
{
    int n = 0;
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++)
            n += solid(s, i, j);
    return n;
}

class Romdisk : public ::testing::Test {
protected:
    // Each test may run in a process of its own, side by side with the others, so
    // each process makes its own copy.
    static void SetUpTestSuite()
    {
        generated_dir = scratch_dir("romdisk_" + std::to_string(getpid()));
        std::string command = std::string(BALLBURST_ROMDISK_GENERATOR " '") + generated_dir + "'";
        generator_status = system(command.c_str());
    }

    static void TearDownTestSuite()
    {
        std::string command = "rm -rf '" + generated_dir + "'";
        if (system(command.c_str()) != 0)
            ADD_FAILURE() << "cannot remove " << generated_dir;
    }

    void SetUp() override
    {
        ASSERT_EQ(generator_status, 0) << "make_romdisk failed";
        headless_video();
    }

    // The sheet as the game holds it after loading, in slot 2 so it has no RLE key.
    SDL_Surface *sheet()
    {
        image_load(path_of("sprite1.png").c_str(), SLOT_PICTURE);
        SDL_Surface *s = image_slots[SLOT_PICTURE];
        SDL_LockSurface(s);
        return s;
    }

    void TearDown() override
    {
        if (image_slots[SLOT_PICTURE] && image_slots[SLOT_PICTURE]->locked)
            SDL_UnlockSurface(image_slots[SLOT_PICTURE]);
    }
};

TEST_F(Romdisk, EveryPictureLoadsThroughTheGameAtScreenSize)
{
    for (const char *name : pictures) {
        image_load(path_of(name).c_str(), SLOT_PICTURE);
        ASSERT_NE(image_slots[SLOT_PICTURE], nullptr) << name;
        EXPECT_EQ(image_slots[SLOT_PICTURE]->w, 320) << name;
        EXPECT_EQ(image_slots[SLOT_PICTURE]->h, 240) << name;
    }
}

// Blocks are whole rectangles to the pixel tests; balls fill their ellipse; the
// player and the dying pose fill a good part of their box. Nothing is pure black,
// and the ring of pixels around each rectangle is white, so no sprite carries a
// piece of its neighbour.
TEST_F(Romdisk, EveryCatalogueSpriteIsSolidAndSurroundedByWhite)
{
    SDL_Surface *s = sheet();
    for (const SpriteCut &cut : sprite_cuts) {
        SCOPED_TRACE("sprite id " + std::to_string(cut.id));
        int area = cut.w * cut.h, n = solid_count(s, cut.x, cut.y, cut.w, cut.h);
        if (cut.id >= 20 && cut.id <= 27)
            EXPECT_EQ(n, area);
        else if (cut.id <= 4)
            EXPECT_GE(n, area * 70 / 100);
        else
            EXPECT_GE(n, area * 20 / 100);
        for (int j = cut.y - 1; j <= cut.y + cut.h; j++)
            for (int i = cut.x - 1; i <= cut.x + cut.w; i++) {
                bool border = j < cut.y || j == cut.y + cut.h || i < cut.x || i == cut.x + cut.w;
                if (border) {
                    EXPECT_TRUE(white(s, i, j)) << "at " << i << "," << j;
                }
            }
    }
}

TEST_F(Romdisk, EveryDirectRectangleAndHudElementHoldsAPicture)
{
    SDL_Surface *s = sheet();
    std::vector<Rect> rects(std::begin(direct_rects), std::end(direct_rects));
    for (const HudRect &h : hud_rects)
        rects.push_back(Rect{h.src_x, h.src_y, h.w, h.h, "HUD element"});
    for (int d = 0; d <= 9; d++)
        rects.push_back(Rect{glyph_x('0' + d), GLYPH_Y, GLYPH_SIZE, GLYPH_SIZE, "digit"});
    for (const Rect &r : rects) {
        SCOPED_TRACE(std::string(r.what) + " at " + std::to_string(r.x) + "," + std::to_string(r.y));
        EXPECT_GE(solid_count(s, r.x, r.y, r.w, r.h), r.w * r.h / 10);
    }
}

// Outside the listed rectangles the sheet is white, and nowhere is it pure black.
TEST_F(Romdisk, SheetHasNoStrayInkAndNoBlack)
{
    SDL_Surface *s = sheet();
    std::vector<Rect> rects(std::begin(direct_rects), std::end(direct_rects));
    for (const SpriteCut &cut : sprite_cuts)
        rects.push_back(Rect{cut.x, cut.y, cut.w, cut.h, ""});
    for (const HudRect &h : hud_rects)
        rects.push_back(Rect{h.src_x, h.src_y, h.w, h.h, ""});
    rects.push_back(Rect{148, GLYPH_Y, 275 + GLYPH_SIZE - 148, GLYPH_SIZE, ""});
    int stray = 0, black = 0;
    for (int y = 0; y < s->h; y++)
        for (int x = 0; x < s->w; x++) {
            if (!white(s, x, y) && !solid(s, x, y))
                black++;
            if (white(s, x, y))
                continue;
            bool listed = false;
            for (const Rect &r : rects)
                listed = listed || (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h);
            stray += !listed;
        }
    EXPECT_EQ(stray, 0);
    EXPECT_EQ(black, 0);
}

// Glyphs are drawn 6 pixels apart: a digit's ink stays in its first 6 columns so
// the next digit, drawn over its right part, covers nothing of it.
TEST_F(Romdisk, DigitInkLeavesRoomForTheNextDigit)
{
    SDL_Surface *s = sheet();
    for (int d = 0; d <= 9; d++) {
        int x = glyph_x('0' + d);
        EXPECT_GT(solid_count(s, x, GLYPH_Y, 6, GLYPH_SIZE), 12) << "digit " << d;
        EXPECT_EQ(solid_count(s, x + 6, GLYPH_Y, GLYPH_SIZE - 6, GLYPH_SIZE), 0) << "digit " << d;
    }
}

// Every length a shot can have shows an unbroken line with its tip at the top,
// and the weapon-3 strip is a different picture.
TEST_F(Romdisk, ShotStripsAreUnbrokenAndDistinct)
{
    SDL_Surface *s = sheet();
    int differ = 0;
    for (int row = 0; row < SHOT_LONGEST; row++) {
        EXPECT_GT(solid_count(s, 305, 11 + row, 9, 1), 0) << "weapon 1 row " << row;
        EXPECT_GT(solid_count(s, 293, 11 + row, 9, 1), 0) << "weapon 3 row " << row;
        for (int i = 0; i < 9; i++) {
            Uint16 a = ((Uint16 *)((Uint8 *)s->pixels + (11 + row) * s->pitch))[305 + i];
            Uint16 b = ((Uint16 *)((Uint8 *)s->pixels + (11 + row) * s->pitch))[293 + i];
            differ += a != b;
        }
    }
    EXPECT_GT(differ, SHOT_LONGEST * 9 / 4);
}

// The rung's rails run through all 4 rows, so rungs 4 pixels apart make one ladder;
// the shield ring is open in the middle, where the player shows through.
TEST_F(Romdisk, LadderRungTilesAndShieldRingIsHollow)
{
    SDL_Surface *s = sheet();
    for (int row = 0; row < 4; row++) {
        EXPECT_TRUE(solid(s, 71, 53 + row)) << row;
        EXPECT_TRUE(solid(s, 71 + 21, 53 + row)) << row;
    }
    EXPECT_EQ(solid_count(s, 231 + 10, 123 + 10, 23, 23), 0);
    EXPECT_GT(solid_count(s, 231, 123, 43, 8), 20);         // top of the ring
    EXPECT_GT(solid_count(s, 231, 123 + 35, 43, 8), 20);    // bottom
    EXPECT_GT(solid_count(s, 231, 123, 8, 43), 20);         // left
    EXPECT_GT(solid_count(s, 231 + 35, 123, 8, 43), 20);    // right
}

// "FPS " before the number: the letters and the space fall outside the sheet, so
// drawing them through the game's text routine leaves the screen untouched.
TEST_F(Romdisk, FpsLettersFallOutsideTheSheet)
{
    for (int c : {'F', 'P', 'S', ' '}) {
        int x = glyph_x(c);
        EXPECT_TRUE(x >= 320 || x + GLYPH_SIZE <= 0) << (char)c << " at " << x;
    }
    image_load(path_of("sprite1.png").c_str(), SLOT_SHEET);
    Uint32 grey = SDL_MapRGB(screen->format, 90, 90, 90);
    SDL_FillRect(screen, 0, grey);
    text_draw_small("FPS ", 0, 0);
    SDL_LockSurface(screen);
    int changed = 0;
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 60; x++)
            changed += ((Uint16 *)((Uint8 *)screen->pixels + y * screen->pitch))[x] != (Uint16)grey;
    SDL_UnlockSurface(screen);
    EXPECT_EQ(changed, 0);
    text_draw_small("7", 0, 0);     // while a digit does draw
    SDL_LockSurface(screen);
    changed = 0;
    for (int y = 0; y < 13; y++)
        for (int x = 0; x < 13; x++)
            changed += ((Uint16 *)((Uint8 *)screen->pixels + y * screen->pitch))[x] != (Uint16)grey;
    SDL_UnlockSurface(screen);
    EXPECT_GT(changed, 10);
}

// Light level of a pixel of slot 2, 0..255.
double luma(SDL_Surface *s, int x, int y)
{
    Uint8 r, g, b;
    SDL_GetRGB(((Uint16 *)((Uint8 *)s->pixels + y * s->pitch))[x], s->format, &r, &g, &b);
    return 0.3 * r + 0.59 * g + 0.11 * b;
}

// Largest spread of light level in a box: a quiet place for the HUD or the score.
double spread(SDL_Surface *s, int x, int y, int w, int h)
{
    double lo = 255, hi = 0;
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++) {
            lo = fmin(lo, luma(s, i, j));
            hi = fmax(hi, luma(s, i, j));
        }
    return hi - lo;
}

// Nine different scenes, each with a quiet strip where the HUD goes.
TEST_F(Romdisk, BackgroundsDifferAndLeaveTheHudStripQuiet)
{
    std::vector<std::vector<Uint16>> seen;
    for (int n = 1; n <= 9; n++) {
        std::string name = "fond" + std::to_string(n) + ".png";
        image_load(path_of(name.c_str()).c_str(), SLOT_PICTURE);
        SDL_Surface *s = image_slots[SLOT_PICTURE];
        SDL_LockSurface(s);
        EXPECT_LT(spread(s, 0, 209, 320, 30), 40) << name;
        std::vector<Uint16> pixels;
        for (int y = 8; y < 200; y += 4)
            for (int x = 8; x < 312; x += 4)
                pixels.push_back(((Uint16 *)((Uint8 *)s->pixels + y * s->pitch))[x]);
        SDL_UnlockSurface(s);
        for (size_t k = 0; k < seen.size(); k++)
            EXPECT_NE(seen[k], pixels) << name << " repeats fond" << k + 1;
        seen.push_back(pixels);
    }
}

// The score label (110, 217) and digits (183, 217) land on a quiet plate.
TEST_F(Romdisk, LevelClearedPicturesDifferAndLeaveRoomForTheScore)
{
    std::vector<Uint16> first;
    for (const char *name : {"nextlevel1.png", "nextlevel2.png"}) {
        image_load(path_of(name).c_str(), SLOT_PICTURE);
        SDL_Surface *s = image_slots[SLOT_PICTURE];
        SDL_LockSurface(s);
        EXPECT_LT(spread(s, 108, 215, 122, 16), 30) << name;
        std::vector<Uint16> pixels(s->h * s->w);
        for (int y = 0; y < s->h; y++)
            for (int x = 0; x < s->w; x++)
                pixels[y * s->w + x] = ((Uint16 *)((Uint8 *)s->pixels + y * s->pitch))[x];
        SDL_UnlockSurface(s);
        if (first.empty())
            first = pixels;
        else
            EXPECT_NE(first, pixels);
    }
}

struct SoundRange {
    const char *name;
    double shortest, longest;   // seconds
};

const SoundRange sound_ranges[] = {
    { "ingame.wav",       10.0, 30.0 },
    { "nextlevel.wav",     1.0,  3.0 },
    { "gameover.wav",      2.0,  4.0 },
    { "shoot_sound.wav",   0.1,  0.25 },
    { "ball_explode.wav",  0.15, 0.3 },
};

// Each sound loads into the game's audio format, lasts as long as its use allows,
// is neither silent nor clipped, carries no DC offset and starts and ends at rest.
TEST_F(Romdisk, SoundsLoadWithTheirLengthsAndLevels)
{
    headless_audio();
    for (const SoundRange &r : sound_ranges) {
        SCOPED_TRACE(r.name);
        Mix_Chunk *chunk = Mix_LoadWAV(path_of(r.name).c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        const Sint16 *samples = (const Sint16 *)chunk->abuf;
        size_t count = chunk->alen / 2;
        double seconds = count / 2 / 44100.0;
        EXPECT_GE(seconds, r.shortest);
        EXPECT_LE(seconds, r.longest);
        int peak = 0;
        double sum = 0;
        for (size_t i = 0; i < count; i++) {
            peak = abs(samples[i]) > peak ? abs(samples[i]) : peak;
            sum += samples[i];
        }
        EXPECT_GT(peak, 32767 * 0.2);
        EXPECT_LT(peak, 32767 * 0.9);
        EXPECT_LT(fabs(sum / count), 32767 * 0.002);
        for (int k = 0; k < 2; k++) {
            EXPECT_LT(abs(samples[k]), 300) << "first sample, channel " << k;
            EXPECT_LT(abs(samples[count - 2 + k]), 300) << "last sample, channel " << k;
        }
        Mix_FreeChunk(chunk);
    }
}

// The music loops without end: across the join, one sample to the next moves no
// more than it does anywhere inside the loop.
TEST_F(Romdisk, MusicLoopJoinsWithoutAClick)
{
    headless_audio();
    Mix_Chunk *chunk = Mix_LoadWAV(path_of("ingame.wav").c_str());
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    const Sint16 *samples = (const Sint16 *)chunk->abuf;
    size_t frames = chunk->alen / 4;
    int largest_step = 0;
    for (size_t i = 1; i < frames; i++)
        for (int ch = 0; ch < 2; ch++) {
            int step = abs(samples[i * 2 + ch] - samples[(i - 1) * 2 + ch]);
            largest_step = step > largest_step ? step : largest_step;
        }
    for (int ch = 0; ch < 2; ch++) {
        int join = abs(samples[ch] - samples[(frames - 1) * 2 + ch]);
        EXPECT_LE(join, largest_step / 4) << "channel " << ch;
    }
    Mix_FreeChunk(chunk);
}

}  // namespace
