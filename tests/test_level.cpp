// tests/test_level.cpp -- the 25 level layouts built by level_setup
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/sprite_object.h"
#include "world/ball.h"
#include "world/block.h"
#include "world/bonus.h"
#include "world/ladder.h"
#include "world/level.h"
#include "world/player.h"
#include "world/popup.h"
#include "world/shot.h"

namespace {

// What the frame loop does around every build of a level.
void level_test_build(int lv)
{
    sprite_objects_clear();
    player_reset_game();
    level_setup(lv);
}

int level_test_count_balls()
{
    int n = 0;
    for (const Ball &b : balls) n += b.active == 1;
    return n;
}

int level_test_count_blocks()
{
    int n = 0;
    for (const Block &b : blocks) n += b.active == 1;
    return n;
}

int level_test_count_ladders()
{
    int n = 0;
    for (const Ladder &l : ladders) n += l.active == 1;
    return n;
}

// Every active object of the world tables as text, one line each, so that two
// builds compare as strings and a difference reads as a diff.
std::string level_test_dump(bool with_bonuses)
{
    std::string out;
    char line[256];
    for (int i = 0; i < BALL_COUNT; i++) {
        const Ball &b = balls[i];
        if (b.active != 1) continue;
        snprintf(line, sizeof line, "ball %d: %g %g size %d vx %d vy %g bounce %g box %d %d %d %d\n",
                 i, b.x, b.y, b.size, b.vx, b.vy, b.bounce_vy, b.box_x, b.box_y, b.box_h, b.box_w);
        out += line;
        if (with_bonuses) {
            snprintf(line, sizeof line, "ball %d bonus %d carried %d\n", i, b.bonus, b.carried_bonus);
            out += line;
        }
    }
    for (int i = 0; i < BLOCK_COUNT; i++) {
        const Block &b = blocks[i];
        if (b.active != 1) continue;
        snprintf(line, sizeof line, "block %d: %d %d kind %d %dx%d\n", i, b.x, b.y, b.kind, b.w, b.h);
        out += line;
        if (with_bonuses) {
            snprintf(line, sizeof line, "block %d bonus %d\n", i, b.bonus);
            out += line;
        }
    }
    for (int i = 0; i < LADDER_COUNT; i++) {
        const Ladder &l = ladders[i];
        if (l.active != 1) continue;
        snprintf(line, sizeof line, "ladder %d: %d %d rungs %d\n", i, l.x, l.y, l.rungs);
        out += line;
    }
    snprintf(line, sizeof line, "player x %d y %d\n", Player.x, Player.y);
    out += line;
    return out;
}

bool level_test_is_random_kind(int kind)
{
    return kind == 2 || kind == 3 || kind == 5 || kind == 6 || kind == 8;
}

struct BallSeen { int x, y, size, vx; };
struct ThingSeen { int x, y, third; };   // block kind or ladder rungs

struct LevelExpect {
    int level;
    int balls, blocks, ladders;
    BallSeen first_ball, last_ball;
    ThingSeen first_block, last_block;
    ThingSeen first_ladder, last_ladder;
    int player_x;
};

// Read off the layout tables: counts, then the first and last object of each table.
const LevelExpect level_expect[] = {
//    lv  balls blocks ladders  first ball           last ball             first block      last block       first ladder    last ladder    player x
    {  1,  1,  0, 0, {  7,  19, 1, -2 }, {   7,  19, 1, -2 }, {},              {},              {},             {},             150 },
    {  2,  1,  2, 0, { 88,  18, 1, -2 }, {  88,  18, 1, -2 }, { 129,  81, 21 }, { 161,  81, 21 }, {},             {},             150 },
    {  3,  2,  4, 0, { 44,  32, 1, -2 }, { 144, 101, 3, +2 }, { 145,  81, 21 }, { 249,  73, 20 }, {},             {},             150 },
    {  4,  1,  2, 2, {  7,  19, 1, -2 }, {   7,  19, 1, -2 }, { 153, 152, 23 }, { 161, 152, 23 }, { 130, 153, 12 }, { 170, 153, 12 }, 166 },
    {  5,  2,  5, 0, { 17,  70, 1, -2 }, { 241, 120, 2, -2 }, {  65,  56, 22 }, { 161,  57, 22 }, {},             {},             150 },
    {  6,  2,  3, 0, {122,  16, 1, -2 }, { 160,  16, 1, +2 }, {  49,  65, 24 }, { 153,  65, 25 }, {},             {},             150 },
    {  7,  2, 15, 0, {173,  31, 1, -2 }, { 129,  85, 2, +2 }, {  49,  49, 26 }, { 184, 121, 25 }, {},             {},             150 },
    {  8,  2, 12, 0, {118,  79, 2, +2 }, { 177,  79, 2, +2 }, {  33,  97, 20 }, { 161, 129, 23 }, {},             {},             150 },
    {  9,  2,  6, 6, { 92,  61, 1, -2 }, { 187,  61, 1, +2 }, {  73, 183, 24 }, { 235, 191, 24 }, {  51, 184, 4 },  { 253, 184, 4 },  165 },
    { 10,  2, 12, 0, { 10,  54, 2, +2 }, { 247,  45, 1, +2 }, {  25,  89, 27 }, { 288, 113, 26 }, {},             {},             150 },
    { 11,  2, 13, 0, { 87,  20, 2, +2 }, { 185,  37, 1, +2 }, {   9,  62, 25 }, { 177, 150, 25 }, {},             {},             150 },
    { 12,  2,  6, 1, {  7,  19, 1, -2 }, { 244,  19, 1, +2 }, { 113,  55, 20 }, { 242, 164, 24 }, { 145,  56, 36 }, { 145,  56, 36 }, 150 },
    { 13,  2, 11, 2, {134,  60, 1, +2 }, {  20, 105, 2, +2 }, {   8, 139, 20 }, { 192,  38, 24 }, { 212, 140, 5 },  {  82, 140, 15 }, 150 },
    { 14,  2, 11, 2, {  9,   9, 1, +2 }, { 222,  76, 2, +2 }, {  65, 118, 20 }, {  54,  81, 22 }, {  97, 119, 5 },  { 247, 119, 20 }, 150 },
    { 15,  4,  7, 3, { 68, 128, 2, -2 }, { 246, 135, 2, +2 }, {   8, 109, 20 }, { 265, 109, 20 }, { 243, 109, 23 }, {  40, 109, 23 }, 150 },
    { 16, 16,  0, 0, { 21,  14, 4, +2 }, { 270, 127, 4, -2 }, {},              {},              {},             {},             150 },
    { 17, 18, 11, 0, { 18,  18, 4, +2 }, { 194,  64, 2, +2 }, {  17,  29, 21 }, { 305,  29, 27 }, {},             {},             150 },
    { 18,  8,  2, 0, { 18, 150, 4, -2 }, { 254, 150, 4, +2 }, {  65,  85, 21 }, { 220,  85, 21 }, {},             {},             150 },
    { 19,  2,  7, 2, { 77,  17, 1, +2 }, { 229,  19, 2, -2 }, {  47, 136, 20 }, { 239, 136, 20 }, {   8, 100, 25 }, { 290, 100, 25 }, 150 },
    { 20,  2,  4, 0, { 92,  27, 1, +2 }, { 193,  27, 1, -2 }, {  32,  48, 25 }, { 160, 140, 20 }, {},             {},             150 },
    { 21,  2,  5, 0, { 92,  27, 1, +2 }, { 193,  27, 1, -2 }, { 127, 127, 21 }, { 254,  80, 24 }, {},             {},             150 },
    { 22,  2,  7, 0, { 60,  27, 1, +2 }, { 218,  27, 1, +2 }, {  48, 104, 20 }, { 240, 104, 20 }, {},             {},             150 },
    { 23,  1, 16, 0, {133,  20, 1, +2 }, { 133,  20, 1, +2 }, {  49,  33, 23 }, { 265, 129, 23 }, {},             {},             214 },
    { 24,  2,  8, 0, {205,  20, 1, +2 }, {  69,  20, 1, -2 }, {  49,  33, 23 }, { 265, 129, 23 }, {},             {},             150 },
    { 25,  8, 18, 2, { 50,  10, 1, -2 }, { 225,  30, 4, -2 }, { 281,  65, 26 }, { 177, 121, 24 }, { 288,  57, 36 }, {  11,  57, 36 }, 150 },
};

void level_test_expect_ball(int slot, const BallSeen &want)
{
    const Ball &b = balls[slot];
    EXPECT_EQ(b.x, want.x) << "ball " << slot;
    EXPECT_EQ(b.y, want.y) << "ball " << slot;
    EXPECT_EQ(b.size, want.size) << "ball " << slot;
    EXPECT_EQ(b.vx, want.vx) << "ball " << slot;
}

void level_test_expect_block(int slot, const ThingSeen &want)
{
    const Block &b = blocks[slot];
    EXPECT_EQ(b.x, want.x) << "block " << slot;
    EXPECT_EQ(b.y, want.y) << "block " << slot;
    EXPECT_EQ(b.kind, want.third) << "block " << slot;
}

void level_test_expect_ladder(int slot, const ThingSeen &want)
{
    const Ladder &l = ladders[slot];
    EXPECT_EQ(l.x, want.x) << "ladder " << slot;
    EXPECT_EQ(l.y, want.y) << "ladder " << slot;
    EXPECT_EQ(l.rungs, want.third) << "ladder " << slot;
}

TEST(LevelSetup, EveryLevelBuildsItsTables)
{
    ASSERT_EQ(sizeof level_expect / sizeof level_expect[0], 25u);
    for (const LevelExpect &e : level_expect) {
        SCOPED_TRACE("level " + std::to_string(e.level));
        level_test_build(e.level);

        // The counts, and the objects in the lowest slots in list order.
        EXPECT_EQ(level_test_count_balls(), e.balls);
        EXPECT_EQ(level_test_count_blocks(), e.blocks);
        EXPECT_EQ(level_test_count_ladders(), e.ladders);
        for (int i = 0; i < e.balls; i++) EXPECT_EQ(balls[i].active, 1) << "ball " << i;
        for (int i = 0; i < e.blocks; i++) EXPECT_EQ(blocks[i].active, 1) << "block " << i;
        for (int i = 0; i < e.ladders; i++) EXPECT_EQ(ladders[i].active, 1) << "ladder " << i;

        level_test_expect_ball(0, e.first_ball);
        level_test_expect_ball(e.balls - 1, e.last_ball);
        if (e.blocks > 0) {
            level_test_expect_block(0, e.first_block);
            level_test_expect_block(e.blocks - 1, e.last_block);
        }
        if (e.ladders > 0) {
            level_test_expect_ladder(0, e.first_ladder);
            level_test_expect_ladder(e.ladders - 1, e.last_ladder);
        }
        EXPECT_EQ(Player.x, e.player_x);
        EXPECT_EQ(Player.y, PLAYER_START_Y);

        // No ball and no random field ever holds the extra life.
        for (int i = 0; i < e.balls; i++) {
            EXPECT_NE(balls[i].bonus, BONUS_EXTRA_LIFE) << "ball " << i;
            EXPECT_NE(balls[i].carried_bonus, BONUS_EXTRA_LIFE) << "ball " << i;
        }
    }
}

TEST(LevelSetup, Level17HasEighteenBallsAndLevel25TwoAtOneSpot)
{
    level_test_build(17);
    EXPECT_EQ(level_test_count_balls(), 18);

    level_test_build(25);
    for (int slot : { 0, 1 }) {
        EXPECT_EQ(balls[slot].x, 50.0);
        EXPECT_EQ(balls[slot].y, 10.0);
        EXPECT_EQ(balls[slot].size, 1);
    }
    EXPECT_EQ(balls[0].vx, -2);
    EXPECT_EQ(balls[1].vx, +2);
}

// Vertical speeds after the build: the creation values, or those the layout sets.
struct SpeedCase {
    int level, first_slot, last_slot;
    double vy, bounce_vy;
};

const SpeedCase speed_cases[] = {
//    lv  slots     vy     bounce_vy
    {  1,  0,  0,  -10.0, 12.5 },   // size 1 as created: falling
    {  3,  0,  0,  -10.0, 12.5 },
    {  3,  1,  1,    0.5,  8.0 },   // size 3 with vy set
    { 13,  0,  0,   -5.0, 12.5 },
    { 13,  1,  1,   -5.0, 10.0 },
    { 15,  0,  0,  -10.0, 10.0 },
    { 15,  1,  2,   -5.0, 10.0 },
    { 15,  3,  3,  -10.0, 10.0 },
    { 16,  0, 15,   -6.5, 10.0 },   // size 4 bouncing as high as size 2
    { 17,  0, 15,    0.5,  6.5 },
    { 17, 16, 16,    1.0, 11.0 },
    { 17, 17, 17,    1.0, 10.0 },
    { 18,  0,  7,   -6.5,  8.0 },
    { 20,  0,  1,   -5.0, 12.5 },
    { 21,  0,  1,   -5.0, 12.5 },
    { 22,  0,  1,   -5.0, 12.5 },
    { 25,  0,  1,  -10.0, 12.5 },
    { 25,  2,  2,   -6.5,  6.5 },
    { 25,  3,  3,   +6.5,  6.5 },   // created rising
    { 25,  4,  5,   -6.5,  6.5 },
    { 25,  6,  6,   +6.5,  6.5 },   // created rising
    { 25,  7,  7,   -6.5,  6.5 },
};

TEST(LevelSetup, SpeedsSetAfterCreation)
{
    for (const SpeedCase &c : speed_cases) {
        level_test_build(c.level);
        for (int slot = c.first_slot; slot <= c.last_slot; slot++) {
            SCOPED_TRACE("level " + std::to_string(c.level) + " ball " + std::to_string(slot));
            EXPECT_EQ(balls[slot].vy, c.vy);
            EXPECT_EQ(balls[slot].bounce_vy, c.bounce_vy);
        }
    }
}

enum { IN_BALL_BONUS, IN_BALL_CARRIED, IN_BLOCK_BONUS };

int level_test_field(int where, int slot)
{
    switch (where) {
    case IN_BALL_BONUS: return balls[slot].bonus;
    case IN_BALL_CARRIED: return balls[slot].carried_bonus;
    default: return blocks[slot].bonus;
    }
}

struct FixedBonusCase {
    int level, where, slot, kind;
};

const FixedBonusCase fixed_bonus_cases[] = {
    {  5, IN_BALL_BONUS,   0, 2 },
    {  5, IN_BALL_CARRIED, 0, 0 },
    {  5, IN_BALL_BONUS,   1, 0 },
    {  5, IN_BALL_CARRIED, 1, 6 },
    {  5, IN_BLOCK_BONUS,  2, 5 },
    {  5, IN_BLOCK_BONUS,  3, 0 },
    {  7, IN_BALL_CARRIED, 1, 2 },
    {  8, IN_BALL_BONUS,   0, 6 },
    { 11, IN_BLOCK_BONUS,  2, BONUS_EXTRA_LIFE },
    { 11, IN_BLOCK_BONUS,  3, 0 },
    { 13, IN_BALL_BONUS,   0, 3 },
    { 13, IN_BALL_CARRIED, 1, 3 },
    { 17, IN_BLOCK_BONUS,  9, BONUS_EXTRA_LIFE },
    { 17, IN_BALL_CARRIED, 16, 2 },
    { 17, IN_BALL_CARRIED, 17, 2 },
    { 18, IN_BLOCK_BONUS,  0, 2 },
    { 25, IN_BLOCK_BONUS,  7, BONUS_EXTRA_LIFE },
    { 25, IN_BLOCK_BONUS,  6, 0 },
    { 25, IN_BALL_BONUS,   2, 0 },
};

TEST(LevelSetup, FixedBonusesIncludingTheExtraLifeBlocks)
{
    for (const FixedBonusCase &c : fixed_bonus_cases) {
        level_test_build(c.level);
        EXPECT_EQ(level_test_field(c.where, c.slot), c.kind)
            << "level " << c.level << " field " << c.where << " slot " << c.slot;
    }
}

// The random fields of a level, in the order they must be drawn.
struct RandomField { int where, slot; };
struct RandomOrderCase {
    int level;
    std::vector<RandomField> fields;
};

TEST(LevelSetup, RandomBonusesAreDrawnOnePerFieldInTableOrder)
{
    const RandomOrderCase cases[] = {
        { 1,  { { IN_BALL_BONUS, 0 }, { IN_BALL_CARRIED, 0 } } },
        { 2,  { { IN_BALL_CARRIED, 0 }, { IN_BLOCK_BONUS, 0 }, { IN_BLOCK_BONUS, 1 } } },
        { 3,  { { IN_BLOCK_BONUS, 0 }, { IN_BLOCK_BONUS, 1 } } },
        { 6,  {} },
        { 9,  { { IN_BALL_BONUS, 0 }, { IN_BALL_CARRIED, 0 }, { IN_BALL_BONUS, 1 }, { IN_BALL_CARRIED, 1 } } },
        { 10, { { IN_BALL_BONUS, 0 }, { IN_BALL_CARRIED, 1 }, { IN_BLOCK_BONUS, 3 } } },
        { 11, { { IN_BALL_CARRIED, 1 }, { IN_BLOCK_BONUS, 4 }, { IN_BLOCK_BONUS, 8 }, { IN_BLOCK_BONUS, 10 } } },
        { 15, { { IN_BALL_BONUS, 0 }, { IN_BALL_CARRIED, 0 }, { IN_BALL_CARRIED, 1 },
                { IN_BALL_BONUS, 2 }, { IN_BALL_CARRIED, 2 }, { IN_BALL_CARRIED, 3 } } },
        { 16, { { IN_BALL_BONUS, 0 }, { IN_BALL_BONUS, 8 } } },
        { 17, { { IN_BLOCK_BONUS, 10 } } },
        { 25, { { IN_BALL_BONUS, 0 }, { IN_BALL_CARRIED, 0 }, { IN_BALL_BONUS, 1 }, { IN_BALL_CARRIED, 1 } } },
    };
    for (unsigned seed : { 1u, 20u, 333u }) {
        for (const RandomOrderCase &c : cases) {
            SCOPED_TRACE("level " + std::to_string(c.level) + " seed " + std::to_string(seed));
            // The kinds that the same seed yields, one more than the level needs.
            srand(seed);
            std::vector<int> draws;
            for (size_t i = 0; i <= c.fields.size(); i++) draws.push_back(bonus_random_kind());

            sprite_objects_clear();
            player_reset_game();
            srand(seed);
            level_setup(c.level);
            for (size_t i = 0; i < c.fields.size(); i++) {
                int got = level_test_field(c.fields[i].where, c.fields[i].slot);
                EXPECT_TRUE(level_test_is_random_kind(got)) << "field " << i << " holds " << got;
                EXPECT_EQ(got, draws[i]) << "field " << i;
            }
            // The build drew exactly one kind per random field.
            EXPECT_EQ(bonus_random_kind(), draws.back());
        }
    }
}

TEST(LevelSetup, RebuildingGivesTheSameObjectsAndOnlyBonusesVary)
{
    for (int lv : { 3, 14, 25 }) {
        SCOPED_TRACE("level " + std::to_string(lv));
        srand(5);
        level_test_build(lv);
        const std::string layout = level_test_dump(false);
        const std::string with_bonuses = level_test_dump(true);

        // Play changes the world: a ball gone, one moved, a block broken, a shot,
        // a bonus item and a popup left over.
        balls[0].active = 0;
        balls[1].x += 40;
        blocks[0].active = 0;
        shots[2].active = 1;
        bonus_items[1].active = 1;
        popups[4].active = 1;

        srand(6);
        level_test_build(lv);
        EXPECT_EQ(level_test_dump(false), layout);
        for (const Shot &s : shots) EXPECT_EQ(s.active, 0);
        for (const BonusItem &b : bonus_items) EXPECT_EQ(b.active, 0);
        for (const ScorePopup &p : popups) EXPECT_EQ(p.active, 0);

        // The same seed gives the same random bonuses too.
        srand(5);
        level_test_build(lv);
        EXPECT_EQ(level_test_dump(true), with_bonuses);
    }
}

TEST(LevelSetup, PlayerOwnsSpriteObjectZeroAndTheLayoutTheNext)
{
    level_test_build(25);
    // Balls first, then blocks, in list order, after the player's object 0.
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(balls[i].object, 1 + i) << "ball " << i;
        EXPECT_EQ(sprite_objects[balls[i].object].image, balls[i].size) << "ball " << i;
    }
    for (int i = 0; i < 18; i++) {
        EXPECT_EQ(blocks[i].object, 9 + i) << "block " << i;
        EXPECT_EQ(sprite_objects[blocks[i].object].image, blocks[i].kind) << "block " << i;
    }
}

TEST(LevelSetup, LevelOutsideOneToTwentyFiveOnlyClears)
{
    for (int lv : { 0, 26, -1, 1000 }) {
        SCOPED_TRACE("level " + std::to_string(lv));
        level_test_build(25);
        shots[0].active = 1;
        bonus_items[0].active = 1;
        popups[0].active = 1;
        srand(9);
        const int first_draw = bonus_random_kind();

        sprite_objects_clear();
        player_reset_game();
        srand(9);
        level_setup(lv);
        EXPECT_EQ(level_test_count_balls(), 0);
        EXPECT_EQ(level_test_count_blocks(), 0);
        EXPECT_EQ(level_test_count_ladders(), 0);
        EXPECT_EQ(shots[0].active, 0);
        EXPECT_EQ(bonus_items[0].active, 0);
        EXPECT_EQ(popups[0].active, 0);
        EXPECT_EQ(Player.x, PLAYER_START_X);
        EXPECT_EQ(bonus_random_kind(), first_draw);
    }
}

}  // namespace
