// Rectangle overlap, solid pixels, pixel-exact contact of sprite objects, ball and block contact.
#include <gtest/gtest.h>
#include <SDL/SDL.h>

#include "graphics/ball_contact.h"
#include "graphics/collision.h"
#include "graphics/solid_mask.h"
#include "graphics/sprite_id.h"
#include "graphics/sprite_image.h"
#include "graphics/sprite_object.h"
#include "tests/support/graphics_fixture.h"
#include "tests/support/headless.h"
#include "world/ball.h"
#include "world/block.h"

#include <algorithm>

namespace {

struct RectCase {
    int x1, y1, h1, w1, x2, y2, h2, w2;
    int expected;
    const char *what;
};

TEST(RectsOverlap, EdgesAreInclusiveAndHeightComesBeforeWidth)
{
    const RectCase cases[] = {
        //  x1   y1  h1   w1   x2   y2  h2  w2  result
        {    0,   0, 10,  10,  10,  10,  5,  5, 1, "corners touch" },
        {    0,   0, 10,  10,  11,   0,  5,  5, 0, "one column apart" },
        {    0,   0,  2,  30,  25,   1,  2,  2, 1, "30 wide and 2 high" },
        {    0,   0, 30,   2,  25,   1,  2,  2, 0, "2 wide and 30 high" },
        {   20,   0,  5,   5,   0,   0,  5, 20, 1, "second's right edge touches" },
        {   20,   0,  5,   5,   0,   0,  5, 19, 0, "second ends left of first" },
        {    0,   0,  5,   5,   0,   5,  5,  5, 1, "first's bottom edge touches" },
        {    0,   0,  4,   5,   0,   5,  5,  5, 0, "first ends above second" },
        {    0,  20,  5,   5,   0,   0, 20,  5, 1, "second's bottom edge touches" },
        {    0,  20,  5,   5,   0,   0, 19,  5, 0, "second ends above first" },
        {    0,   0, 100, 100, 10,  10,  2,  2, 1, "second inside first" },
        {  -10, -10,  5,   5,  -5,  -5,  1,  1, 1, "negative positions" },
    };
    for (const RectCase &c : cases)
        EXPECT_EQ(rects_overlap(c.x1, c.y1, c.h1, c.w1, c.x2, c.y2, c.h2, c.w2), c.expected) << c.what;
}

// A 3 x 2 surface of the given depth. Row 0: black, white, red; row 1: red, a dark
// grey, white. Width 3 keeps the 24-bit pitch wider than the pixels, so the
// second row is only found through the pitch.
SDL_Surface *solid_test_surface(int bpp)
{
    SDL_Surface *s;
    if (bpp == 8) {
        s = SDL_CreateRGBSurface(SDL_SWSURFACE, 3, 2, 8, 0, 0, 0, 0);
        SDL_Color colours[4] = { { 0, 0, 0, 0 }, { 255, 255, 255, 0 }, { 255, 0, 0, 0 }, { 8, 8, 8, 0 } };
        SDL_SetColors(s, colours, 0, 4);
    } else if (bpp == 16) {
        s = SDL_CreateRGBSurface(SDL_SWSURFACE, 3, 2, 16, 0xF800, 0x07E0, 0x001F, 0);
    } else if (bpp == 24) {
        s = SDL_CreateRGBSurface(SDL_SWSURFACE, 3, 2, 24, 0xFF0000, 0xFF00, 0xFF, 0);
    } else {
        s = SDL_CreateRGBSurface(SDL_SWSURFACE, 3, 2, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
    }
    const Uint8 colours[2][3][3] = {
        { { 0, 0, 0 }, { 255, 255, 255 }, { 255, 0, 0 } },
        { { 255, 0, 0 }, { 8, 8, 8 }, { 255, 255, 255 } },
    };
    for (int y = 0; y < 2; y++) {
        for (int x = 0; x < 3; x++) {
            SDL_Rect r = { (Sint16)x, (Sint16)y, 1, 1 };
            const Uint8 *c = colours[y][x];
            SDL_FillRect(s, &r, SDL_MapRGB(s->format, c[0], c[1], c[2]));
        }
    }
    return s;
}

TEST(PixelIsSolid, OnlyExactBlackAndWhiteAreNotSolidAtEveryDepth)
{
    const int expected[2][3] = { { 0, 0, 1 }, { 1, 1, 0 } };
    for (int bpp : { 8, 16, 24, 32 }) {
        SDL_Surface *s = solid_test_surface(bpp);
        ASSERT_EQ(s->format->BitsPerPixel, bpp);
        for (int y = 0; y < 2; y++)
            for (int x = 0; x < 3; x++)
                EXPECT_EQ(pixel_is_solid(s, x, y), expected[y][x]) << bpp << " bits, " << x << "," << y;
        SDL_FreeSurface(s);
    }
}

TEST(PixelIsSolid, AlphaPlaysNoPart)
{
    SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 1, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
    SDL_Rect left = { 0, 0, 1, 1 }, right = { 1, 0, 1, 1 };
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 0, 0, 0, 255));    // opaque black
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 40, 0, 0, 0));    // transparent red
    EXPECT_EQ(pixel_is_solid(s, 0, 0), 0);
    EXPECT_EQ(pixel_is_solid(s, 1, 0), 1);
    SDL_FreeSurface(s);
}

// Hand-made sprites in the catalogue and a clean object table for each test.
class Contact : public ::testing::Test {
protected:
    enum { BALL_ID = 1, BLOCK_ID = 20 };
    void SetUp() override
    {
        headless_video();
        graphics_catalogue_reset();
        sprite_objects_clear();
    }
    void TearDown() override
    {
        graphics_catalogue_reset();
        sprite_objects_clear();
    }
    static void solid_sprite(int id, int w, int h)
    {
        graphics_sprite_make(id, w, h);
        graphics_sprite_paint(id, 0, 0, w, h, 200, 40, 40);
    }
};

using SpriteTouch = Contact;

TEST_F(SpriteTouch, BoxesOverlappingByOnePixelTouchButSharingAnEdgeDoNot)
{
    solid_sprite(1, 10, 10);
    solid_sprite(2, 10, 10);
    int a = sprite_object_create(0, 0, 1);
    int b = sprite_object_create(9, 0, 2);
    EXPECT_EQ(sprite_objects_touch(a, b), 1);
    EXPECT_EQ(sprite_objects_touch(b, a), 1);

    sprite_object_move(b, 10, 0);
    EXPECT_EQ(rects_overlap(0, 0, 10, 10, 10, 0, 10, 10), 1);
    EXPECT_EQ(sprite_objects_touch(a, b), 0);
    sprite_object_move(b, 0, 10);
    EXPECT_EQ(sprite_objects_touch(a, b), 0);
    sprite_object_move(b, 0, 9);
    EXPECT_EQ(sprite_objects_touch(a, b), 1);
    sprite_object_move(b, -10, -10);
    EXPECT_EQ(sprite_objects_touch(a, b), 0);
}

// Sprite 1's right half is transparent or opaque black; sprite 2 is solid.
TEST_F(SpriteTouch, OverlapOnlyOnTransparentOrBlackPixelsIsNoContact)
{
    for (int black : { 0, 1 }) {
        SCOPED_TRACE(black ? "opaque black" : "transparent");
        solid_sprite(1, 10, 10);
        SDL_Rect half = { 5, 0, 5, 10 };
        SDL_Surface *s = sprite_images[1].surface;
        SDL_FillRect(s, &half, SDL_MapRGBA(s->format, 0, 0, 0, black ? 255 : 0));
        sprite_image_changed(1);
        solid_sprite(2, 10, 10);
        sprite_objects_clear();
        int a = sprite_object_create(0, 0, 1);
        int b = sprite_object_create(5, 3, 2);
        EXPECT_EQ(sprite_objects_touch(a, b), 0);
        EXPECT_EQ(sprite_objects_touch(b, a), 0);
        sprite_object_move(b, 4, 3);
        EXPECT_EQ(sprite_objects_touch(a, b), 1);
        EXPECT_EQ(sprite_objects_touch(b, a), 1);
    }
}

// Each picture has one solid pixel; they touch only when both land on the same screen pixel.
TEST_F(SpriteTouch, PixelsAreComparedAtTheSameScreenPosition)
{
    graphics_sprite_make(1, 10, 10);
    graphics_sprite_paint(1, 0, 0, 1, 1, 255, 0, 0);
    graphics_sprite_make(2, 10, 10);
    graphics_sprite_paint(2, 9, 9, 1, 1, 0, 255, 0);
    int a = sprite_object_create(10, 10, 1);
    int b = sprite_object_create(1, 1, 2);
    EXPECT_EQ(sprite_objects_touch(a, b), 1);
    const int misses[][2] = { { 2, 1 }, { 0, 1 }, { 1, 2 }, { 1, 0 } };
    for (const auto &m : misses) {
        sprite_object_move(b, m[0], m[1]);
        EXPECT_EQ(sprite_objects_touch(a, b), 0) << m[0] << "," << m[1];
    }
}

TEST_F(SpriteTouch, FreedOrMissingObjectsNeverTouch)
{
    solid_sprite(1, 10, 10);
    solid_sprite(2, 10, 10);
    int a = sprite_object_create(0, 0, 1);
    int b = sprite_object_create(2, 2, 2);
    sprite_object_free(a);
    EXPECT_EQ(sprite_objects_touch(a, b), 0);
    EXPECT_EQ(sprite_objects_touch(b, a), 0);
    EXPECT_EQ(sprite_objects_touch(SPRITE_OBJECT_NONE, b), 0);
    EXPECT_EQ(sprite_objects_touch(b, SPRITE_OBJECT_COUNT), 0);

    int c = sprite_object_create(2, 2, 5);      // an id never cut
    int d = sprite_object_create(2, 2, 99);     // an id outside the catalogue
    EXPECT_EQ(sprite_objects_touch(b, c), 0);
    EXPECT_EQ(sprite_objects_touch(d, b), 0);
}

// A run-length encoded surface keeps no plain pixels until it is locked. The
// encoding is a request SDL 1.2 may ignore: the classic library encodes on
// the first blit, sdl12-compat keeps the pixels readable; the touches must
// come out right either way.
TEST_F(SpriteTouch, SurfacesThatMustBeLockedAreReadThroughTheLock)
{
    solid_sprite(1, 10, 10);
    solid_sprite(2, 10, 10);
    SDL_Surface *s = sprite_images[1].surface;
    SDL_SetAlpha(s, 0, 255);
    SDL_SetColorKey(s, SDL_SRCCOLORKEY | SDL_RLEACCEL, SDL_MapRGBA(s->format, 1, 2, 3, 255));
    SDL_Surface *target = SDL_CreateRGBSurface(0, 10, 10, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
    SDL_SetAlpha(target, 0, 255);
    SDL_BlitSurface(s, 0, target, 0);
    SDL_FreeSurface(target);
    int a = sprite_object_create(0, 0, 1);
    int b = sprite_object_create(5, 5, 2);
    EXPECT_EQ(sprite_objects_touch(a, b), 1);
    EXPECT_EQ(sprite_objects_touch(b, a), 1);
    EXPECT_EQ(s->locked, 0);
    if (!SDL_MUSTLOCK(s))
        GTEST_SKIP() << "this SDL did not encode the surface, so it needs no lock: only the touches were checked";
}

// Sprite id of w x h whose pixel (x, y) is solid where solid(x, y) says: red
// there, elsewhere transparent, opaque black or opaque white by turns.
template <typename Solid>
void patterned_sprite(int id, int w, int h, Solid solid)
{
    graphics_sprite_make(id, w, h);
    SDL_Surface *s = sprite_images[id].surface;
    const Uint32 clear[3] = { 0, SDL_MapRGBA(s->format, 0, 0, 0, 255), SDL_MapRGBA(s->format, 255, 255, 255, 255) };
    for (int y = 0; y < h; y++) {
        Uint32 *row = (Uint32 *)((Uint8 *)s->pixels + y * s->pitch);
        for (int x = 0; x < w; x++)
            row[x] = solid(x, y) ? SDL_MapRGBA(s->format, 200, 0, 0, 255) : clear[(x + y) % 3];
    }
    sprite_image_changed(id);
}

// Whether b's picture with its corner (dx, dy) from a's shares a solid pixel
// with a's, pixel by pixel through pixel_is_solid.
int plain_contact(int a, int b, int dx, int dy)
{
    const SpriteImage &pa = sprite_images[a], &pb = sprite_images[b];
    for (int y = 0; y < pa.h; y++)
        for (int x = 0; x < pa.w; x++)
            if (x - dx >= 0 && x - dx < pb.w && y - dy >= 0 && y - dy < pb.h
                && pixel_is_solid(pa.surface, x, y) && pixel_is_solid(pb.surface, x - dx, y - dy))
                return 1;
    return 0;
}

struct TablePairCase {
    const char *what;
    int a, wa, ha, b, wb, hb;
    int (*solid_a)(int x, int y);
    int (*solid_b)(int x, int y);
};

// Runs of every length at every phase, so rows start and end on both sides of
// each word boundary at odd shifts; the corners of a 70 x 20 picture are
// solid, so the boxes' one-pixel overlaps at each corner are contacts.
int stripes(int x, int y)
{
    return (x * 7 + y * 13) % 11 < 4 || ((x == 0 || x == 69) && (y == 0 || y == 19));
}
int dots(int x, int y) { return (x * x + 3 * y) % 5 == 0 || (x == 36 && y == 8) || (x == 0 && y == 0); }
int ring(int x, int y) { return (x - 15) * (x - 15) + (y - 12) * (y - 12) / 2 < 120 && x % 9 != 4; }
int nothing(int, int) { return 0; }
int everything(int, int) { return 1; }

using ContactTable = Contact;

// Pairs that get a contact table (a ball against a block, the player against
// a ball) and the same pictures the other way round, which are answered from
// their masks: at every offset of b's corner from a's, both the pixel test and
// the masks' own scan answer as the plain pixel-by-pixel test, and the ball's
// side of contact follows.
TEST_F(ContactTable, EveryOffsetAnswersAsThePlainTestWithOrWithoutATable)
{
    const TablePairCase cases[] = {
        { "a 70-wide ball, a 37-wide block", SPRITE_BALL_1, 70, 20, SPRITE_PLATFORM, 37, 9, stripes, dots },
        { "the player, a ball: rows of 64 offsets", SPRITE_PLAYER_STANDING, 33, 31, SPRITE_BALL_2, 32, 26, stripes, dots },
        { "a 1-pixel ball, a solid block", SPRITE_BALL_4, 1, 1, SPRITE_SQUARE, 8, 8, everything, everything },
        { "a ball, a block with nothing solid", SPRITE_BALL_3, 16, 14, SPRITE_WALL, 8, 32, ring, nothing },
    };
    for (const TablePairCase &c : cases) {
        SCOPED_TRACE(c.what);
        graphics_catalogue_reset();
        patterned_sprite(c.a, c.wa, c.ha, c.solid_a);
        patterned_sprite(c.b, c.wb, c.hb, c.solid_b);
        ASSERT_NE(solid_contacts[c.a][c.b].bits, nullptr);
        ASSERT_EQ(solid_contacts[c.b][c.a].bits, nullptr);
        sprite_objects_clear();
        const int ax = 100, ay = 60;
        int a = sprite_object_create(ax, ay, c.a);
        int b = sprite_object_create(0, 0, c.b);
        int touching = 0;
        for (int dy = -c.hb - 2; dy <= c.ha + 2; dy++) {
            for (int dx = -c.wb - 2; dx <= c.wa + 2; dx++) {
                sprite_object_move(b, ax + dx, ay + dy);
                int expected = plain_contact(c.a, c.b, dx, dy);
                touching += expected;
                ASSERT_EQ(sprite_objects_touch(a, b), expected) << "table, at " << dx << "," << dy;
                ASSERT_EQ(sprite_objects_touch(b, a), expected) << "masks, at " << dx << "," << dy;
                int left = std::max(0, dx), right = std::min(c.wa, dx + c.wb);
                int top = std::max(0, dy), bottom = std::min(c.ha, dy + c.hb);
                if (left < right && top < bottom) {
                    ASSERT_EQ(solid_masks_meet(solid_mask_of(c.a), ax, ay, solid_mask_of(c.b), ax + dx, ay + dy,
                                               ax + left, ax + right, ay + top, ay + bottom), expected)
                        << "masks a to b, at " << dx << "," << dy;
                }
                if (c.a <= BALL_SIZE_SMALLEST) {
                    balls[0].vx = 1;
                    ASSERT_EQ(ball_block_contact(a, b, 0) != CONTACT_NONE, expected == 1) << dx << "," << dy;
                }
            }
        }
        EXPECT_EQ(touching > 0, c.solid_b != nothing);
    }
}

// A sprite made again drops its tables with every partner and gets new ones
// from its new pixels; a picture replaced behind the catalogue's back is read
// from its pixels, never from a table of the old one.
TEST_F(ContactTable, TablesFollowTheSpritesAsTheyAreNow)
{
    solid_sprite(SPRITE_BALL_1, 10, 10);
    solid_sprite(SPRITE_PLATFORM, 10, 10);
    int a = sprite_object_create(0, 0, SPRITE_BALL_1);
    int b = sprite_object_create(9, 9, SPRITE_PLATFORM);
    ASSERT_EQ(sprite_objects_touch(a, b), 1);

    graphics_sprite_paint(SPRITE_BALL_1, 9, 9, 1, 1, 0, 0, 0);   // the one shared pixel turns black
    EXPECT_EQ(sprite_objects_touch(a, b), 0);
    graphics_sprite_paint(SPRITE_PLATFORM, 0, 0, 1, 1, 255, 255, 255);
    graphics_sprite_paint(SPRITE_BALL_1, 9, 9, 1, 1, 9, 9, 9);
    EXPECT_EQ(sprite_objects_touch(a, b), 0);

    SDL_Surface *old = sprite_images[SPRITE_PLATFORM].surface;
    SDL_Surface *plain = SDL_CreateRGBSurface(0, 10, 10, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
    SDL_FillRect(plain, 0, SDL_MapRGBA(plain->format, 1, 2, 3, 255));
    sprite_images[SPRITE_PLATFORM].surface = plain;
    EXPECT_EQ(sprite_objects_touch(a, b), 1);
    sprite_images[SPRITE_PLATFORM].surface = old;
    SDL_FreeSurface(plain);
    EXPECT_EQ(sprite_objects_touch(a, b), 0);
}

struct BallBlockCase {
    const char *what;
    int ball_x, ball_y, ball_w, ball_h;
    int block_x, block_y, block_w, block_h;
    int moving_right, moving_left;  // results for vx +2 and -2
};

using BallBlock = Contact;

TEST_F(BallBlock, ContactSideFollowsTheShapeOfTheOverlapAndTheDirection)
{
    const BallBlockCase cases[] = {
        //                               ball             block           vx>0 vx<0
        { "10 wide, 3 high",            0,  0, 20, 20,   10, 17, 32,  8,   1,   1 },
        { "2 x 12 at the left side",    0,  0, 20, 20,   18,  8,  8, 32,   2,   1 },
        { "2 x 12 at the right side",   6, 20, 20, 20,    0,  0,  8, 32,   1,   2 },
        { "5 x 5",                      0,  0, 20, 20,   15, 15, 32,  8,   2,   2 },
        { "equal left edges, tall",    10,  0, 20, 20,   10,  0,  8, 32,   2,   1 },
        { "only an edge shared",        0,  0, 20, 20,   20,  5,  8, 32,   0,   0 },
        { "boxes apart",                0,  0, 20, 20,   30,  5,  8, 32,   0,   0 },
    };
    for (const BallBlockCase &c : cases) {
        SCOPED_TRACE(c.what);
        solid_sprite(BALL_ID, c.ball_w, c.ball_h);
        solid_sprite(BLOCK_ID, c.block_w, c.block_h);
        sprite_objects_clear();
        int ball = sprite_object_create(c.ball_x, c.ball_y, BALL_ID);
        int block = sprite_object_create(c.block_x, c.block_y, BLOCK_ID);
        balls[3].vx = 2;
        EXPECT_EQ(ball_block_contact(ball, block, 3), c.moving_right);
        balls[3].vx = -2;
        EXPECT_EQ(ball_block_contact(ball, block, 3), c.moving_left);
    }
}

// The ball is solid only in its right-most column, so the solid pixels it shares
// with the block form a tall strip while the boxes' intersection is flat.
TEST_F(BallBlock, ShapeIsThatOfTheBoxesNotOfTheSolidPixels)
{
    graphics_sprite_make(BALL_ID, 20, 20);
    graphics_sprite_paint(BALL_ID, 19, 0, 1, 20, 200, 40, 40);
    solid_sprite(BLOCK_ID, 32, 8);
    int ball = sprite_object_create(0, 0, BALL_ID);
    int block = sprite_object_create(10, 17, BLOCK_ID);
    balls[0].vx = 2;
    EXPECT_EQ(ball_block_contact(ball, block, 0), CONTACT_VERTICAL);
    graphics_sprite_paint(BALL_ID, 19, 0, 1, 20, 0, 0, 0);   // now opaque black: nothing solid
    EXPECT_EQ(ball_block_contact(ball, block, 0), CONTACT_NONE);
}

TEST_F(BallBlock, FreedObjectsOrAMissingBallGiveNoContact)
{
    solid_sprite(BALL_ID, 20, 20);
    solid_sprite(BLOCK_ID, 8, 32);
    int ball = sprite_object_create(0, 0, BALL_ID);
    int block = sprite_object_create(10, 0, BLOCK_ID);
    balls[0].vx = 2;
    ASSERT_EQ(ball_block_contact(ball, block, 0), CONTACT_HORIZONTAL);
    EXPECT_EQ(ball_block_contact(ball, block, -1), CONTACT_NONE);
    EXPECT_EQ(ball_block_contact(ball, block, BALL_COUNT), CONTACT_NONE);
    EXPECT_EQ(ball_block_contact(SPRITE_OBJECT_NONE, block, 0), CONTACT_NONE);
    sprite_object_free(block);
    EXPECT_EQ(ball_block_contact(ball, block, 0), CONTACT_NONE);
    sprite_object_create(10, 0, BLOCK_ID);
    sprite_object_free(ball);
    EXPECT_EQ(ball_block_contact(ball, block, 0), CONTACT_NONE);
}

// The first contact in slot order, from one ball_block_contact per active block.
int first_contact_block_by_block(int ball_index)
{
    for (int i = 0; i < BLOCK_COUNT; i++) {
        if (blocks[i].active != 1)
            continue;
        int r = ball_block_contact(balls[ball_index].object, blocks[i].object, ball_index);
        if (r != CONTACT_NONE)
            return r;
    }
    return CONTACT_NONE;
}

// Blocks of three kinds around a ring-shaped ball, one of them freed and one
// with a freed object; the ball goes over every place around them, both ways:
// the blocks are tested in slot order and the first contact's class is given.
TEST_F(BallBlock, AllBlocksAnswerAsEachBlockInTurn)
{
    patterned_sprite(SPRITE_BALL_2, 32, 26, ring);
    patterned_sprite(SPRITE_PLATFORM, 32, 8, stripes);
    solid_sprite(SPRITE_WALL, 8, 32);
    solid_sprite(SPRITE_SQUARE, 8, 8);
    blocks_clear();
    const int places[][3] = {
        { 60, 60, SPRITE_PLATFORM }, { 84, 40, SPRITE_WALL }, { 70, 64, SPRITE_SQUARE },
        { 50, 72, SPRITE_SQUARE }, { 92, 60, SPRITE_PLATFORM }, { 40, 40, SPRITE_WALL },
    };
    for (const auto &p : places) {
        int i = block_create(p[0], p[1], p[2]);
        blocks[i].object = sprite_object_create(p[0], p[1], p[2]);
    }
    balls[1].object = sprite_object_create(0, 0, SPRITE_BALL_2);
    blocks[2].active = 0;
    sprite_object_free(blocks[5].object);   // after the ball's is made, so it takes another slot
    int seen[3] = { 0, 0, 0 };
    for (int vx : { -1, 1 }) {
        balls[1].vx = vx;
        for (int y = 10; y <= 100; y++) {
            for (int x = 10; x <= 130; x++) {
                sprite_object_move(balls[1].object, x, y);
                int expected = first_contact_block_by_block(1);
                ASSERT_EQ(ball_blocks_contact(1), expected) << x << "," << y << " vx " << vx;
                seen[expected]++;
            }
        }
    }
    EXPECT_GT(seen[CONTACT_NONE], 0);
    EXPECT_GT(seen[CONTACT_VERTICAL], 0);
    EXPECT_GT(seen[CONTACT_HORIZONTAL], 0);

    sprite_object_move(balls[1].object, 60, 40);
    ASSERT_NE(ball_blocks_contact(1), CONTACT_NONE);
    EXPECT_EQ(ball_blocks_contact(-1), CONTACT_NONE);
    EXPECT_EQ(ball_blocks_contact(BALL_COUNT), CONTACT_NONE);
    sprite_object_free(balls[1].object);
    EXPECT_EQ(ball_blocks_contact(1), CONTACT_NONE);
    blocks_clear();
}

} // namespace
