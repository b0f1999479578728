// tests/test_bench_equivalence.cpp -- the fast drawing and contact paths give SDL's own pixels and answers
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <gtest/gtest.h>
#include <stdint.h>
#include <algorithm>
#include <stdlib.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "graphics/ball_contact.h"
#include "graphics/collision.h"
#include "graphics/halve.h"
#include "graphics/image.h"
#include "graphics/sheet_layout.h"
#include "graphics/sheet_strip.h"
#include "graphics/sprite_image.h"
#include "graphics/span_copy.h"
#include "graphics/sprite_object.h"
#include "graphics/text.h"
#include "platform/romdisk.h"
#include "tests/support/graphics_fixture.h"
#include "tests/support/headless.h"
#include "world/ball.h"
#include "world/block.h"
#include "world/ladder.h"
#include "world/shot.h"

namespace {

// A scrambled 16-bit value for each index, so neighbouring pixels differ in every channel.
Uint16 scrambled(uint32_t i)
{
    return (Uint16)((i * 2654435761u) >> 16);
}

SDL_Surface *screen_format_surface(int w, int h)
{
    const SDL_PixelFormat *f = screen->format;
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, 0);
}

void fill_16(SDL_Surface *s, Uint16 (*value)(uint32_t), uint32_t seed)
{
    for (int y = 0; y < s->h; y++) {
        Uint16 *row = (Uint16 *)((Uint8 *)s->pixels + y * s->pitch);
        for (int x = 0; x < s->w; x++)
            row[x] = value(seed + (uint32_t)(y * s->w + x));
    }
}

Uint16 plain_index(uint32_t i)
{
    return (Uint16)i;
}

// The first pixel where two 16-bit surfaces of the same size differ, or "" when none does.
std::string first_difference(SDL_Surface *a, SDL_Surface *b)
{
    for (int y = 0; y < a->h; y++)
        for (int x = 0; x < a->w; x++)
            if (graphics_pixel(a, x, y) != graphics_pixel(b, x, y))
                return "pixel " + std::to_string(x) + "," + std::to_string(y) + ": "
                    + std::to_string(graphics_pixel(a, x, y)) + " instead of "
                    + std::to_string(graphics_pixel(b, x, y));
    return "";
}

class SpriteDrawing : public ::testing::Test {
protected:
    SDL_Surface *reference = 0;

    void SetUp() override
    {
        headless_video();
        graphics_catalogue_reset();
        reference = screen_format_surface(SCREEN_W, SCREEN_H);
    }

    void TearDown() override
    {
        SDL_FreeSurface(reference);
        graphics_catalogue_reset();
        if (image_slots[SLOT_SHEET])
            SDL_FreeSurface(image_slots[SLOT_SHEET]);
        image_slots[SLOT_SHEET] = 0;
    }

    // A sheet as image_load leaves it: screen format, white keyed and run-length
    // encoded; pixel i holds the value i, so every 16-bit value is on it.
    void every_value_sheet()
    {
        SDL_Surface *sheet = screen_format_surface(SCREEN_W, SCREEN_H);
        fill_16(sheet, plain_index, 0);
        SDL_SetColorKey(sheet, SDL_SRCCOLORKEY | SDL_RLEACCEL, SDL_MapRGB(sheet->format, 255, 255, 255));
        if (image_slots[SLOT_SHEET])
            SDL_FreeSurface(image_slots[SLOT_SHEET]);
        image_slots[SLOT_SHEET] = sheet;
    }

    // Draws sprite id at (x, y) on a scrambled screen, and SDL's per-pixel-alpha
    // blit of its 32-bit surface on the same picture; returns where they differ.
    std::string draw_against_sdl(int id, int x, int y, uint32_t seed)
    {
        fill_16(screen, scrambled, seed);
        fill_16(reference, scrambled, seed);
        SDL_Rect src = { 0, 0, (Uint16)sprite_images[id].w, (Uint16)sprite_images[id].h };
        SDL_Rect dst = { (Sint16)x, (Sint16)y, 0, 0 };
        SDL_BlitSurface(sprite_images[id].surface, &src, reference, &dst);
        sprite_image_blit(id, x, y);
        return first_difference(screen, reference);
    }
};

// Every colour of the sheet, each over many different screen colours, and
// sprites clipped at every edge.
TEST_F(SpriteDrawing, CutSpritesDrawTheBlendsPixelsOverAnyScreen)
{
    every_value_sheet();
    sprite_image_cut(1, 0, 0, SCREEN_W, SCREEN_H, SLOT_SHEET);
    sprite_catalogue_cut();     // the game's own rectangles, over sprite 1 and the rest
    sprite_image_cut(1, 0, 0, SCREEN_W, SCREEN_H, SLOT_SHEET);
    const int places[][2] = { { 0, 0 }, { 3, 1 }, { -37, -11 }, { 200, 150 }, { 319, 239 } };
    for (uint32_t seed = 0; seed < 4; seed++)
        for (const auto &p : places)
            EXPECT_EQ(draw_against_sdl(1, p[0], p[1], seed * 77777), "") << p[0] << "," << p[1];
    for (const SpriteCut &cut : sprite_cuts)
        for (const auto &p : places)
            EXPECT_EQ(draw_against_sdl(cut.id, p[0] / 2, p[1] / 2, 5), "") << "id " << cut.id;
}

// Half-transparent pixels and colours the screen cannot hold exactly are left
// to SDL's blend, whatever the rest of the sprite holds.
TEST_F(SpriteDrawing, SpritesTheScreenCannotHoldExactlyAreBlended)
{
    struct Case {
        const char *what;
        Uint8 r, g, b, a;
    } cases[] = {
        { "half transparent", 200, 60, 40, 128 },
        { "low red bits", 7, 0, 0, 255 },
        { "low green bits", 0, 3, 0, 255 },
        { "low blue bits", 0, 0, 15, 255 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        graphics_sprite_make(2, 20, 10);
        graphics_sprite_paint(2, 0, 0, 20, 10, 248, 252, 248);
        SDL_Surface *s = sprite_images[2].surface;
        SDL_Rect spot = { 5, 5, 3, 2 };
        SDL_FillRect(s, &spot, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        sprite_image_changed(2);
        for (uint32_t seed = 0; seed < 3; seed++)
            EXPECT_EQ(draw_against_sdl(2, 10, 20, seed * 1234567), "");
    }
}

// A sprite whose pixels change after it was drawn, in place (and reported) or
// by a new surface, is drawn as it is now.
TEST_F(SpriteDrawing, ChangedSpritesDrawTheirNewPixels)
{
    every_value_sheet();
    sprite_image_cut(3, 40, 30, 16, 14, SLOT_SHEET);
    ASSERT_EQ(draw_against_sdl(3, 50, 60, 1), "");
    SDL_Surface *s = sprite_images[3].surface;
    SDL_Rect block = { 2, 2, 6, 5 };
    SDL_FillRect(s, &block, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    sprite_image_changed(3);
    EXPECT_EQ(draw_against_sdl(3, 50, 60, 2), "") << "painted transparent";
    SDL_FillRect(s, &block, SDL_MapRGBA(s->format, 16, 32, 64, 255));
    sprite_image_changed(3);
    EXPECT_EQ(draw_against_sdl(3, 50, 60, 3), "") << "painted opaque";

    graphics_sprite_make(3, 16, 14);
    graphics_sprite_paint(3, 4, 4, 8, 8, 248, 0, 0);
    EXPECT_EQ(draw_against_sdl(3, 50, 60, 4), "") << "a new surface";
    SDL_SetAlpha(sprite_images[3].surface, 0, 255);
    EXPECT_EQ(draw_against_sdl(3, 50, 60, 5), "") << "alpha switched off";
}

// The sheet's picture: white (the key) on every fifth pixel of a diagonal
// pattern, scrambled colours elsewhere.
Uint32 keyed_pattern(int x, int y, SDL_PixelFormat *format)
{
    if ((x * 7 + y * 3) % 5 == 0)
        return SDL_MapRGB(format, 255, 255, 255);
    Uint16 v = scrambled((uint32_t)(y * 320 + x));
    return SDL_MapRGB(format, (v >> 11) << 3, ((v >> 5) & 63) << 2, (v & 31) << 3);
}

// Rectangles of the sheet copied onto the screen, with SDL's run-length
// encoded keyed copy of the same sheet as the reference.
TEST_F(SpriteDrawing, SheetRectanglesDrawLikeTheEncodedKeyedSheet)
{
    std::string dir = scratch_dir("bench_equivalence");
    std::string path = dir + "/sheet.png";
    graphics_write_picture(path, SCREEN_W, SCREEN_H, keyed_pattern);
    image_load(path.c_str(), SLOT_SHEET);
    SDL_Surface *sheet = image_slots[SLOT_SHEET];
    ASSERT_NE(sheet, nullptr);
    SDL_Surface *encoded = SDL_ConvertSurface(sheet, sheet->format, 0);
    SDL_SetColorKey(encoded, SDL_SRCCOLORKEY | SDL_RLEACCEL, SDL_MapRGB(encoded->format, 255, 255, 255));

    struct Rect {
        int x, y, w, h, dst_x, dst_y;
    } rects[] = {
        {  71,  53,  22,   4, 130, 153 },   // a ladder rung
        { 149 + 14 * 7, 226, 13, 13, 170, 209 },   // a digit, from the sheet's bottom rows
        { 231, 123,  43,  43,  -5, 160 },   // the shield ring, clipped at the left
        { 305,  11,   9, 180, 100, -20 },   // a shot strip, clipped at the top
        {   8, 218, 130,  15, 250, 230 },   // the game-over banner, clipped right and below
        {   0,   0, 320, 240,   0,   0 },   // the whole sheet
        { 300, 230,  40,  40,  10,  10 },   // past the sheet's own corner
    };
    for (const Rect &r : rects) {
        fill_16(screen, scrambled, (uint32_t)r.x);
        fill_16(reference, scrambled, (uint32_t)r.x);
        SDL_Rect src = { (Sint16)r.x, (Sint16)r.y, (Uint16)r.w, (Uint16)r.h };
        SDL_Rect dst = { (Sint16)r.dst_x, (Sint16)r.dst_y, 0, 0 };
        SDL_BlitSurface(encoded, &src, reference, &dst);
        blit_from_slot(SLOT_SHEET, r.x, r.y, r.w, r.h, r.dst_x, r.dst_y);
        EXPECT_EQ(first_difference(screen, reference), "") << r.x << "," << r.y;
    }
    SDL_FreeSurface(encoded);
}

// A keyed picture of runs of every length from 1 to 70 pixels, each starting on
// an even and on an odd column, with gaps of one and two key pixels, a second
// run of 1 to 7 pixels after each, a row without runs and a row opaque across:
// drawn from its runs at even and odd places, whole and clipped at each edge of
// the screen and of a clip rectangle, and in part (the top rows, as a shot is
// drawn), against SDL's run-length encoded keyed copy of the same pixels.
TEST_F(SpriteDrawing, KeyedRunsOfEveryLengthDrawLikeSdlsKeyedCopy)
{
    enum { W = 100, LONGEST = 70, H = 2 * LONGEST + 2 };
    const Uint16 key = 0xFFFF;
    SDL_Surface *picture = screen_format_surface(W, H);
    ASSERT_NE(picture, nullptr);
    fill_16(picture, scrambled, 99);
    for (int y = 0; y < H; y++) {
        Uint16 *row = (Uint16 *)((Uint8 *)picture->pixels + y * picture->pitch);
        for (int x = 0; x < W; x++)
            if (row[x] == key)
                row[x] = 0x1234;
        if (y == H - 1)
            continue;               // opaque across
        int n = y / 2 + 1, start = 1 + y % 2, gap = 1 + y % 2;
        for (int x = 0; x < W; x++) {
            int second = x - (start + n + gap);
            int opaque = y < H - 2 && ((x >= start && x < start + n) || (second >= 0 && second <= n % 7));
            if (!opaque)
                row[x] = key;
        }
    }
    SpanPicture spans = {};
    ASSERT_TRUE(
        span_picture_make(&spans, (const Uint16 *)picture->pixels, picture->pitch, W, H, key, picture->format));
    SDL_SetColorKey(picture, SDL_SRCCOLORKEY | SDL_RLEACCEL, key);

    const SDL_Rect whole = { 0, 0, SCREEN_W, SCREEN_H };
    struct Case {
        const char *what;
        int x, y, w, h;
        SDL_Rect clip;
    } cases[] = {
        { "even x",                  0,            0,            W, H, {} },
        { "odd x",                   1,            3,            W, H, {} },
        { "even x, not 4 apart",     2,            5,            W, H, {} },
        { "odd x, the other half",   3,           97,            W, H, {} },
        { "on the right edge",       SCREEN_W - W, 0,            W, H, {} },
        { "past the left edge",      -1,           0,            W, H, {} },
        { "far past the left edge",  -40,          7,            W, H, {} },
        { "past the right edge",     SCREEN_W - W + 1, 2,        W, H, {} },
        { "past the top",            4,            -9,           W, H, {} },
        { "past the foot",           5,            SCREEN_H - 60, W, H, {} },
        { "the top rows only",       7,            11,           W, 37, {} },
        { "one row",                 8,            1,            W, 1, {} },
        { "narrower than the picture", 9,          1,            W - 30, H, {} },
        { "inside a clip rectangle", 60,           40,           W, H, { 50, 30, 150, 180 } },
        { "past a clip rectangle's every edge", 41, 29,          W, H, { 50, 40, 61, 83 } },
        { "past a clip rectangle's left and foot", 45, 100,      W, H, { 51, 60, 200, 100 } },
        { "outside a clip rectangle", 0,           0,            W, H, { 150, 150, 20, 20 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        int w = c.w;
        SDL_Rect clip = c.clip.w ? c.clip : whole;
        fill_16(screen, scrambled, 5);
        fill_16(reference, scrambled, 5);
        SDL_SetClipRect(screen, &clip);
        SDL_SetClipRect(reference, &clip);
        SDL_Rect src = { 0, 0, (Uint16)w, (Uint16)c.h };
        SDL_Rect dst = { (Sint16)c.x, (Sint16)c.y, 0, 0 };
        SDL_BlitSurface(picture, &src, reference, &dst);
        ASSERT_EQ(span_picture_draw(&spans, w, c.h, c.x, c.y), 1);
        SDL_SetClipRect(screen, 0);
        SDL_SetClipRect(reference, 0);
        EXPECT_EQ(first_difference(screen, reference), "");
    }
    span_picture_free(&spans);
    SDL_FreeSurface(picture);
}

// Drawings from the sheet's run-length encoded copies, and copied rectangle by
// rectangle from the sheet as when the copies stand for another sheet: the
// same screen, on the screen and clipped at each of its edges.
class SheetCopies : public SpriteDrawing {
protected:
    void SetUp() override
    {
        SpriteDrawing::SetUp();
        std::string path = scratch_dir("bench_equivalence_copies") + "/sheet.png";
        graphics_write_picture(path, SCREEN_W, SCREEN_H, keyed_pattern);
        image_load(path.c_str(), SLOT_SHEET);
        ASSERT_NE(image_slots[SLOT_SHEET], nullptr);
    }

    // Where draw's screen from the copies differs from its screen from the sheet.
    template <typename Draw> std::string copies_against_sheet(Draw draw)
    {
        SDL_Surface *sheet = image_slots[SLOT_SHEET];
        image_slots[SLOT_SHEET] = 0;
        sheet_strips_make();    // copies of no sheet: every drawing comes from the sheet itself
        image_slots[SLOT_SHEET] = sheet;
        fill_16(screen, scrambled, 7);
        draw();
        SDL_BlitSurface(screen, 0, reference, 0);

        sheet_strips_make();
        fill_16(screen, scrambled, 7);
        draw();
        return first_difference(screen, reference);
    }
};

TEST_F(SheetCopies, LaddersAndShotsDrawTheSheetsPixelsFromTheirStrips)
{
    struct Case {
        const char *what;
        int ladder;                 // 1: a ladder of `size` rungs; 0: a shot of that length
        int kind, x, y, size;
    } cases[] = {
        { "ladder in the field",            1, 0, 130,   8,  48 },
        { "ladder past the left and top",   1, 0, -10,  -7,  50 },
        { "ladder past the right and foot", 1, 0, 310, 200,  13 },
        { "ladder of 100 rungs",            1, 0, 150, -30, 100 },
        { "one rung",                       1, 0,   0,   0,   1 },
        { "shot in the field",              0, 1, 100,  10, 190 },
        { "double shot past the top",       0, 2,  -4,  -3,  30 },
        { "sticky shot past the right",     0, 3, 315, 230,  40 },
        { "shot longer than the sheet",     0, 1,  50,   0, 235 },
        { "shot without length",            0, 2,  60,  50,   0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ladders_clear();
        shots_clear();
        if (c.ladder) {
            ASSERT_NE(ladder_create(c.x, c.y, c.size), LADDER_NONE);
        } else {
            Shot &s = shots[0];
            s = Shot{ c.x, c.y, 0, 0, c.size, SHOT_WIDTH, c.kind, 1, -1, c.y + c.size };
        }
        EXPECT_EQ(copies_against_sheet([&]() { c.ladder ? ladder_draw(0) : shot_draw(0); }), "");
    }
    ladders_clear();
    shots_clear();
    // Shots of every length from none to past the strip's foot, side by side at
    // even and odd places, of both strips.
    for (int kind : { 1, 3 })
        for (int first = 0; first <= SCREEN_H + 5; first += SHOT_COUNT) {
            for (int i = 0; i < SHOT_COUNT; i++)
                shots[i] = Shot{ 3 + i * 21 + i % 2, 0, 0, 0, first + i, SHOT_WIDTH, kind, 1, -1, first + i };
            EXPECT_EQ(copies_against_sheet([&]() {
                          for (int i = 0; i < SHOT_COUNT; i++)
                              shot_draw(i);
                      }), "") << "kind " << kind << ", lengths from " << first;
        }
    shots_clear();
}

// Every picture drawn straight from the sheet, and text with every digit.
TEST_F(SheetCopies, PicturesAndDigitsDrawTheSheetsPixelsFromTheirCopies)
{
    const int places[][2] = { { 100, 80 }, { -7, -5 }, { 310, 232 }, { 0, 0 } };
    for (int picture = SHEET_RUNG; picture < SHEET_PICTURE_COUNT; picture++)
        for (const auto &p : places)
            EXPECT_EQ(copies_against_sheet([&]() { sheet_picture_draw(picture, p[0], p[1]); }), "")
                << "picture " << picture << " at " << p[0] << "," << p[1];
    // Text against each character's glyph copied from the sheet by its formula.
    const char text[] = "0123456789-x";
    const int advance = 13;     // text_draw_large's step
    for (const auto &p : places) {
        fill_16(screen, scrambled, 3);
        for (int i = 0; text[i]; i++)
            blit_from_slot(SLOT_SHEET, sheet_glyph_x(text[i]), SHEET_GLYPH_Y, SHEET_GLYPH_SIZE,
                           SHEET_GLYPH_SIZE, p[0] + advance * i, p[1]);
        SDL_BlitSurface(screen, 0, reference, 0);
        fill_16(screen, scrambled, 3);
        text_draw_large(text, p[0], p[1]);
        EXPECT_EQ(first_difference(screen, reference), "") << "text at " << p[0] << "," << p[1];
    }
}

// The pixel test as written out pixel by pixel with pixel_is_solid: some
// screen pixel inside both boxes solid in both pictures.
int touch_by_pixel_is_solid(int a, int b)
{
    const SpriteObject &oa = sprite_objects[a];
    const SpriteObject &ob = sprite_objects[b];
    const SpriteImage &pa = sprite_images[oa.image];
    const SpriteImage &pb = sprite_images[ob.image];
    int left = std::max(oa.x, ob.x), right = std::min(oa.x + pa.w, ob.x + pb.w);
    int top = std::max(oa.y, ob.y), bottom = std::min(oa.y + pa.h, ob.y + pb.h);
    for (int column = left; column < right; column++)
        for (int row = top; row < bottom; row++)
            if (pixel_is_solid(pa.surface, column - oa.x, row - oa.y)
                && pixel_is_solid(pb.surface, column - ob.x, row - ob.y))
                return 1;
    return 0;
}

// Sparse pictures of black, white, near-black, near-white and other colours,
// opaque or not, tested from their solid masks; sprite 3 is a 16-bit picture,
// read through SDL_GetRGB.
TEST_F(SpriteDrawing, PixelTestAnswersAsPixelIsSolidDoes)
{
    const Uint32 colours[] = { 0x000000, 0xFFFFFF, 0x010000, 0x000100, 0x000001, 0xFEFFFF,
                               0xFFFEFF, 0xFFFFFE, 0x808080, 0x00FF00 };
    uint32_t n = 0;
    for (int id : { 1, 2 }) {
        graphics_sprite_make(id, id == 1 ? 48 : 16, id == 1 ? 40 : 14);
        SDL_Surface *s = sprite_images[id].surface;
        for (int y = 0; y < s->h; y++) {
            Uint32 *row = (Uint32 *)((Uint8 *)s->pixels + y * s->pitch);
            for (int x = 0; x < s->w; x++, n++) {
                // One pixel in 23 carries a colour other than the transparent black.
                Uint32 c = n % 23 == 0 ? colours[(n / 23) % 10] : 0;
                Uint32 alpha = scrambled(n) & 1 ? 0xFF000000u : 0;
                row[x] = c | alpha;
            }
        }
        sprite_image_changed(id);
    }
    // Sprite 3 is put in without sprite_image_changed: it has no solid mask,
    // so every pair with it is answered from the pixels.
    SDL_Surface *wide = screen_format_surface(8, 32);
    fill_16(wide, scrambled, 9);
    for (int y = 0; y < 32; y += 2)
        for (int x = 0; x < 8; x++)
            ((Uint16 *)((Uint8 *)wide->pixels + y * wide->pitch))[x] = (x + y) % 3 ? 0 : 0xFFFF;
    sprite_images[3].surface = wide;
    sprite_images[3].w = 8;
    sprite_images[3].h = 32;

    int touching = 0, apart = 0;
    for (int other : { 2, 3 }) {
        sprite_objects_clear();
        int a = sprite_object_create(100, 100, 1);
        int b = sprite_object_create(0, 0, other);
        for (int y = 80; y <= 142; y++) {
            for (int x = 80; x <= 150; x++) {
                sprite_object_move(b, x, y);
                int expected = touch_by_pixel_is_solid(a, b);
                ASSERT_EQ(sprite_objects_touch(a, b), expected) << other << " at " << x << "," << y;
                ASSERT_EQ(sprite_objects_touch(b, a), expected) << other << " at " << x << "," << y;
                (expected ? touching : apart)++;
            }
        }
    }
    EXPECT_GT(touching, 100);   // both answers were seen many times
    EXPECT_GT(apart, 100);
}

// The game's own sheet, cut as start-up cuts it.
class RealCatalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        headless_video();
        graphics_catalogue_reset();
        std::string sheet = std::string(BALLBURST_GAME_DIR) + "/" + romdisk_paths[ROMDISK_SHEET];
        ASSERT_EQ(access(sheet.c_str(), R_OK), 0) << sheet << " is missing: build the romdisk target";
        image_load(sheet.c_str(), SLOT_SHEET);
        sprite_catalogue_cut();
    }

    void TearDown() override
    {
        graphics_catalogue_reset();
        SDL_FreeSurface(image_slots[SLOT_SHEET]);
        image_slots[SLOT_SHEET] = 0;
    }
};

// pixel_is_solid of every pixel of a sprite, row after row.
std::vector<char> plain_solid(int id)
{
    const SpriteImage &s = sprite_images[id];
    std::vector<char> solid((size_t)s.w * s.h);
    for (int y = 0; y < s.h; y++)
        for (int x = 0; x < s.w; x++)
            solid[(size_t)y * s.w + x] = (char)pixel_is_solid(s.surface, x, y);
    return solid;
}

// Every ordered pair of catalogue sprites at every offset where their boxes
// meet, edges included: the pixel test answers as the plain scan of
// pixel_is_solid does, and a ball meets a block exactly when they touch.
TEST_F(RealCatalogue, PixelTestAnswersAsThePlainScanAtEveryOffset)
{
    std::vector<std::vector<char>> solid(SPRITE_IMAGE_COUNT);
    for (const SpriteCut &cut : sprite_cuts)
        solid[cut.id] = plain_solid(cut.id);
    long touching = 0, apart = 0;
    for (const SpriteCut &ca : sprite_cuts) {
        for (const SpriteCut &cb : sprite_cuts) {
            sprite_objects_clear();
            int a = sprite_object_create(100, 100, ca.id);
            int b = sprite_object_create(0, 0, cb.id);
            const std::vector<char> &sa = solid[ca.id], &sb = solid[cb.id];
            int wa = sprite_images[ca.id].w, ha = sprite_images[ca.id].h;
            int wb = sprite_images[cb.id].w, hb = sprite_images[cb.id].h;
            for (int dy = -hb; dy <= ha; dy++) {
                for (int dx = -wb; dx <= wa; dx++) {
                    sprite_object_move(b, 100 + dx, 100 + dy);
                    int expected = 0;
                    for (int y = std::max(0, dy); y < std::min(ha, dy + hb) && !expected; y++)
                        for (int x = std::max(0, dx); x < std::min(wa, dx + wb) && !expected; x++)
                            expected = sa[(size_t)y * wa + x] && sb[(size_t)(y - dy) * wb + (x - dx)];
                    int answer = sprite_objects_touch(a, b);
                    if (answer != expected)
                        FAIL() << "sprite " << ca.id << " against " << cb.id << " at " << dx << "," << dy
                               << ": " << answer << " instead of " << expected;
                    if (ca.id <= BALL_SIZE_SMALLEST && cb.id >= BLOCK_KIND_FIRST
                        && (ball_block_contact(a, b, 0) != CONTACT_NONE) != (expected == 1))
                        FAIL() << "ball " << ca.id << " against block " << cb.id << " at " << dx << "," << dy;
                    (expected ? touching : apart)++;
                }
            }
        }
    }
    EXPECT_GT(touching, 100000);    // both answers over a wide range of overlaps
    EXPECT_GT(apart, 100000);
}

// The generator writes its pictures as 32-bit RGBA, which the halving keeps as
// they are; a 24-bit picture of the same colours is drawn onto 32 bits by the
// halving. Both give the slot the same 16-bit pixels.
TEST(PictureLoad, RgbaPicturesGiveTheSlotPixelsOfTheSameColoursIn24Bits)
{
    headless_video();
    for (int file = 0; file < ROMDISK_PICTURE_COUNT; file++) {
        SCOPED_TRACE(romdisk_name(file));
        std::string path = std::string(BALLBURST_GAME_DIR) + "/" + romdisk_paths[file];
        SDL_Surface *decoded = IMG_Load(path.c_str());
        ASSERT_NE(decoded, nullptr) << path << " is missing: build the romdisk target";
        EXPECT_EQ(decoded->format->BitsPerPixel, 32);
        EXPECT_NE(decoded->format->Amask, 0u);

        SDL_Surface *rgb = SDL_CreateRGBSurface(SDL_SWSURFACE, decoded->w, decoded->h, 24,
                                                0x0000FF, 0x00FF00, 0xFF0000, 0);
        SDL_SetAlpha(decoded, 0, 255);
        SDL_BlitSurface(decoded, 0, rgb, 0);
        SDL_Surface *halved = picture_halve(rgb);
        SDL_Surface *expected = SDL_ConvertSurface(halved, screen->format, 0);

        image_load(path.c_str(), SLOT_PICTURE);
        SDL_Surface *slot = image_slots[SLOT_PICTURE];
        ASSERT_NE(slot, nullptr);
        ASSERT_EQ(slot->w, halved->w);
        ASSERT_EQ(slot->h, halved->h);
        EXPECT_EQ(first_difference(slot, expected), "");
        for (SDL_Surface *s : { decoded, rgb, halved, expected })
            SDL_FreeSurface(s);
    }
    SDL_FreeSurface(image_slots[SLOT_PICTURE]);
    image_slots[SLOT_PICTURE] = 0;
}

} // namespace
