// world/level.cpp -- the 25 level layouts as tables of rows, and their building
#include "world/level.h"

#include <cmath>
#include <limits>

#include "world/ball.h"
#include "world/block.h"
#include "world/bonus.h"
#include "world/ladder.h"
#include "world/player.h"
#include "world/popup.h"
#include "world/shot.h"

namespace {

enum { LEVEL_FIRST = 1, LEVEL_LAST = 25 };

// A bonus field drawn with bonus_random_kind() while the level is built.
enum { BONUS_RANDOM = -1 };
// A speed column that leaves the value ball_spawn gave.
constexpr double SPEED_KEPT = std::numeric_limits<double>::quiet_NaN();

struct BallRow {
    int x, y, size, xdir, ydir;
    int bonus, carried;     // kinds, 0 none, or BONUS_RANDOM
    double vy, bounce_vy;   // set after creation unless SPEED_KEPT
};

struct BlockRow {
    int x, y, kind;
    int bonus;              // kind, 0 none, or BONUS_RANDOM
};

struct LadderRow {
    int x, y, rungs;
};

struct LevelLayout {
    const BallRow *balls;
    int ball_count;
    const BlockRow *blocks;
    int block_count;
    const LadderRow *ladders;
    int ladder_count;
    int player_shift;       // added to Player.x after the reset
};

// Short names keep the rows readable.
enum { RND = BONUS_RANDOM };
constexpr double KEPT = SPEED_KEPT;

// Rows that list several x values in the layouts are written out as one row per
// object, in the order of the list, so a row's position is its object's slot.

// ---- level 1
const BallRow level1_balls[] = {
//     x    y  size xdir ydir bonus carried   vy    bounce_vy
    {  7,  19, 1,  -1,  +1,  RND,  RND,     KEPT,  KEPT },
};

// ---- level 2
const BallRow level2_balls[] = {
    { 88,  18, 1,  -1,  +1,  0,    RND,     KEPT,  KEPT },
};
const BlockRow level2_blocks[] = {
//     x    y  kind bonus
    { 129, 81, 21, RND },
    { 161, 81, 21, RND },
};

// ---- level 3
const BallRow level3_balls[] = {
    {  44,  32, 1, -1, +1, 0, 0, KEPT, KEPT },
    { 144, 101, 3, +1, +1, 0, 0, 0.5,  KEPT },
};
const BlockRow level3_blocks[] = {
    { 145,  81, 21, RND },
    { 145, 138, 21, RND },
    {  41,  73, 20, 0 },
    { 249,  73, 20, 0 },
};

// ---- level 4 (the player starts 16 further right)
const BallRow level4_balls[] = {
    {   7,  19, 1, -1, +1, RND, RND, KEPT, KEPT },
};
const BlockRow level4_blocks[] = {
    { 153, 152, 23, 0 },
    { 161, 152, 23, 0 },
};
const LadderRow level4_ladders[] = {
//     x    y  rungs
    { 130, 153, 12 },
    { 170, 153, 12 },
};

// ---- level 5
const BallRow level5_balls[] = {
    {  17,  70, 1, -1, +1, 2, 0, KEPT, KEPT },
    { 241, 120, 2, -1, +1, 0, 6, KEPT, KEPT },
};
const BlockRow level5_blocks[] = {
    {  65, 56, 22, 0 },
    {  65, 81, 22, 0 },
    { 257, 56, 22, 5 },
    { 257, 81, 22, 0 },
    { 161, 57, 22, 0 },
};

// ---- level 6
const BallRow level6_balls[] = {
    { 122, 16, 1, -1, +1, 2, 0, KEPT, KEPT },
    { 160, 16, 1, +1, +1, 0, 0, KEPT, KEPT },
};
const BlockRow level6_blocks[] = {
    {  49, 65, 24, 0 },
    { 265, 65, 24, 0 },
    { 153, 65, 25, 0 },
};

// ---- level 7
const BallRow level7_balls[] = {
    { 173, 31, 1, -1, +1, RND, RND, KEPT, KEPT },
    { 129, 85, 2, +1, +1, 0,   2,   KEPT, KEPT },
};
const BlockRow level7_blocks[] = {
    {  49,  49, 26, 0 },
    {  57,  57, 26, 0 },
    {  65,  65, 26, 0 },
    {  81, 105, 26, 0 },
    {  89, 121, 26, 0 },
    { 257,  49, 26, 0 },
    { 249,  57, 26, 0 },
    { 241,  65, 26, 0 },
    { 225, 105, 26, 0 },
    { 217, 121, 26, 0 },
    { 233,  73, 23, 0 },
    {  73,  73, 23, 0 },
    { 140, 121, 21, 0 },
    { 113, 121, 25, 0 },
    { 184, 121, 25, 0 },
};

// ---- level 8
const BallRow level8_balls[] = {
    { 118, 79, 2, +1, +1, 6, 0,   KEPT, KEPT },
    { 177, 79, 2, +1, +1, 0, RND, KEPT, KEPT },
};
const BlockRow level8_blocks[] = {
    {  33,  97, 20, 0 },
    {  65,  97, 20, 0 },
    {  33, 105, 20, 0 },
    {  65, 105, 20, 0 },
    { 225,  97, 20, 0 },
    { 257,  97, 20, 0 },
    { 225, 105, 20, 0 },
    { 257, 105, 20, 0 },
    { 153,  49, 23, 0 },
    { 161,  49, 23, 0 },
    { 153, 129, 23, 0 },
    { 161, 129, 23, 0 },
};

// ---- level 9 (the player starts 15 further right)
const BallRow level9_balls[] = {
    {  92, 61, 1, -1, +1, RND, RND, KEPT, KEPT },
    { 187, 61, 1, +1, +1, RND, RND, KEPT, KEPT },
};
const BlockRow level9_blocks[] = {
    {  73, 183, 24, 0 },
    {  73, 191, 24, 0 },
    { 151, 183, 24, 0 },
    { 151, 191, 24, 0 },
    { 235, 183, 24, 0 },
    { 235, 191, 24, 0 },
};
const LadderRow level9_ladders[] = {
    {  51, 184, 4 },
    {  90, 184, 4 },
    { 129, 184, 4 },
    { 169, 184, 4 },
    { 213, 184, 4 },
    { 253, 184, 4 },
};

// ---- level 10
const BallRow level10_balls[] = {
    {  10, 54, 2, +1, +1, RND, 0,   KEPT, KEPT },
    { 247, 45, 1, +1, +1, 0,   RND, KEPT, KEPT },
};
const BlockRow level10_blocks[] = {
    {  25,  89, 27, 0 },
    {  49, 113, 27, 0 },
    { 121,  89, 27, 0 },
    { 145, 113, 27, RND },
    { 217,  89, 27, 0 },
    { 241, 113, 27, 0 },
    {  73,  89, 26, 0 },
    {  96, 113, 26, 0 },
    { 169,  89, 26, 0 },
    { 193, 113, 26, 0 },
    { 264,  89, 26, 0 },
    { 288, 113, 26, 0 },
};

// ---- level 11
const BallRow level11_balls[] = {
    {  87, 20, 2, +1, +1, 0, 0,   KEPT, KEPT },
    { 185, 37, 1, +1, +1, 0, RND, KEPT, KEPT },
};
const BlockRow level11_blocks[] = {
    {   9,  62, 25, 0 },
    {  73,  53, 25, 0 },
    { 153,  38, 25, BONUS_EXTRA_LIFE },
    { 233,  54, 25, 0 },
    { 297,  62, 25, RND },
    {  49,  94, 25, 0 },
    { 128,  86, 25, 0 },
    { 177,  86, 25, 0 },
    { 257,  94, 25, RND },
    {  89, 126, 25, 0 },
    { 218, 126, 25, RND },
    { 129, 150, 25, 0 },
    { 177, 150, 25, 0 },
};

// ---- level 12
const BallRow level12_balls[] = {
    {   7, 19, 1, -1, +1, 0, RND, KEPT, KEPT },
    { 244, 19, 1, +1, +1, 0, RND, KEPT, KEPT },
};
const BlockRow level12_blocks[] = {
    { 113,  55, 20, 0 },
    { 167,  55, 20, 0 },
    {  62, 156, 24, 0 },
    {  62, 164, 24, 0 },
    { 242, 156, 24, 0 },
    { 242, 164, 24, 0 },
};
const LadderRow level12_ladders[] = {
    { 145, 56, 36 },
};

// ---- level 13
const BallRow level13_balls[] = {
    { 134,  60, 1, +1, +1, 3,   RND, -5.0, KEPT },
    {  20, 105, 2, +1, +1, RND, 3,   -5.0, KEPT },
};
const BlockRow level13_blocks[] = {
    {   8, 139, 20, 0 },
    {  50, 139, 20, 0 },
    { 104, 139, 20, 0 },
    { 136, 139, 20, 0 },
    { 180, 139, 20, 0 },
    { 234, 139, 20, 0 },
    { 280, 139, 20, 0 },
    {  49,  80, 24, 0 },
    { 248,  80, 24, 0 },
    { 108,  38, 24, 0 },
    { 192,  38, 24, 0 },
};
const LadderRow level13_ladders[] = {
    { 212, 140, 5 },
    {  82, 140, 15 },
};

// ---- level 14
const BallRow level14_balls[] = {
    {   9,  9, 1, +1, +1, RND, RND, KEPT, KEPT },
    { 222, 76, 2, +1, +1, RND, RND, KEPT, KEPT },
};
const BlockRow level14_blocks[] = {
    {  65, 118, 20, 0 },
    { 119, 118, 20, 0 },
    { 151, 118, 20, 0 },
    { 183, 118, 20, 0 },
    { 215, 118, 20, 0 },
    {   8,  66, 20, 0 },
    {  40,  66, 20, 0 },
    { 248,  55, 20, 0 },
    { 280,  55, 20, 0 },
    {  75,  28, 22, 0 },
    {  54,  81, 22, 0 },
};
const LadderRow level14_ladders[] = {
    {  97, 119, 5 },
    { 247, 119, 20 },
};

// ---- level 15
const BallRow level15_balls[] = {
    {  68, 128, 2, -1, +1, RND, RND, KEPT, KEPT },
    {  68,  22, 2, -1, +1, 0,   RND, -5.0, KEPT },
    { 246,  20, 2, +1, +1, RND, RND, -5.0, KEPT },
    { 246, 135, 2, +1, +1, 0,   RND, KEPT, KEPT },
};
const BlockRow level15_blocks[] = {
    {   8, 109, 20, 0 },
    {  62, 109, 20, 0 },
    {  94, 109, 20, 0 },
    { 147, 109, 20, 0 },
    { 179, 109, 20, 0 },
    { 211, 109, 20, 0 },
    { 265, 109, 20, 0 },
};
const LadderRow level15_ladders[] = {
    { 243, 109, 23 },
    { 125, 109, 6 },
    {  40, 109, 23 },
};

// ---- level 16: small balls bouncing as high as size 2
const BallRow level16_balls[] = {
    {  21,  14, 4, +1, +1, RND, 0, KEPT, 10.0 },
    {  25,  30, 4, +1, +1, 0,   0, KEPT, 10.0 },
    {  29,  46, 4, +1, +1, 0,   0, KEPT, 10.0 },
    {  33,  62, 4, +1, +1, 0,   0, KEPT, 10.0 },
    {  36,  77, 4, +1, +1, 0,   0, KEPT, 10.0 },
    {  41,  92, 4, +1, +1, 0,   0, KEPT, 10.0 },
    {  45, 110, 4, +1, +1, 0,   0, KEPT, 10.0 },
    {  50, 127, 4, +1, +1, 0,   0, KEPT, 10.0 },
    { 299,  14, 4, -1, +1, RND, 0, KEPT, 10.0 },
    { 295,  30, 4, -1, +1, 0,   0, KEPT, 10.0 },
    { 291,  46, 4, -1, +1, 0,   0, KEPT, 10.0 },
    { 287,  62, 4, -1, +1, 0,   0, KEPT, 10.0 },
    { 284,  77, 4, -1, +1, 0,   0, KEPT, 10.0 },
    { 279,  92, 4, -1, +1, 0,   0, KEPT, 10.0 },
    { 275, 110, 4, -1, +1, 0,   0, KEPT, 10.0 },
    { 270, 127, 4, -1, +1, 0,   0, KEPT, 10.0 },
};

// ---- level 17: a row of small balls on top of a ceiling of platforms
const BallRow level17_balls[] = {
    {  18, 18, 4, +1, +1, 0, 0, 0.5, KEPT },
    {  26, 18, 4, +1, +1, 0, 0, 0.5, KEPT },
    {  34, 18, 4, +1, +1, 0, 0, 0.5, KEPT },
    {  42, 18, 4, +1, +1, 0, 0, 0.5, KEPT },
    {  50, 18, 4, +1, +1, 0, 0, 0.5, KEPT },
    {  58, 18, 4, +1, +1, 0, 0, 0.5, KEPT },
    {  66, 18, 4, +1, +1, 0, 0, 0.5, KEPT },
    {  74, 18, 4, +1, +1, 0, 0, 0.5, KEPT },
    { 230, 18, 4, +1, +1, 0, 0, 0.5, KEPT },
    { 238, 18, 4, +1, +1, 0, 0, 0.5, KEPT },
    { 246, 18, 4, +1, +1, 0, 0, 0.5, KEPT },
    { 254, 18, 4, +1, +1, 0, 0, 0.5, KEPT },
    { 262, 18, 4, +1, +1, 0, 0, 0.5, KEPT },
    { 270, 18, 4, +1, +1, 0, 0, 0.5, KEPT },
    { 278, 18, 4, +1, +1, 0, 0, 0.5, KEPT },
    { 286, 18, 4, +1, +1, 0, 0, 0.5, KEPT },
    {  69, 56, 1, -1, +1, 0, 2, 1.0, 11.0 },
    { 194, 64, 2, +1, +1, 0, 2, 1.0, KEPT },
};
const BlockRow level17_blocks[] = {
    {  17, 29, 21, 0 },
    {  49, 29, 21, 0 },
    {  81, 29, 21, 0 },
    { 113, 29, 21, 0 },
    { 145, 29, 21, 0 },
    { 177, 29, 21, 0 },
    { 209, 29, 21, 0 },
    { 241, 29, 21, 0 },
    { 273, 29, 21, 0 },
    {   9, 29, 27, BONUS_EXTRA_LIFE },
    { 305, 29, 27, RND },
};

// ---- level 18
const BallRow level18_balls[] = {
    {  18, 150, 4, -1, +1, 0, 0, KEPT, 8.0 },
    {  26, 150, 4, -1, +1, 0, 0, KEPT, 8.0 },
    {  34, 150, 4, -1, +1, 0, 0, KEPT, 8.0 },
    {  42, 150, 4, -1, +1, 0, 0, KEPT, 8.0 },
    { 230, 150, 4, +1, +1, 0, 0, KEPT, 8.0 },
    { 238, 150, 4, +1, +1, 0, 0, KEPT, 8.0 },
    { 246, 150, 4, +1, +1, 0, 0, KEPT, 8.0 },
    { 254, 150, 4, +1, +1, 0, 0, KEPT, 8.0 },
};
const BlockRow level18_blocks[] = {
    {  65, 85, 21, 2 },
    { 220, 85, 21, RND },
};

// ---- level 19
const BallRow level19_balls[] = {
    {  77, 17, 1, +1, +1, 0, RND, KEPT, KEPT },
    { 229, 19, 2, -1, +1, 0, RND, KEPT, KEPT },
};
const BlockRow level19_blocks[] = {
    {  47, 136, 20, 0 },
    {  79, 136, 20, 0 },
    { 111, 136, 20, 0 },
    { 143, 136, 20, 0 },
    { 175, 136, 20, 0 },
    { 207, 136, 20, 0 },
    { 239, 136, 20, 0 },
};
const LadderRow level19_ladders[] = {
    {   8, 100, 25 },
    { 290, 100, 25 },
};

// ---- level 20
const BallRow level20_balls[] = {
    {  92, 27, 1, +1, +1, RND, RND, -5.0, KEPT },
    { 193, 27, 1, -1, +1, 0,   0,   -5.0, KEPT },
};
const BlockRow level20_blocks[] = {
    {  32,  48, 25, 0 },
    { 272,  48, 25, 0 },
    { 128, 140, 20, 0 },
    { 160, 140, 20, 0 },
};

// ---- level 21
const BallRow level21_balls[] = {
    {  92, 27, 1, +1, +1, RND, RND, -5.0, KEPT },
    { 193, 27, 1, -1, +1, 0,   0,   -5.0, KEPT },
};
const BlockRow level21_blocks[] = {
    { 127, 127, 21, 0 },
    { 159, 127, 21, 0 },
    { 153,  65, 24, 0 },
    {  58,  80, 24, 0 },
    { 254,  80, 24, 0 },
};

// ---- level 22
const BallRow level22_balls[] = {
    {  60, 27, 1, +1, +1, 0, RND, -5.0, KEPT },
    { 218, 27, 1, +1, +1, 0, RND, -5.0, KEPT },
};
const BlockRow level22_blocks[] = {
    {  48, 104, 20, 0 },
    {  80, 104, 20, 0 },
    { 112, 104, 20, 0 },
    { 144, 104, 20, 0 },
    { 176, 104, 20, 0 },
    { 208, 104, 20, 0 },
    { 240, 104, 20, 0 },
};

// ---- level 23 (the player starts 64 further right)
const BallRow level23_balls[] = {
    { 133, 20, 1, +1, +1, RND, RND, KEPT, KEPT },
};
const BlockRow level23_blocks[] = {
    {  49,  33, 23, 0 },
    { 121,  33, 22, 0 },
    { 193,  33, 22, 0 },
    { 265,  33, 23, 0 },
    {  49,  65, 23, 0 },
    { 121,  65, 22, 0 },
    { 193,  65, 22, 0 },
    { 265,  65, 23, 0 },
    {  49,  97, 23, 0 },
    { 121,  97, 22, 0 },
    { 193,  97, 22, 0 },
    { 265,  97, 23, 0 },
    {  49, 129, 23, 0 },
    { 121, 129, 22, 0 },
    { 193, 129, 22, 0 },
    { 265, 129, 23, 0 },
};

// ---- level 24
const BallRow level24_balls[] = {
    { 205, 20, 1, +1, +1, RND, RND, KEPT, KEPT },
    {  69, 20, 1, -1, +1, RND, RND, KEPT, KEPT },
};
const BlockRow level24_blocks[] = {
    {  49,  33, 23, 0 },
    { 265,  33, 23, 0 },
    {  49,  65, 23, 0 },
    { 265,  65, 23, 0 },
    {  49,  97, 23, 0 },
    { 265,  97, 23, 0 },
    {  49, 129, 23, 0 },
    { 265, 129, 23, 0 },
};

// ---- level 25
const BallRow level25_balls[] = {
    {  50, 10, 1, -1, +1, RND, RND, KEPT, KEPT },
    {  50, 10, 1, +1, +1, RND, RND, KEPT, KEPT },
    { 200, 10, 4, -1, +1, 0,   0,   KEPT, KEPT },
    { 205, 15, 4, -1, -1, 0,   0,   KEPT, KEPT },
    { 210, 20, 4, +1, +1, 0,   0,   KEPT, KEPT },
    { 215, 22, 4, +1, +1, 0,   0,   KEPT, KEPT },
    { 220, 25, 4, +1, -1, 0,   0,   KEPT, KEPT },
    { 225, 30, 4, -1, +1, 0,   0,   KEPT, KEPT },
};
const BlockRow level25_blocks[] = {
    { 281,  65, 26, 0 },
    {  33,  65, 26, 0 },
    { 273,  73, 26, 0 },
    {  41,  73, 26, 0 },
    { 265,  81, 26, 0 },
    {  49,  81, 26, 0 },
    { 233,  89, 21, 0 },
    {  57,  81, 21, BONUS_EXTRA_LIFE },
    {  89,  89, 24, 0 },
    { 217,  89, 24, 0 },
    { 208,  97, 26, 0 },
    { 105,  97, 26, 0 },
    { 200, 105, 26, 0 },
    { 113, 105, 26, 0 },
    { 192, 113, 26, 0 },
    { 121, 113, 26, 0 },
    { 129, 121, 24, 0 },
    { 177, 121, 24, 0 },
};
const LadderRow level25_ladders[] = {
    { 288, 57, 36 },
    {  11, 57, 36 },
};

// A table and its row count, or no rows.
#define ROWS(table) table, int(sizeof(table) / sizeof((table)[0]))
#define NO_ROWS nullptr, 0

const LevelLayout level_layouts[LEVEL_LAST] = {
//    balls                  blocks                  ladders                 player shift
    { ROWS(level1_balls),  NO_ROWS,                NO_ROWS,                0 },   // level 1
    { ROWS(level2_balls),  ROWS(level2_blocks),    NO_ROWS,                0 },   // level 2
    { ROWS(level3_balls),  ROWS(level3_blocks),    NO_ROWS,                0 },   // level 3
    { ROWS(level4_balls),  ROWS(level4_blocks),    ROWS(level4_ladders),   16 },  // level 4
    { ROWS(level5_balls),  ROWS(level5_blocks),    NO_ROWS,                0 },   // level 5
    { ROWS(level6_balls),  ROWS(level6_blocks),    NO_ROWS,                0 },   // level 6
    { ROWS(level7_balls),  ROWS(level7_blocks),    NO_ROWS,                0 },   // level 7
    { ROWS(level8_balls),  ROWS(level8_blocks),    NO_ROWS,                0 },   // level 8
    { ROWS(level9_balls),  ROWS(level9_blocks),    ROWS(level9_ladders),   15 },  // level 9
    { ROWS(level10_balls), ROWS(level10_blocks),   NO_ROWS,                0 },   // level 10
    { ROWS(level11_balls), ROWS(level11_blocks),   NO_ROWS,                0 },   // level 11
    { ROWS(level12_balls), ROWS(level12_blocks),   ROWS(level12_ladders),  0 },   // level 12
    { ROWS(level13_balls), ROWS(level13_blocks),   ROWS(level13_ladders),  0 },   // level 13
    { ROWS(level14_balls), ROWS(level14_blocks),   ROWS(level14_ladders),  0 },   // level 14
    { ROWS(level15_balls), ROWS(level15_blocks),   ROWS(level15_ladders),  0 },   // level 15
    { ROWS(level16_balls), NO_ROWS,                NO_ROWS,                0 },   // level 16
    { ROWS(level17_balls), ROWS(level17_blocks),   NO_ROWS,                0 },   // level 17
    { ROWS(level18_balls), ROWS(level18_blocks),   NO_ROWS,                0 },   // level 18
    { ROWS(level19_balls), ROWS(level19_blocks),   ROWS(level19_ladders),  0 },   // level 19
    { ROWS(level20_balls), ROWS(level20_blocks),   NO_ROWS,                0 },   // level 20
    { ROWS(level21_balls), ROWS(level21_blocks),   NO_ROWS,                0 },   // level 21
    { ROWS(level22_balls), ROWS(level22_blocks),   NO_ROWS,                0 },   // level 22
    { ROWS(level23_balls), ROWS(level23_blocks),   NO_ROWS,                64 },  // level 23
    { ROWS(level24_balls), ROWS(level24_blocks),   NO_ROWS,                0 },   // level 24
    { ROWS(level25_balls), ROWS(level25_blocks),   ROWS(level25_ladders),  0 },   // level 25
};

#undef ROWS
#undef NO_ROWS

// A layout's bonus field: the fixed kind, or one fresh draw for BONUS_RANDOM.
int level_bonus(int field)
{
    return field == BONUS_RANDOM ? bonus_random_kind() : field;
}

void level_build_balls(const LevelLayout &layout)
{
    for (int r = 0; r < layout.ball_count; r++) {
        const BallRow &row = layout.balls[r];
        int slot = ball_spawn(row.x, row.y, row.size, row.xdir, row.ydir);
        if (slot == BALL_NONE) {
            continue;
        }
        Ball &ball = balls[slot];
        // The bonus is drawn before the carried bonus: the order of the columns.
        ball.bonus = level_bonus(row.bonus);
        ball.carried_bonus = level_bonus(row.carried);
        if (!std::isnan(row.vy)) {
            ball.vy = row.vy;
        }
        if (!std::isnan(row.bounce_vy)) {
            ball.bounce_vy = row.bounce_vy;
        }
    }
}

void level_build_blocks(const LevelLayout &layout)
{
    for (int r = 0; r < layout.block_count; r++) {
        const BlockRow &row = layout.blocks[r];
        int slot = block_create(row.x, row.y, row.kind);
        if (slot == BLOCK_NONE) {
            continue;
        }
        blocks[slot].bonus = level_bonus(row.bonus);
    }
}

void level_build_ladders(const LevelLayout &layout)
{
    for (int r = 0; r < layout.ladder_count; r++) {
        const LadderRow &row = layout.ladders[r];
        ladder_create(row.x, row.y, row.rungs);
    }
}

}  // namespace

void level_setup(int level)
{
    ladders_clear();
    shots_clear();
    balls_clear();
    bonuses_clear();
    blocks_clear();
    popups_clear();

    if (level < LEVEL_FIRST || level > LEVEL_LAST) {
        return;
    }
    const LevelLayout &layout = level_layouts[level - LEVEL_FIRST];

    // Balls first, then blocks, then ladders: the random bonuses are drawn in
    // this order, and the balls' and blocks' sprite objects are taken in it.
    level_build_balls(layout);
    level_build_blocks(layout);
    level_build_ladders(layout);

    Player.x += layout.player_shift;
}
