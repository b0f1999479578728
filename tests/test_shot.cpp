// Shots: firing, rising, the top wall, sticking, blocks stopped and broken, drawing.
#include <gtest/gtest.h>
#include <string.h>

#include "graphics/sprite_object.h"
#include "shell/game.h"
#include "sound/sound.h"
#include "tests/support/world_fixture.h"
#include "world/block.h"
#include "world/bonus.h"
#include "world/player.h"
#include "world/shot.h"

namespace {

// The tests name table entries by number, such as shots slot 0, blocks[0] and bonus_items[0], so
// each must begin from reset tables. Tests that loop over cases repeat the reset themselves,
// because SetUp runs once per test and not once per case.
class ShotTest : public ::testing::Test {
protected:
    void SetUp() override { world_fixture_reset(); }
};

// Fires as the player does: the shot, then the count of shots out.
int fire_from(int player_x, int player_y, int kind)
{
    // The position has to be set first, since shot_fire takes the shot's place from Player. The
    // count is raised here because shot_fire leaves it alone, and it goes up even when no slot was
    // free.
    Player.x = player_x;
    Player.y = player_y;
    int slot = shot_fire(kind);
    Player.shots_out += 1;
    return slot;
}

int active_bonus_items()
{
    int n = 0;
    for (int i = 0; i < BONUS_ITEM_COUNT; i++)
        n += bonus_items[i].active == 1;
    return n;
}

// The shot starts 12 pixels right of Player.x (150 gives 162) at Player.y, with its foot 32 rows
// lower (168 gives 200). Its length stays 0 until the first update.
TEST_F(ShotTest, FireSetsUpTheShotAtThePlayerAndPlaysTheShotSound)
{
    Player.x = 150;
    Player.y = 168;
    Player.shots_out = 0;
    int slot = shot_fire(2);
    ASSERT_EQ(slot, 0);
    const Shot &s = shots[slot];
    EXPECT_EQ(s.x, 162);
    EXPECT_EQ(s.y, 168);
    EXPECT_EQ(s.base_y, 200);
    EXPECT_EQ(s.width, 9);
    EXPECT_EQ(s.length, 0);
    EXPECT_EQ(s.box_x, 0);
    EXPECT_EQ(s.box_y, 0);
    EXPECT_EQ(s.kind, 2);
    EXPECT_EQ(s.active, 1);
    EXPECT_EQ(s.stick_timer, -1);
    EXPECT_EQ(sound_playing[SOUND_SHOT], 1);
    // Counting shots out is the caller's job, so firing alone leaves the count at 0.
    EXPECT_EQ(Player.shots_out, 0);
    // Slot 0 is still active, so the next shot takes the next free slot.
    EXPECT_EQ(shot_fire(1), 1);
}

TEST_F(ShotTest, FireWithAnUnknownKindOrAFullTableWritesNothing)
{
    Shot before[SHOT_COUNT];
    for (int kind : { 0, 4, -1 }) {
        memcpy(before, shots, sizeof shots);
        EXPECT_EQ(shot_fire(kind), SHOT_NONE);
        EXPECT_EQ(memcmp(before, shots, sizeof shots), 0);
    }
    // A refused kind must be turned away before the sound starts, not only before the table is
    // written.
    EXPECT_EQ(sound_playing[SOUND_SHOT], 0);

    for (int i = 0; i < SHOT_COUNT; i++)
        ASSERT_EQ(shot_fire(1), i);
    // Moving the player makes a stray write visible: a shot set up from here would store a
    // different x from those already in the table.
    Player.x = 20;
    memcpy(before, shots, sizeof shots);
    EXPECT_EQ(shot_fire(3), SHOT_NONE);
    EXPECT_EQ(memcmp(before, shots, sizeof shots), 0);
}

// Length is the foot minus the tip: 200 - 166 = 34 after one update, then 200 - 164 = 36 after the
// second.
TEST_F(ShotTest, FirstFrameOnTheFloorRisesTwoPixels)
{
    int slot = fire_from(150, 168, 1);
    shot_update(slot);
    EXPECT_EQ(shots[slot].active, 1);
    EXPECT_EQ(shots[slot].y, 166);
    EXPECT_EQ(shots[slot].length, 34);
    EXPECT_EQ(shots[slot].base_y, 200);
    // The foot stays where it was fired even when the player walks away.
    Player.x = 40;
    Player.y = 100;
    shot_update(slot);
    EXPECT_EQ(shots[slot].x, 162);
    EXPECT_EQ(shots[slot].length, 36);
}

// Row 8 is the highest a tip may stand. Fired from 10, the shot rises to 8 and goes on; from 9 it
// reaches 7, which ends kinds 1 and 2 and makes kind 3 stick at 8.
TEST_F(ShotTest, TopWallForEachKind)
{
    struct Case { int kind, player_y; int active, y, length, stick_timer, shots_out; };
    const Case cases[] = {
        // kind  from   active  y  length  timer  out
        { 1,     10,    1,      8, 34,     -1,    1 },
        { 1,      9,    0,      7, 34,     -1,    0 },
        { 2,      9,    0,      7, 34,     -1,    0 },
        { 3,      9,    1,      8, 34,    119,    1 },   // length measured at y 7
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " from " << c.player_y);
        world_fixture_reset();
        world_sheet_make();
        int slot = fire_from(100, c.player_y, c.kind);
        shot_update(slot);
        const Shot &s = shots[slot];
        EXPECT_EQ(s.active, c.active);
        EXPECT_EQ(s.y, c.y);
        EXPECT_EQ(s.length, c.length);
        EXPECT_EQ(s.stick_timer, c.stick_timer);
        EXPECT_EQ(Player.shots_out, c.shots_out);
        // A shot that vanished is not drawn in that frame.
        world_screen_fill(WORLD_BLANK);
        shot_draw(slot);
        EXPECT_EQ(world_screen_blank(0, 0, 320, 240), c.active == 0);
    }
}

// The update that hits the wall already leaves the timer at 119, one less than under a block, so
// 118 more updates keep the shot and the next one ends it.
TEST_F(ShotTest, StickyShotAtTheTopWallEndsIn119thUpdateAfter)
{
    int slot = fire_from(100, 9, 3);
    shot_update(slot);
    ASSERT_EQ(shots[slot].stick_timer, 119);
    for (int n = 1; n <= 118; n++) {
        shot_update(slot);
        ASSERT_EQ(shots[slot].active, 1) << "update " << n;
        ASSERT_EQ(shots[slot].y, 8);
        // The foot is at 9 + 32 = 41 and the tip is held at 8, so the length settles at 33, one
        // less than the 34 recorded on the frame of the hit.
        ASSERT_EQ(shots[slot].length, 33);
    }
    EXPECT_EQ(Player.shots_out, 1);
    shot_update(slot);
    EXPECT_EQ(shots[slot].active, 0);
    EXPECT_EQ(shots[slot].stick_timer, -1);
    EXPECT_EQ(Player.shots_out, 0);
}

TEST_F(ShotTest, StickyShotUnderASolidBlockEndsIn120thUpdateAfter)
{
    // Block rows 100..108; the shot's tip reaches 108 in its 30th update.
    block_create(150, 100, BLOCK_PLATFORM);
    int slot = fire_from(150, 168, 3);
    for (int n = 1; n < 30; n++)
        shot_update(slot);
    // After 29 updates the tip is at 168 - 58 = 110, still clear of the block, so the timer keeps
    // its not-stuck value of -1.
    ASSERT_EQ(shots[slot].stick_timer, -1);
    shot_update(slot);
    ASSERT_EQ(shots[slot].y, 108);
    ASSERT_EQ(shots[slot].stick_timer, 120);
    for (int n = 1; n <= 119; n++) {
        shot_update(slot);
        ASSERT_EQ(shots[slot].active, 1) << "update " << n;
        // Still a full line from the tip to the foot.
        ASSERT_EQ(shots[slot].y, 108);
        ASSERT_EQ(shots[slot].length, 92);
    }
    shot_update(slot);
    EXPECT_EQ(shots[slot].active, 0);
    EXPECT_EQ(Player.shots_out, 0);
    EXPECT_EQ(blocks[0].active, 1);
}

// The same block and the same 30 updates as for the sticky shot, but kind 1 ends on the touching
// frame instead of staying.
TEST_F(ShotTest, PlainShotEndsAtTheFirstSolidBlockAndLeavesIt)
{
    block_create(150, 100, BLOCK_PLATFORM);
    int slot = fire_from(150, 168, 1);
    for (int n = 1; n < 30; n++)
        shot_update(slot);
    ASSERT_EQ(shots[slot].active, 1);
    shot_update(slot);
    EXPECT_EQ(shots[slot].active, 0);
    EXPECT_EQ(Player.shots_out, 0);
    EXPECT_EQ(blocks[0].active, 1);
}

TEST_F(ShotTest, TheLowestFivePixelsNeverTouchABlock)
{
    // After the first update the box spans rows 166..195 of a 34-long shot.
    struct Case { int block_y; int active; };
    // The foot is at row 200 and the box stops five rows short of it, so a block whose top is at
    // 195 is touched and one at 196 is not.
    const Case cases[] = { { 195, 0 }, { 196, 1 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.block_y);
        world_fixture_reset();
        block_create(160, c.block_y, BLOCK_SQUARE);
        int slot = fire_from(150, 168, 2);
        shot_update(slot);
        EXPECT_EQ(shots[slot].active, c.active);
    }
}

// A breakable block touched in the same frame wins over sticking: kind 3 ends at once here,
// although the solid block alone would have held it.
TEST_F(ShotTest, SolidAndBreakableTouchedInOneFrame)
{
    // The shot spans x 162..171; the solid block's right edge and the breakable
    // block's left edge both touch it as the tip reaches row 108.
    for (int kind : { 1, 3 }) {
        SCOPED_TRACE(kind);
        world_fixture_reset();
        int solid = block_create(130, 100, BLOCK_PLATFORM);
        int breakable = block_create(170, 100, BLOCK_SQUARE_BREAKABLE);
        // Noted before the block breaks, so that the sprite object can still be checked afterwards
        // without relying on what a broken block keeps.
        int breakable_object = blocks[breakable].object;
        int slot = fire_from(150, 168, kind);
        // Starting from 2 exposes a double decrease: it would give 0, whereas from 1 the floor at
        // zero would hide it.
        Player.shots_out = 2;
        for (int n = 0; n < 30; n++)
            shot_update(slot);
        EXPECT_EQ(shots[slot].active, 0);
        EXPECT_EQ(Player.shots_out, 1);
        EXPECT_EQ(blocks[solid].active, 1);
        EXPECT_EQ(blocks[breakable].active, 0);
        EXPECT_EQ(sprite_objects[breakable_object].active, 0);
    }
}

// Breaking the first block must not stop the search, so both blocks go and both drop their bonus,
// while the shot is taken off the count once. Each item appears 4 pixels right of its block's x,
// at the block's y.
TEST_F(ShotTest, OneShotBreaksSeveralBlocksInOneFrame)
{
    int a = block_create(130, 100, BLOCK_PLATFORM_BREAKABLE);
    int b = block_create(170, 100, BLOCK_SHORT_BREAKABLE);
    blocks[a].bonus = BONUS_SPLIT_ALL;
    blocks[b].bonus = BONUS_DOUBLE_SHOT;
    int slot = fire_from(150, 168, 2);
    Player.shots_out = 2;
    for (int n = 0; n < 30; n++)
        shot_update(slot);
    EXPECT_EQ(shots[slot].active, 0);
    EXPECT_EQ(Player.shots_out, 1);
    EXPECT_EQ(blocks[a].active, 0);
    EXPECT_EQ(blocks[b].active, 0);
    ASSERT_EQ(active_bonus_items(), 2);
    EXPECT_EQ(bonus_items[0].kind, BONUS_SPLIT_ALL);
    EXPECT_EQ(bonus_items[0].x, 134);
    EXPECT_EQ(bonus_items[0].y, 100);
    EXPECT_EQ(bonus_items[1].kind, BONUS_DOUBLE_SHOT);
    EXPECT_EQ(bonus_items[1].x, 174);
    EXPECT_EQ(bonus_items[1].y, 100);
}

// The wall ends the shot at row 7, yet the block test still runs in that update. Both endings
// apply to one shot, so the count goes from 2 to 1 and not to 0.
TEST_F(ShotTest, ShotEndingAtTheTopWallStillBreaksABlockWithoutCountingTwice)
{
    int block = block_create(110, 0, BLOCK_SQUARE_BREAKABLE);
    int slot = fire_from(100, 9, 1);
    Player.shots_out = 2;
    shot_update(slot);
    EXPECT_EQ(shots[slot].active, 0);
    EXPECT_EQ(blocks[block].active, 0);
    EXPECT_EQ(Player.shots_out, 1);
}

// An extra life drops only if none is marked taken and extra_life_level differs from the current
// level; level 3 after 3 gives nothing, level 4 after 3 does. Other bonuses ignore both fields,
// and the block breaks in every case.
TEST_F(ShotTest, ExtraLifeInABrokenBlockOnlyWhileNoneWasTaken)
{
    struct Case { int bonus, taken, last_level, level; int dropped; };
    const Case cases[] = {
        // bonus              taken  last  level  dropped
        { BONUS_EXTRA_LIFE,   0,     -1,   1,     1 },
        { BONUS_EXTRA_LIFE,   1,     -1,   1,     0 },
        { BONUS_EXTRA_LIFE,   0,      3,   3,     0 },
        { BONUS_EXTRA_LIFE,   0,      3,   4,     1 },
        { BONUS_DOUBLE_SHOT,  1,      3,   3,     1 },
        { BONUS_NONE,         0,     -1,   1,     0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "bonus " << c.bonus << " taken " << c.taken
                                        << " last " << c.last_level << " level " << c.level);
        world_fixture_reset();
        Player.extra_life_taken = c.taken;
        Player.extra_life_level = c.last_level;
        level = c.level;
        // Placed so that the first update already touches it: the box then covers rows 166 to 195
        // and begins at x 162.
        int block = block_create(162, 170, BLOCK_SQUARE_BREAKABLE);
        blocks[block].bonus = c.bonus;
        int slot = fire_from(150, 168, 1);
        shot_update(slot);
        EXPECT_EQ(blocks[block].active, 0);
        EXPECT_EQ(active_bonus_items(), c.dropped);
        if (c.dropped) {
            EXPECT_EQ(bonus_items[0].kind, c.bonus);
        }
    }
}

TEST_F(ShotTest, ShotsOutNeverStaysBelowZero)
{
    // A count the caller never raised: the top wall, a block and a free slot.
    int slot = fire_from(100, 9, 1);
    Player.shots_out = 0;
    shot_update(slot);
    EXPECT_EQ(Player.shots_out, 0);

    block_create(162, 170, BLOCK_SQUARE);
    slot = fire_from(150, 168, 2);
    Player.shots_out = 0;
    shot_update(slot);
    EXPECT_EQ(shots[slot].active, 0);
    EXPECT_EQ(Player.shots_out, 0);

    // Updating a slot that holds no shot still brings a negative count back to 0.
    Player.shots_out = -3;
    shot_update(SHOT_COUNT - 1);
    EXPECT_EQ(Player.shots_out, 0);
}

// A shot 40 long at row 60 fills rows 60 to 99 and columns 100 to 108, so row 100 and column 109
// must stay blank. Kinds 1 and 2 share one strip of the sheet; kind 3 has its own.
TEST_F(ShotTest, DrawCopiesAsMuchOfTheStripAsTheShotIsLong)
{
    world_sheet_make();
    struct Case { int kind, strip_x; };
    const Case cases[] = { { 1, 305 }, { 2, 305 }, { 3, 293 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        shots_clear();
        // The values are positional and follow the field order of Shot: 40 is the length, 9 the
        // width, -1 the timer and the final 100 the foot, which equals 60 + 40.
        shots[0] = Shot{ 100, 60, 0, 0, 40, 9, c.kind, 1, -1, 100 };
        world_screen_fill(WORLD_BLANK);
        shot_draw(0);
        EXPECT_TRUE(world_screen_shows(c.strip_x, 11, 9, 40, 100, 60));
        EXPECT_TRUE(world_screen_blank(100, 100, 9, 1));
        EXPECT_TRUE(world_screen_blank(109, 60, 1, 40));
    }
    shots[0].active = 0;
    world_screen_fill(WORLD_BLANK);
    shot_draw(0);
    EXPECT_TRUE(world_screen_blank(0, 0, 320, 240));
}

// Below 30 the timer hides the shot on even frames and shows it on odd ones. At 30 it is still
// steady, and -1, though smaller than 30, means not stuck and must not blink.
TEST_F(ShotTest, StuckShotBlinksInItsLast29Frames)
{
    world_sheet_make();
    struct Case { int stick_timer, frame, drawn; };
    const Case cases[] = {
        // timer  frame  drawn
        { 30,     2,     1 },
        { 29,     2,     0 },
        { 29,     3,     1 },
        {  1,     4,     0 },
        {  1,     5,     1 },
        { -1,     2,     1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "timer " << c.stick_timer << " frame " << c.frame);
        shots[0] = Shot{ 100, 8, 0, 0, 30, 9, 3, 1, c.stick_timer, 38 };
        frame_counter = c.frame;
        world_screen_fill(WORLD_BLANK);
        shot_draw(0);
        // Both checks are needed: the picture is either the full strip or wholly blank, so a
        // partly drawn shot fails in either case.
        EXPECT_EQ(world_screen_shows(293, 11, 9, 30, 100, 8), c.drawn == 1);
        EXPECT_EQ(world_screen_blank(0, 0, 320, 240), c.drawn == 0);
    }
}

}  // namespace
