// Whole-game replays: the real frame loop from the title on scripted and bot-played input.
#include <gtest/gtest.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "platform/buttons.h"
#include "platform/romdisk.h"
#include "shell/game.h"
#include "tests/support/replay.h"
#include "tests/support/replay_bot.h"
#include "world/ball.h"
#include "world/player.h"
#include "world/popup.h"

namespace {

enum { PASS_LIMIT = 60000 };

// The folder holding the romdisk/ that the build makes.
const std::string GAME_DIR = BALLBURST_GAME_DIR;

// ---- conditions the runs stop at

static int in_play_on_level_2() { return game_state == STATE_PLAY && level == 2; }
static int in_play_on_level_1() { return game_state == STATE_PLAY && level == 1; }
static int level_25_cleared() { return game_state == STATE_LEVEL_CLEARED && level == 25; }
static int level_25_cleared_or_title() { return level_25_cleared() || game_state == STATE_TITLE; }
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
    void TearDown() override { replay_finish(); }
};

TEST_F(Replay, LevelOneClearedByShooting)
{
    replay_bot_start(1, GAME_DIR);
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
    replay_bot_start(0, GAME_DIR);   // the player stands still until a ball comes down on it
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
    replay_bot_start(0, GAME_DIR);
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
    replay_bot_start(1, GAME_DIR);
    ASSERT_TRUE(replay_run_until(cleared, PASS_LIMIT));
    // The score a longer game would have brought here; the next level keeps
    // it, and its first hit makes 600.
    Player.score = 599;
    ASSERT_TRUE(replay_run_until(in_play_on_level_2, PASS_LIMIT));
    int lives = Player.lives;
    for (int passes = 0; !past_599() && passes < PASS_LIMIT; passes++) {
        lives = Player.lives;
        ASSERT_EQ(replay_pass(), 0);
    }
    ASSERT_TRUE(past_599());
    EXPECT_EQ(level, 2);
    EXPECT_EQ(Player.lives, lives + 1);
    EXPECT_EQ(fresh_extra_life_popups(), 1);
    // The next points give no more.
    lives = Player.lives;
    int score = Player.score;
    for (int passes = 0; Player.score == score && game_state == STATE_PLAY && passes < PASS_LIMIT;
         passes++)
        ASSERT_EQ(replay_pass(), 0);
    if (game_state == STATE_PLAY) {
        EXPECT_EQ(Player.lives, lives);
    }
    EXPECT_EQ(fresh_extra_life_popups(), 0);
}

TEST_F(Replay, LevelTwentyFiveIsFollowedByLevelOne)
{
    replay_bot_start(1, GAME_DIR);
    level = 25;     // the title builds the level it finds
    ASSERT_TRUE(replay_run_until(in_play, 1));
    EXPECT_EQ(level, 25);
    EXPECT_EQ(active_balls(), 8);
    // Should the bot lose, the next game starts on level 25 again.
    for (int games = 0; !level_25_cleared() && games < 5; games++) {
        replay_run_until(level_25_cleared_or_title, PASS_LIMIT);
        if (at_title())
            level = 25;
    }
    ASSERT_TRUE(level_25_cleared()) << "level " << level;
    int score = Player.score, lives = Player.lives;
    EXPECT_GT(score, 0);
    ASSERT_TRUE(replay_run_until(in_play_on_level_1, PASS_LIMIT));
    EXPECT_EQ(Player.score, score);
    EXPECT_EQ(Player.lives, lives);
    EXPECT_EQ(active_balls(), 1);
    EXPECT_EQ((int)balls[0].x, 7);
}

TEST_F(Replay, SameScriptGivesTheSameRun)
{
    enum { PASSES = 1500 };
    replay_bot_start(1, GAME_DIR);
    for (int i = 0; i < PASSES; i++)
        ASSERT_EQ(replay_pass(), 0);
    std::vector<uint64_t> played = replay_hashes();
    std::vector<ReplayInput> script = replay_pushed();
    replay_finish();
    ASSERT_GT(script.size(), 10u);

    for (int run = 0; run < 2; run++) {
        SCOPED_TRACE(run);
        replay_start(script, REPLAY_BOT_POLL_LIMIT, GAME_DIR);
        for (int i = 0; i < PASSES; i++)
            ASSERT_EQ(replay_pass(), 0);
        EXPECT_EQ(replay_hashes(), played);
        replay_finish();
    }

    // One fire press moved a poll later makes a different run.
    for (size_t i = 0; i < script.size(); i++)
        if (script[i].button == BUTTON_A && script[i].poll > 100) {
            script[i].poll += 1;
            break;
        }
    replay_start(script, REPLAY_BOT_POLL_LIMIT, GAME_DIR);
    for (int i = 0; i < PASSES; i++)
        ASSERT_EQ(replay_pass(), 0);
    EXPECT_NE(replay_hashes(), played);
}

}  // namespace
