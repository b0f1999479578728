// Ball steps: the floor bounce, walls and ceiling, block bounces, shot hits with combos, splits during a freeze.
#include <gtest/gtest.h>

#include "graphics/sprite_object.h"
#include "shell/game.h"
#include "sound/sound.h"
#include "tests/support/motion_fixture.h"
#include "world/ball.h"
#include "world/ball_motion.h"
#include "world/block.h"
#include "world/bonus.h"
#include "world/player.h"
#include "world/popup.h"
#include "world/shot.h"

namespace {

class BallMotion : public ::testing::Test {
protected:
    void SetUp() override { motion_reset_world(); }

    // One update as the frame loop makes it: the step, then the drawing that
    // puts the sprite object where the next step's contact tests look.
    void step(int slot)
    {
        ball_update(slot);
        ball_draw(slot);
    }

    // A shot of kind 1 standing on the floor over column x, its tip at top.
    int shot_at(int slot, int x, int top)
    {
        Shot &s = shots[slot];
        s.x = x;
        s.y = top;
        s.box_x = s.box_y = 0;
        s.width = SHOT_WIDTH;
        s.base_y = 200;
        s.length = s.base_y - top;
        s.kind = 1;
        s.stick_timer = -1;
        s.active = 1;
        Player.shots_out += 1;
        return slot;
    }

    int active_balls()
    {
        int n = 0;
        for (const Ball &b : balls)
            n += b.active == 1;
        return n;
    }
};

TEST_F(BallMotion, Size1BallBouncesFromItsFloorTo10AndBack48UpdatesLater)
{
    int b = ball_spawn(20, 160, 1, 1, 1);
    balls[b].prev_x = 11;
    balls[b].prev_y = 120;

    step(b);
    EXPECT_DOUBLE_EQ(balls[b].y, 148.0);
    EXPECT_DOUBLE_EQ(balls[b].vy, 12.0);
    EXPECT_DOUBLE_EQ(balls[b].x, 22.0);
    EXPECT_EQ(balls[b].in_contact, 1);
    // The floor touch counts as a contact: the saved position stays.
    EXPECT_DOUBLE_EQ(balls[b].prev_x, 11.0);
    EXPECT_DOUBLE_EQ(balls[b].prev_y, 120.0);

    step(b);
    EXPECT_EQ(balls[b].in_contact, 0);
    EXPECT_DOUBLE_EQ(balls[b].prev_y, 148.0);

    double highest = balls[b].y;
    for (int n = 3; n <= 48; n++) {
        step(b);
        if (balls[b].y < highest)
            highest = balls[b].y;
        ASSERT_LT(balls[b].y, 160.0) << "update " << n;
    }
    EXPECT_DOUBLE_EQ(highest, 10.0);
    step(b);
    EXPECT_DOUBLE_EQ(balls[b].y, 160.0);  // 48 updates after leaving the floor
    EXPECT_DOUBLE_EQ(balls[b].vy, -12.0);

    step(b);  // and bounces again
    EXPECT_DOUBLE_EQ(balls[b].y, 148.0);
    EXPECT_DOUBLE_EQ(balls[b].vy, 12.0);
}

TEST_F(BallMotion, BallPastTheLeftWallIsClampedAndTurned)
{
    int b = ball_spawn(7, 19, 1, -1, 1);
    ASSERT_DOUBLE_EQ(balls[b].vy, -10.0);

    step(b);
    EXPECT_DOUBLE_EQ(balls[b].x, 10.0);
    EXPECT_DOUBLE_EQ(balls[b].y, 29.5);
    EXPECT_DOUBLE_EQ(balls[b].vy, -10.5);
    EXPECT_EQ(balls[b].vx, 2);
    EXPECT_EQ(balls[b].in_contact, 1);
    EXPECT_EQ(balls[b].stuck_count, 0);
}

TEST_F(BallMotion, BallAtTheRightWallIsClampedAndTurned)
{
    int b = ball_spawn(264, 100, 1, 1, 1);
    step(b);
    EXPECT_DOUBLE_EQ(balls[b].x, 262.0);
    EXPECT_EQ(balls[b].vx, -2);
}

TEST_F(BallMotion, KeepInFieldClampsToEachSizesLimits)
{
    // Every ball starts moving right; a wall turns it.
    struct Case {
        int size;
        double x, y;
        double want_x, want_y;
        int want_vx, touched;
    };
    const Case cases[] = {
        // size    x      y    want_x want_y  vx  touched
        { 1,     100,   170,   100,   160,    2,   1 },
        { 2,     100,   180,   100,   174,    2,   1 },
        { 3,     100,   190,   100,   186,    2,   1 },
        { 4,     100,   199,   100,   193,    2,   1 },
        { 1,     100,   160,   100,   160,    2,   1 },     // on the floor counts
        { 1,     300,   100,   264,   100,   -2,   1 },
        { 2,     300,   100,   280,   100,   -2,   1 },
        { 3,     300,   100,   296,   100,   -2,   1 },
        { 4,     305,   100,   304,   100,   -2,   1 },
        { 2,     280,   100,   280,   100,   -2,   1 },     // on the right wall counts
        { 2,       3,     2,     8,     8,   -2,   1 },
        { 2,       8,   100,     8,   100,   -2,   1 },     // on the left wall counts
        { 2,     100,     7.9, 100,     8,    2,   1 },
        { 2,     100,     8,   100,     8,    2,   0 },     // on the ceiling does not
        { 2,     100,   100,   100,   100,    2,   0 },
        { 4,     303.9, 192.9, 303.9, 192.9,  2,   0 },
        { 4,       8.1,  50,     8.1,  50,    2,   0 },
    };
    for (const Case &c : cases) {
        balls_clear();
        int b = ball_spawn(c.x, c.y, c.size, 1, 1);
        balls[b].vy = 3.0;
        EXPECT_EQ(ball_keep_in_field(b), c.touched) << "size " << c.size << " at " << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(balls[b].x, c.want_x) << "size " << c.size << " at " << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(balls[b].y, c.want_y) << "size " << c.size << " at " << c.x << "," << c.y;
        EXPECT_EQ(balls[b].vx, c.want_vx) << "size " << c.size << " at " << c.x << "," << c.y;
    }
}

TEST_F(BallMotion, FloorContactGivesTheBounceSpeedAndTheCeilingKeepsVy)
{
    int b = ball_spawn(100, 200, 2, 1, 1);
    balls[b].vy = -7.0;
    ball_keep_in_field(b);
    EXPECT_DOUBLE_EQ(balls[b].vy, 10.0);

    b = ball_spawn(100, 2, 2, 1, 1);
    balls[b].vy = 4.0;
    ball_keep_in_field(b);
    EXPECT_DOUBLE_EQ(balls[b].y, 8.0);
    EXPECT_DOUBLE_EQ(balls[b].vy, 4.0);
}

TEST_F(BallMotion, Size4BallHeldAtTheCeilingStepsDoubleFromItsNinthUpdate)
{
    int b = ball_spawn(205, 15, 4, 1, -1);
    ASSERT_DOUBLE_EQ(balls[b].vy, 6.5);

    for (int n = 1; n <= 14; n++) {
        double x = balls[b].x;
        step(b);
        double vy = 6.5 - 0.5 * n;
        int expected_dx = (n >= 9 && n <= 13) ? 4 : 2;
        EXPECT_DOUBLE_EQ(balls[b].vy, vy) << "update " << n;
        EXPECT_DOUBLE_EQ(balls[b].x - x, expected_dx) << "update " << n;
        if (n >= 3 && n <= 13) {
            // Clamped to 8, then drawn above it by the move while vy stays positive.
            EXPECT_DOUBLE_EQ(balls[b].y, 8.0 - vy) << "update " << n;
            EXPECT_EQ(balls[b].in_contact, 1);
            EXPECT_EQ(balls[b].stuck_count, n - 3);
        }
    }
    // With vy fallen to 0 the ball leaves the ceiling and the contact ends.
    EXPECT_EQ(balls[b].in_contact, 0);
    EXPECT_EQ(balls[b].stuck_count, 0);
    EXPECT_DOUBLE_EQ(balls[b].y, 8.5);
}

// A size-3 ball (16 x 14) leaving its saved position at (100, 60) is found at
// ball_at touching a block; it goes back there and bounces by the contact's side.
struct BlockBounceCase {
    const char *name;
    int ball_x, ball_y, vx;
    double vy;
    int block_kind, block_x, block_y;
    int want_vx;
    double want_vy;     // after the bounce and gravity
};

const BlockBounceCase block_bounce_cases[] = {
    // name                     ball x   y   vx   vy   block x    y   vx     vy
    { "top, vy 3 turns vy",       100,  90,  2,  3.0,  20,  96, 100,  2, -3.5 },
    { "top, vy 0 turns vx too",   100,  90,  2,  0.0,  20,  96, 100, -2, -0.5 },
    { "side moving towards it",   100, 100,  2,  1.0,  23, 114,  95, -2,  0.5 },
    { "side moving away from it", 100, 100, -2,  1.0,  23, 114,  95, -2, -1.5 },
};

TEST_F(BallMotion, BlockContactReturnsToTheSavedPositionAndBouncesByItsSide)
{
    for (const BlockBounceCase &c : block_bounce_cases) {
        motion_reset_world();
        block_create(c.block_x, c.block_y, c.block_kind);
        int b = ball_spawn(c.ball_x, c.ball_y, 3, c.vx < 0 ? -1 : 1, 1);
        balls[b].vy = c.vy;
        balls[b].prev_x = 100;
        balls[b].prev_y = 60;

        ball_update(b);
        EXPECT_EQ(sprite_objects[balls[b].object].x, 100) << c.name;
        EXPECT_EQ(sprite_objects[balls[b].object].y, 60) << c.name;
        EXPECT_EQ(balls[b].vx, c.want_vx) << c.name;
        EXPECT_DOUBLE_EQ(balls[b].vy, c.want_vy) << c.name;
        EXPECT_DOUBLE_EQ(balls[b].x, 100 + c.want_vx) << c.name;
        EXPECT_DOUBLE_EQ(balls[b].y, 60 - c.want_vy) << c.name;
        EXPECT_EQ(balls[b].in_contact, 1) << c.name;
        // The saved position is not refreshed by an update with contact.
        EXPECT_DOUBLE_EQ(balls[b].prev_y, 60.0) << c.name;
    }
}

TEST_F(BallMotion, ContinuedBlockContactBecomesStuckAndStepsDouble)
{
    // A ball that keeps meeting the block's top from its saved position.
    block_create(96, 100, 20);
    int b = ball_spawn(100, 90, 3, 1, 1);
    balls[b].prev_x = 100;
    balls[b].prev_y = 90;
    for (int n = 1; n <= 8; n++) {
        sprite_object_move(balls[b].object, 100, 90);
        balls[b].vy = 1.0;
        ball_update(b);
        EXPECT_EQ(balls[b].stuck_count, n - 1) << "update " << n;
        EXPECT_DOUBLE_EQ(balls[b].x - 100, n >= 7 ? 4 : 2) << "update " << n;
    }
}

TEST_F(BallMotion, FrozenBallsStandStill)
{
    int b = ball_spawn(7, 160, 1, -1, 1);
    Player.freeze_timer = 100;
    step(b);
    EXPECT_DOUBLE_EQ(balls[b].x, 7.0);
    EXPECT_DOUBLE_EQ(balls[b].y, 160.0);
    EXPECT_DOUBLE_EQ(balls[b].vy, -10.0);
    EXPECT_EQ(balls[b].vx, -2);
    EXPECT_EQ(balls[b].in_contact, 0);
}

TEST_F(BallMotion, AFreeSlotIsLeftAlone)
{
    int b = ball_spawn(100, 100, 2, 1, 1);
    balls[b].active = 0;
    ball_update(b);
    EXPECT_DOUBLE_EQ(balls[b].x, 100.0);
    EXPECT_DOUBLE_EQ(balls[b].y, 100.0);
}

TEST_F(BallMotion, AShotHitsOnlyWhereItOverlapsTheHitBox)
{
    // Size 2 at (100.9, 50.9): the hit box spans x 103..129 and y 53..73.
    struct Case {
        int shot_x, shot_top;
        int hit;
    };
    const Case cases[] = {
        // shot x  tip  hit
        {  94,    60,  1 },     // the shot's right edge 103 touches the box's left edge
        {  93,    60,  0 },
        { 129,    60,  1 },     // the shot's left edge on the box's right edge
        { 130,    60,  0 },
        { 110,    73,  1 },     // the tip on the box's lower edge
        { 110,    74,  0 },
    };
    for (const Case &c : cases) {
        motion_reset_world();
        int b = ball_spawn(100.9, 50.9, 2, 1, 1);
        shot_at(0, c.shot_x, c.shot_top);
        ball_update(b);
        int hit = balls[b].active == 0;
        EXPECT_EQ(hit, c.hit) << "shot at x " << c.shot_x << " tip " << c.shot_top;
        EXPECT_EQ(shots[0].active, 1 - c.hit);
    }
}

TEST_F(BallMotion, AHitEndsTheShotAndSplitsTheBallIntoTwoRisingChildren)
{
    int b = ball_spawn(100.7, 50.2, 1, 1, 1);
    balls[b].carried_bonus = BONUS_FREEZE;
    int object = balls[b].object;
    shot_at(3, 120, 60);

    ball_update(b);
    EXPECT_EQ(balls[b].active, 0);
    EXPECT_EQ(sprite_objects[object].active, 0);
    EXPECT_EQ(shots[3].active, 0);
    EXPECT_EQ(Player.shots_out, 0);
    EXPECT_EQ(sound_playing[SOUND_BURST], 1);
    EXPECT_EQ(Player.score, 1);

    // The children take the lowest free slots, the hit ball being still in use then.
    const Ball &first = balls[1];
    const Ball &second = balls[2];
    ASSERT_EQ(first.active, 1);
    ASSERT_EQ(second.active, 1);
    EXPECT_EQ(active_balls(), 2);
    EXPECT_EQ(first.size, 2);
    EXPECT_EQ(second.size, 2);
    EXPECT_DOUBLE_EQ(first.x, 100.7);
    EXPECT_DOUBLE_EQ(second.y, 50.2);
    EXPECT_EQ(first.vx, -2);
    EXPECT_EQ(second.vx, 2);
    EXPECT_DOUBLE_EQ(first.vy, 2.0);
    EXPECT_DOUBLE_EQ(second.vy, 2.0);
    EXPECT_EQ(first.bonus, BONUS_FREEZE);
    EXPECT_EQ(second.bonus, BONUS_NONE);
}

TEST_F(BallMotion, CombosOnSizes22333Score24WithPopups223)
{
    struct Hit {
        int size, combo, gain;
    };
    const Hit hits[] = {
        // size combo gain
        { 2,    1,    2 },
        { 2,    2,    4 },
        { 3,    1,    3 },
        { 3,    2,    6 },
        { 3,    3,    9 },
    };
    int x = 20;
    for (const Hit &h : hits) {
        balls_clear();
        int score = Player.score;
        int b = ball_spawn(x, 40, h.size, 1, 1);
        shot_at(0, x + 4, 45);
        ball_update(b);
        ASSERT_EQ(balls[b].active, 0);
        EXPECT_EQ(Player.combo, h.combo) << "size " << h.size;
        EXPECT_EQ(Player.score - score, h.gain) << "size " << h.size;
        EXPECT_EQ(Player.last_hit_size, h.size);
        x += 50;
    }
    EXPECT_EQ(Player.score, 24);

    const int popup_value[] = {2, 2, 3};
    const int popup_x[] = {70, 170, 220};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(popups[i].active, 1);
        EXPECT_EQ(popups[i].kind, POPUP_COMBO);
        EXPECT_EQ(popups[i].value, popup_value[i]);
        EXPECT_EQ(popups[i].x, popup_x[i]);
        EXPECT_EQ(popups[i].y, 40);
    }
    EXPECT_EQ(popups[3].active, 0);
}

TEST_F(BallMotion, SmallestBallBurstsWithoutChildrenButScoresAndDropsItsBonus)
{
    Player.last_hit_size = 4;
    Player.combo = 1;
    int b = ball_spawn(100.7, 50.2, 4, 1, 1);
    balls[b].bonus = BONUS_DOUBLE_SHOT;
    shot_at(0, 100, 52);

    ball_update(b);
    EXPECT_EQ(active_balls(), 0);
    EXPECT_EQ(Player.combo, 2);
    EXPECT_EQ(Player.score, 8);
    EXPECT_EQ(popups[0].active, 1);
    EXPECT_EQ(popups[0].value, 2);
    EXPECT_EQ(sound_playing[SOUND_BURST], 1);
    ASSERT_EQ(bonus_items[0].active, 1);
    EXPECT_EQ(bonus_items[0].kind, BONUS_DOUBLE_SHOT);
    EXPECT_EQ(bonus_items[0].x, 105);
    EXPECT_EQ(bonus_items[0].y, 55);
}

TEST_F(BallMotion, ExtraLifeDropsOnlyWhenNoneWasTakenAndNotOnThisLevel)
{
    struct Case {
        int kind, taken, life_level, dropped;
    };
    const Case cases[] = {
        // kind              taken  life level  dropped
        { BONUS_EXTRA_LIFE,   0,    -1,         1 },
        { BONUS_EXTRA_LIFE,   1,    -1,         0 },
        { BONUS_EXTRA_LIFE,   0,     3,         0 },
        { BONUS_EXTRA_LIFE,   0,     2,         1 },
        { BONUS_SHIELD,       1,     3,         1 },
    };
    for (const Case &c : cases) {
        motion_reset_world();
        level = 3;
        Player.extra_life_taken = c.taken;
        Player.extra_life_level = c.life_level;
        int b = ball_spawn(100, 50, 4, 1, 1);
        balls[b].bonus = c.kind;
        shot_at(0, 100, 52);
        ball_update(b);
        ASSERT_EQ(balls[b].active, 0);
        EXPECT_EQ(bonus_items[0].active, c.dropped)
            << "kind " << c.kind << " taken " << c.taken << " life level " << c.life_level;
    }
}

TEST_F(BallMotion, OfTwoOverlappingShotsOnlyTheLowerNumberedHits)
{
    int b = ball_spawn(100, 50, 2, 1, 1);
    shot_at(5, 110, 60);
    shot_at(2, 112, 60);
    ASSERT_EQ(Player.shots_out, 2);

    ball_update(b);
    EXPECT_EQ(shots[2].active, 0);
    EXPECT_EQ(shots[5].active, 1);
    EXPECT_EQ(Player.shots_out, 1);
    EXPECT_EQ(Player.score, 2);
}

TEST_F(BallMotion, ShotsStillHitFrozenBalls)
{
    Player.freeze_timer = 50;
    int b = ball_spawn(100, 50, 4, 1, 1);
    shot_at(0, 100, 52);
    ball_update(b);
    EXPECT_EQ(balls[b].active, 0);
    EXPECT_EQ(Player.score, 4);
}

TEST_F(BallMotion, DuringAFreezeTheFirstChildIsShiftedUnlessThatTouchesABlock)
{
    struct Case {
        const char *name;
        int with_block;
        double first_x;
    };
    const Case cases[] = {
        { "clear field", 0, 132.0 },
        { "block beside", 1, 100.0 },
    };
    for (const Case &c : cases) {
        motion_reset_world();
        Player.freeze_timer = 100;
        if (c.with_block)
            block_create(150, 55, 23);  // 8 x 32: reached by the shifted child only
        int b = ball_spawn(100, 50, 1, 1, 1);
        shot_at(0, 120, 60);
        ball_update(b);
        ASSERT_EQ(balls[b].active, 0) << c.name;

        const Ball &first = balls[1];
        const Ball &second = balls[2];
        ASSERT_EQ(first.active, 1) << c.name;
        EXPECT_EQ(first.vx, -2) << c.name;
        EXPECT_DOUBLE_EQ(first.x, c.first_x) << c.name;
        EXPECT_EQ(sprite_objects[first.object].x, (int)c.first_x) << c.name;
        EXPECT_EQ(sprite_objects[first.object].y, 50) << c.name;
        EXPECT_DOUBLE_EQ(second.x, 100.0) << c.name;

        // Neither moves until the freeze ends.
        for (int n = 0; n < 3; n++) {
            step(1);
            step(2);
        }
        EXPECT_DOUBLE_EQ(first.x, c.first_x) << c.name;
        EXPECT_DOUBLE_EQ(first.y, 50.0) << c.name;
        EXPECT_DOUBLE_EQ(second.x, 100.0) << c.name;
    }
}

TEST_F(BallMotion, AHitOnAFullTableMakesNoChildrenAndWritesNothingElse)
{
    int hit = ball_spawn(100, 50, 1, 1, 1);
    for (int i = 1; i < BALL_COUNT; i++)
        ball_spawn(10 + i, 150, 4, 1, 1);
    ASSERT_EQ(active_balls(), BALL_COUNT);
    balls[hit].carried_bonus = BONUS_SHIELD;
    shot_at(0, 120, 60);

    ball_update(hit);
    EXPECT_EQ(balls[hit].active, 0);
    EXPECT_EQ(active_balls(), BALL_COUNT - 1);
    EXPECT_EQ(Player.score, 1);
    for (int i = 1; i < BALL_COUNT; i++) {
        EXPECT_EQ(balls[i].size, 4);
        EXPECT_EQ(balls[i].bonus, BONUS_NONE);
        EXPECT_DOUBLE_EQ(balls[i].x, 10 + i);
    }
}

}  // namespace
