// Whole-game replays: the real frame loop from the title, its input from the recorded games of tests/demos/.
#include <gtest/gtest.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "platform/romdisk.h"
#include "shell/game.h"
#include "tests/support/demo_replay.h"
#include "tests/support/replay.h"
#include "world/ball.h"
#include "world/player.h"
#include "world/popup.h"

namespace {

// More passes than any recorded game has: a condition not met by then never will be.
enum { PASS_LIMIT = 200000 };

// The folder holding the romdisk/ that the build makes.
const std::string GAME_DIR = BALLBURST_GAME_DIR;

// ---- conditions the runs stop at

static int in_play_on_level_2() { return game_state == STATE_PLAY && level == 2; }
static int in_play_on_level_1() { return game_state == STATE_PLAY && level == 1; }
static int level_25_cleared() { return game_state == STATE_LEVEL_CLEARED && level == 25; }
static int dying() { return game_state == STATE_DYING; }
static int in_play() { return game_state == STATE_PLAY; }
static int cleared() { return game_state == STATE_LEVEL_CLEARED; }
static int game_over() { return game_state == STATE_GAME_OVER; }
static int at_title() { return game_state == STATE_TITLE; }
static int past_599() { return Player.score > 599; }

int active_balls()
{
    int n = 0;
    for (const Ball &b : balls)
        n += b.active;
    return n;
}

class Replay : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Start-up ends the process when the sheet is missing: check first.
        ASSERT_EQ(access((GAME_DIR + "/" + romdisk_paths[ROMDISK_SHEET]).c_str(), R_OK), 0)
            << "no romdisk/ in " << GAME_DIR << ": the build's romdisk target makes it";
    }
    void TearDown() override { demo_replay_finish(); }
};

TEST_F(Replay, LevelOneClearedByShooting)
{
    ASSERT_TRUE(demo_replay_start(demo_path("level1_cleared")));
    ASSERT_TRUE(replay_run_until(cleared, PASS_LIMIT));
    EXPECT_EQ(level, 1);
    EXPECT_EQ(active_balls(), 0);
    // One size-1 ball bursts into 2 + 4 + 8 more: at least 1 + 4 + 12 + 32 points.
    EXPECT_GE(Player.score, 49);
    int score = Player.score, lives = Player.lives;
    ASSERT_TRUE(replay_run_until(in_play_on_level_2, PASS_LIMIT));
    EXPECT_EQ(Player.score, score);
    EXPECT_EQ(Player.lives, lives);
    EXPECT_GE(active_balls(), 1);
    EXPECT_FALSE(replay_timed_out());
}

TEST_F(Replay, DeathRebuildsTheLevelWithOneLifeLess)
{
    // The player stands still until a ball comes down on it.
    ASSERT_TRUE(demo_replay_start(demo_path("death_and_game_over")));
    ASSERT_TRUE(replay_run_until(dying, PASS_LIMIT));
    EXPECT_EQ(Player.lives, PLAYER_START_LIVES - 1);
    ASSERT_TRUE(replay_run_until(in_play, 1));
    EXPECT_EQ(level, 1);
    EXPECT_EQ(Player.lives, PLAYER_START_LIVES - 1);
    EXPECT_EQ(Player.x, PLAYER_START_X);
    EXPECT_EQ(Player.y, PLAYER_START_Y);
    EXPECT_EQ(active_balls(), 1);
    EXPECT_EQ((int)balls[0].x, 7);
    EXPECT_EQ((int)balls[0].y, 19);
    EXPECT_EQ(balls[0].size, BALL_SIZE_LARGEST);
}

TEST_F(Replay, GameOverLeadsBackToTheTitleWithLevelOne)
{
    ASSERT_TRUE(demo_replay_start(demo_path("death_and_game_over")));
    ASSERT_TRUE(replay_run_until(game_over, PASS_LIMIT));
    EXPECT_EQ(Player.lives, 0);
    ASSERT_TRUE(replay_run_until(at_title, 1));
    EXPECT_EQ(level, 1);
    EXPECT_EQ(Player.score, 0);
    EXPECT_EQ(Player.lives, PLAYER_START_LIVES);
    ASSERT_TRUE(replay_run_until(in_play_on_level_1, 1));
    EXPECT_EQ(active_balls(), 1);
    EXPECT_EQ((int)balls[0].x, 7);
}

// Extra-life popups added in the last pass: they are drawn, and so count down,
// only from the pass after.
int fresh_extra_life_popups()
{
    int n = 0;
    for (const ScorePopup &p : popups)
        n += p.active && p.kind == POPUP_EXTRA_LIFE && p.timer == POPUP_EXTRA_LIFE_FRAMES;
    return n;
}

TEST_F(Replay, ExtraLifeOnReaching600Points)
{
    ASSERT_TRUE(demo_replay_start(demo_path("extra_life_600")));
    int lives = Player.lives;
    for (int passes = 0; !past_599() && passes < PASS_LIMIT; passes++) {
        lives = Player.lives;
        ASSERT_EQ(replay_pass(), 0);
    }
    ASSERT_TRUE(past_599());
    ASSERT_EQ(game_state, STATE_PLAY);
    EXPECT_EQ(Player.lives, lives + 1);
    EXPECT_EQ(fresh_extra_life_popups(), 1);
    // The next points give no more. The recorded game scores again while in
    // play (make_demos records it so), so the check holds without a condition.
    lives = Player.lives;
    int score = Player.score;
    for (int passes = 0; Player.score == score && passes < PASS_LIMIT; passes++)
        ASSERT_EQ(replay_pass(), 0);
    ASSERT_GT(Player.score, score);
    ASSERT_EQ(game_state, STATE_PLAY) << "the game scored again only outside play";
    EXPECT_EQ(Player.lives, lives);
    EXPECT_EQ(fresh_extra_life_popups(), 0);
}

TEST_F(Replay, LevelTwentyFiveIsFollowedByLevelOne)
{
    ASSERT_TRUE(demo_replay_start(demo_path("all_levels")));
    ASSERT_TRUE(replay_run_until(level_25_cleared, PASS_LIMIT));
    int score = Player.score, lives = Player.lives;
    EXPECT_GT(score, 0);
    ASSERT_TRUE(replay_run_until(in_play_on_level_1, PASS_LIMIT));
    EXPECT_EQ(Player.score, score);
    EXPECT_EQ(Player.lives, lives);
    EXPECT_EQ(active_balls(), 1);
    EXPECT_EQ((int)balls[0].x, 7);
}

// The same journal gives the same run, pass by pass, every time.
TEST_F(Replay, SameJournalGivesTheSameRun)
{
    std::vector<uint64_t> first;
    for (int run = 0; run < 2; run++) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(demo_replay_start(demo_path("bonuses")));
        while (!replay_pass()) {
        }
        EXPECT_GT(replay_hashes().size(), 1000u);
        if (run == 0)
            first = replay_hashes();
        EXPECT_EQ(replay_hashes(), first);
        demo_replay_finish();
    }
}

}  // namespace
