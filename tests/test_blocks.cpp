// Blocks and ladders: the kind table, slots, full tables, zones and drawing.
#include <gtest/gtest.h>
#include <string.h>

#include "graphics/sprite_image.h"
#include "graphics/sprite_object.h"
#include "tests/support/world_fixture.h"
#include "world/block.h"
#include "world/ladder.h"

namespace {

// Exercises the block and ladder tables by creating entries and then reading the global arrays
// blocks, ladders and sprite_objects directly. SetUp resets the world before each test, so the
// slot numbers the tests expect start from a known state. Tests free a slot by clearing its active
// field. The drawing tests make the sheet first, fill the screen with WORLD_BLANK, draw, and then
// compare regions of the screen with the sheet or with blank.
class BlockTest : public ::testing::Test {
protected:
    void SetUp() override { world_fixture_reset(); }
};

TEST_F(BlockTest, EachKindGetsItsSizeAndShotBehaviour)
{
    struct Case { int kind, w, h, breakable; };
    const Case cases[] = {
        // kind  w   h  breakable
        { 20,   32,  8, 0 },
        { 21,   32,  8, 1 },
        { 22,    8, 32, 1 },
        { 23,    8, 32, 0 },
        { 24,   16,  8, 0 },
        { 25,   16,  8, 1 },
        { 26,    8,  8, 0 },
        { 27,    8,  8, 1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        // The x depends on the kind, 60 for kind 20 up to 67 for kind 27, so values left from
        // another case cannot pass. Blocks are not cleared between cases, so all eight are held at
        // once.
        int slot = block_create(40 + c.kind, 60, c.kind);
        ASSERT_NE(slot, BLOCK_NONE);
        const Block &b = blocks[slot];
        EXPECT_EQ(b.active, 1);
        EXPECT_EQ(b.x, 40 + c.kind);
        EXPECT_EQ(b.y, 60);
        EXPECT_EQ(b.w, c.w);
        EXPECT_EQ(b.h, c.h);
        EXPECT_EQ(b.kind, c.kind);
        EXPECT_EQ(b.bonus, 0);
        EXPECT_EQ(block_is_breakable(c.kind), c.breakable);
        ASSERT_GE(b.object, 1);
        EXPECT_EQ(sprite_objects[b.object].active, 1);
        EXPECT_EQ(sprite_objects[b.object].x, 40 + c.kind);
        EXPECT_EQ(sprite_objects[b.object].y, 60);
        EXPECT_EQ(sprite_objects[b.object].image, c.kind);
    }
    // Kinds on either side of the table, 28 being one past its last row, must answer 0.
    EXPECT_EQ(block_is_breakable(0), 0);
    EXPECT_EQ(block_is_breakable(28), 0);
}

TEST_F(BlockTest, CreationTakesTheLowestFreeSlot)
{
    EXPECT_EQ(block_create(10, 10, 20), 0);
    EXPECT_EQ(block_create(50, 10, 20), 1);
    EXPECT_EQ(block_create(90, 10, 20), 2);
    // Slot 1 is freed between two taken ones, so the next creation must go back to it instead of
    // taking slot 3. The leftover bonus of 5 shows that reuse resets the field.
    blocks[1].active = 0;
    blocks[1].bonus = 5;
    EXPECT_EQ(block_create(130, 10, 21), 1);
    EXPECT_EQ(blocks[1].bonus, 0);
    blocks_clear();
    EXPECT_EQ(block_create(10, 10, 26), 0);
}

TEST_F(BlockTest, CreationOnAFullTableWritesNothing)
{
    for (int i = 0; i < BLOCK_COUNT; i++)
        ASSERT_EQ(block_create(i, 20, 27), i);
    Block before[BLOCK_COUNT];
    SpriteObject objects_before[SPRITE_OBJECT_COUNT];
    // Both tables are copied because a block also takes a sprite object: a refused creation must
    // not leave one behind.
    memcpy(before, blocks, sizeof blocks);
    memcpy(objects_before, sprite_objects, sizeof sprite_objects);

    EXPECT_EQ(block_create(100, 100, 20), BLOCK_NONE);
    EXPECT_EQ(memcmp(before, blocks, sizeof blocks), 0);
    EXPECT_EQ(memcmp(objects_before, sprite_objects, sizeof sprite_objects), 0);
}

TEST_F(BlockTest, OnlyActiveBlocksAreDrawn)
{
    // The start-up catalogue, cut from a sheet whose pixels name their place.
    world_sheet_make();
    sprite_catalogue_cut();
    int slot = block_create(100, 80, 24);
    world_screen_fill(WORLD_BLANK);
    block_draw(slot);
    // Kind 24 is the sheet's 16x8 picture at (38, 102).
    EXPECT_TRUE(world_screen_shows(38, 102, 16, 8, 100, 80));
    // The picture's opposite corners: 100 + 16 - 1 = 115 and 80 + 8 - 1 = 87. Column 116 is the
    // first one past it.
    EXPECT_NE(world_screen_at(100, 80), WORLD_BLANK);
    EXPECT_NE(world_screen_at(115, 87), WORLD_BLANK);
    EXPECT_TRUE(world_screen_blank(116, 80, 1, 8));

    // A broken block keeps its slot free and is not drawn.
    blocks[slot].active = 0;
    world_screen_fill(WORLD_BLANK);
    block_draw(slot);
    EXPECT_TRUE(world_screen_blank(0, 0, 320, 240));
}

TEST_F(BlockTest, LadderZonesAreStoredXYWidthHeight)
{
    struct Case { int x, y, rungs; Zone top, body, bottom; };
    // Twelve rungs are 48 pixels high: the top zone starts at 153 - 4 = 149, the body is 48 - 4 =
    // 44 high, and the bottom zone starts at 153 + 44 = 197. With one rung the body shrinks to
    // height 0 and the bottom zone starts at the ladder's own y.
    const Case cases[] = {
        // x    y  rungs  top                  body                 bottom
        { 130, 153, 12, { 130, 149, 22, 4 }, { 130, 153, 22, 44 }, { 130, 197, 22, 4 } },
        {  40, 100,  1, {  40,  96, 22, 4 }, {  40, 100, 22,  0 }, {  40, 100, 22, 4 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rungs);
        ladders_clear();
        int slot = ladder_create(c.x, c.y, c.rungs);
        ASSERT_EQ(slot, 0);
        const Ladder &l = ladders[slot];
        EXPECT_EQ(l.active, 1);
        EXPECT_EQ(l.x, c.x);
        EXPECT_EQ(l.y, c.y);
        EXPECT_EQ(l.h, 4 * c.rungs);
        EXPECT_EQ(l.w, 22);
        EXPECT_EQ(l.rungs, c.rungs);
        EXPECT_EQ(memcmp(&l.top_rect, &c.top, sizeof(Zone)), 0);
        EXPECT_EQ(memcmp(&l.body_rect, &c.body, sizeof(Zone)), 0);
        EXPECT_EQ(memcmp(&l.bottom_rect, &c.bottom, sizeof(Zone)), 0);
    }
}

TEST_F(BlockTest, LadderCreationOnAFullTableWritesNothing)
{
    for (int i = 0; i < LADDER_COUNT; i++)
        ASSERT_EQ(ladder_create(10 * i, 100, 3), i);
    // Refilling the one freed slot makes the table full again, so the creation after it must be
    // refused.
    ladders[4].active = 0;
    EXPECT_EQ(ladder_create(200, 50, 5), 4);
    Ladder before[LADDER_COUNT];
    memcpy(before, ladders, sizeof ladders);
    EXPECT_EQ(ladder_create(250, 50, 5), LADDER_NONE);
    EXPECT_EQ(memcmp(before, ladders, sizeof ladders), 0);
}

TEST_F(BlockTest, LadderIsDrawnRungByRungFromTheTop)
{
    world_sheet_make();
    int slot = ladder_create(60, 120, 3);
    world_screen_fill(WORLD_BLANK);
    ladder_draw(slot);
    for (int k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(world_screen_shows(71, 53, 22, 4, 60, 120 + 4 * k));
    }
    // Three rungs cover rows 120 to 131 and columns 60 to 81, so these strips lie just above,
    // below and to the right.
    EXPECT_TRUE(world_screen_blank(60, 116, 22, 4));
    EXPECT_TRUE(world_screen_blank(60, 132, 22, 4));
    EXPECT_TRUE(world_screen_blank(82, 120, 1, 12));

    // No rungs, or a free slot: nothing at all.
    ladders_clear();
    int empty = ladder_create(60, 120, 0);
    world_screen_fill(WORLD_BLANK);
    ladder_draw(empty);
    ladders[empty].active = 0;
    // With rungs back at 3, only the cleared active field can stop the drawing. The screen is not
    // refilled in between, so the last check covers both draws.
    ladders[empty].rungs = 3;
    ladder_draw(empty);
    EXPECT_TRUE(world_screen_blank(0, 0, 320, 240));
}

}  // namespace
