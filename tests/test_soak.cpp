// Random-input soak: the real frame loop on seeded random buttons across all 25 levels, invariants after every pass.
//
// The short soak runs in the suite. The long one runs only when asked:
//   BALLBURST_SOAK_PASSES=30000000 build/tests/test_soak --gtest_filter=Soak.Long
// BALLBURST_SOAK_SEED=<seed> replays the one run a failure names, and
// BALLBURST_SOAK_RUN_PASSES sets the length of each run (20000 by default).
#include <gtest/gtest.h>
#include <math.h>
#include <stdlib.h>
#include <string>
#include <time.h>

#include "graphics/sprite_object.h"
#include "shell/game.h"
#include "tests/support/soak.h"
#include "world/ball.h"
#include "world/player.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
const unsigned long long SHORT_PASSES = 200000;    // the sanitizers run the passes slower
#else
const unsigned long long SHORT_PASSES = 400000;
#endif
const unsigned SHORT_RUNS = 50;                     // two runs on each of the 25 levels
const unsigned long long LONG_PASSES_PER_RUN = 20000;

// The folder holding romdisk/: the build's own content, or BALLBURST_SOAK_DIR.
std::string soak_dir()
{
    const char *dir = getenv("BALLBURST_SOAK_DIR");
    return dir && *dir ? dir : BALLBURST_GAME_DIR;
}

void soak_start_once()
{
    static int started;
    if (!started) {
        soak_startup(soak_dir());
        started = 1;
    }
}

std::string report_text(const SoakReport &r, double seconds)
{
    char text[512];
    snprintf(text, sizeof text,
             "%llu passes, %llu polls in %.1f s: %llu games, %llu deaths, %llu levels cleared, "
             "%llu pauses, %llu quits",
             r.passes, r.polls, seconds, r.games, r.deaths, r.cleared, r.pauses, r.quits);
    return text;
}

double seconds_since(const timespec &start)
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - start.tv_sec) + (now.tv_nsec - start.tv_nsec) * 1e-9;
}

// Level 1 just built from the title, as a short run ending at once leaves it.
void level_one_fresh()
{
    SoakReport report = SoakReport();
    soak_run(0, 0, &report);
    ASSERT_EQ(report.failure, "");
    ASSERT_EQ(game_state, STATE_PLAY);
    ASSERT_EQ(level, 1);
    ASSERT_EQ(balls[0].active, 1);
}

struct PlantedFault {
    const char *name;
    void (*plant)();
    const char *expected;   // a piece of the message that must name it
};

const PlantedFault planted_faults[] = {
    { "player left of the field",  [] { Player.x = 7; },                     "player x 7" },
    { "player right of the field", [] { Player.x = 284; },                   "player x 284" },
    { "player below the floor",    [] { Player.y = 169; },                   "player y 169" },
    { "three shots out",           [] { Player.shots_out = 3; },             "shots_out 3" },
    { "a shot counted, none flies", [] { Player.shots_out = 1; },            "1 but 0 shots in flight" },
    { "ball not finite",           [] { balls[0].y = NAN; },                 "not finite" },
    { "ball past the right edge",  [] { balls[0].x = 300; },                 "off the screen" },
    { "ball below the screen",     [] { balls[0].y = 230; },                 "off the screen" },
    { "frozen ball past the right edge", [] { Player.freeze_timer = 5; balls[0].x = 320; }, "off the screen" },
    { "ball above the screen",     [] { balls[0].y = -45; },                 "off the screen" },
    { "ball above the ceiling past its rise", [] { balls[0].y = -10; },      "higher than a rise of" },
    { "ball's object freed",       [] { sprite_objects[balls[0].object].active = 0; }, "which is free" },
    { "ball shows another size",   [] { sprite_objects[balls[0].object].image = 2; }, "shows sprite 2, not 1" },
    { "ball's object past the table", [] { balls[0].object = SPRITE_OBJECT_COUNT; }, "outside the table" },
    { "two balls, one object",     [] { balls[1] = balls[0]; },              "shares sprite object" },
    { "object owned by nothing",   [] { sprite_objects[400].active = 1; },   "owned by nothing" },
    { "ball of size 5",            [] { balls[0].size = 5; },                "size 5" },
    { "level past the last",       [] { level = 26; },                       "level 26" },
    { "active flag not 0 or 1",    [] { balls[7].active = 2; },              "ball 7 has active 2" },
};

}  // namespace

// Each invariant the soak relies on does catch the fault it is there for.
TEST(SoakChecks, EachInvariantNamesItsFault)
{
    soak_start_once();
    level_one_fresh();
    ASSERT_EQ(soak_state_check(), "");
    for (const PlantedFault &f : planted_faults) {
        level_one_fresh();
        f.plant();
        std::string message = soak_state_check();
        EXPECT_NE(message.find(f.expected), std::string::npos)
            << f.name << ": got \"" << message << "\"";
    }
}

namespace {

// A change to the score, lives and state made as if by one play pass.
struct PassCase {
    const char *name;
    int score_before, score_after, lives_change, died, life_items;
    bool allowed;
};

const PassCase pass_cases[] = {
    { "a hit scores",                       10, 14,  0, 0, 0, true },
    { "the score falls",                    10,  9,  0, 0, 0, false },
    { "a life from nowhere",                10, 14, +1, 0, 0, false },
    { "a life lost without dying",          10, 10, -1, 0, 0, false },
    { "a death takes one life",             10, 10, -1, 1, 0, true },
    { "a death takes two",                  10, 10, -2, 1, 0, false },
    { "600 points give a life",            598, 601, +1, 0, 0, true },
    { "599 to 1500 give two",              599, 1500, +2, 0, 0, true },
    { "past 5000 already, none",          5001, 5400,  0, 0, 0, true },
    { "a threshold without its life",      598, 601,  0, 0, 0, false },
    { "an extra-life item collected",       10, 10, +1, 0, 1, true },
    { "two lives from one item",            10, 10, +2, 0, 1, false },
};

}  // namespace

// The rule for score and lives across a play pass holds for the game's own
// changes and names every other one.
TEST(SoakChecks, ScoreAndLivesChangeOnlyByTheGamesRules)
{
    soak_start_once();
    for (const PassCase &c : pass_cases) {
        level_one_fresh();
        Player.score = c.score_before;
        Player.lives = 3;
        SoakPassStart start = soak_pass_start_take();
        start.life_items = c.life_items;
        Player.score = c.score_after;
        Player.lives += c.lives_change;
        if (c.died)
            game_state = STATE_DYING;
        std::string message = soak_pass_check(start);
        EXPECT_EQ(message.empty(), c.allowed) << c.name << ": \"" << message << "\"";
    }
}

TEST(SoakChecks, EachSeedChoosesItsLevelAndEveryLevelIsChosen)
{
    unsigned chosen = 0;
    for (unsigned seed = 0; seed < SHORT_RUNS; seed++) {
        int l = soak_level_of(seed);
        ASSERT_GE(l, 1);
        ASSERT_LE(l, LEVEL_COUNT);
        chosen |= 1u << l;
    }
    EXPECT_EQ(chosen, ((1u << (LEVEL_COUNT + 1)) - 1) & ~1u);
}

// A few hundred thousand passes: two runs on each level, through deaths, game
// overs, cleared levels, waits and pauses, each ended by SELECT.
TEST(Soak, ShortRunsOnEveryLevel)
{
    soak_start_once();
    timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    SoakReport r = soak_many(0, SHORT_PASSES, SHORT_PASSES / SHORT_RUNS);
    printf("soak: %s\n", report_text(r, seconds_since(start)).c_str());
    ASSERT_EQ(r.failure, "");
    EXPECT_EQ(r.passes >= SHORT_PASSES, true);
    EXPECT_EQ(r.quits, SHORT_RUNS);
    for (int l = 1; l <= LEVEL_COUNT; l++)
        EXPECT_TRUE(r.levels_played & (1u << l)) << "level " << l << " was never played";
    // The runs went through every state, not only the title.
    EXPECT_GE(r.games, SHORT_RUNS);
    EXPECT_GT(r.deaths, 0u);
    EXPECT_GT(r.cleared, 0u);
    EXPECT_GT(r.pauses, 0u);
}

// A size-2 ball that a block sent back to the same spot for 36 updates fell
// ever faster under gravity, a vertical bounce turned that into a rise of 28,
// and the move after the ceiling's clamp carried it and then the children of
// its split wholly above the screen: the motion allows that, by the rise.
TEST(Soak, ABallMayRiseAboveTheScreenByItsLastMove)
{
    soak_start_once();
    SoakReport r = SoakReport();
    soak_run(6234, 1520, &r);
    EXPECT_EQ(r.failure, "");
}

// Tens of millions of passes, or one seed replayed; only when asked for.
TEST(Soak, Long)
{
    unsigned long long passes = soak_passes_from_env(0);
    if (passes == 0)
        GTEST_SKIP() << "set BALLBURST_SOAK_PASSES (e.g. 30000000) to run the long soak";
    soak_start_once();
    timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    SoakReport r;
    if (const char *seed = getenv("BALLBURST_SOAK_SEED")) {
        r = SoakReport();
        soak_run((unsigned)strtoul(seed, 0, 10), passes, &r);
    } else {
        const char *run = getenv("BALLBURST_SOAK_RUN_PASSES");
        unsigned long long per_run = run && *run ? strtoull(run, 0, 10) : LONG_PASSES_PER_RUN;
        r = soak_many(1000, passes, per_run ? per_run : LONG_PASSES_PER_RUN);
    }
    printf("soak: %s\n", report_text(r, seconds_since(start)).c_str());
    ASSERT_EQ(r.failure, "");
}
