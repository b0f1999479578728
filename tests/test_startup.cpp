// Start-up and shutdown of the real game binary, run as a child process.
#include <gtest/gtest.h>
#include <stdio.h>
#include <ctype.h>
#include <stdlib.h>
#include <string>

#include "tests/support/game_child.h"
#include "tests/support/headless.h"
#include "tests/support/shell_romdisk.h"

namespace {

enum { CHILD_TIMEOUT_MS = 60000 };

// Runs the game in dir with the dummy drivers (or the given video driver).
GameRun run_game(const std::string &dir, const char *video_driver, bool terminate,
                 const char *audio_driver = "dummy")
{
    return game_child_run(dir, video_driver, terminate, CHILD_TIMEOUT_MS, audio_driver);
}

bool has(const std::string &text, const char *part)
{
    return text.find(part) != std::string::npos;
}

TEST(Startup, WithoutRomdiskTheSheetLoadFailsAfterTheSilentSoundLoads)
{
    GameRun r = run_game(scratch_dir("startup_empty"), "dummy", false);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Found 0 joysticks\nResolution 320x240\n");
    // The one message is the picture's: the five missing sounds say nothing.
    EXPECT_EQ(r.err.rfind("Error: ", 0), 0u) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

TEST(Startup, SdlThatCannotStartEndsWithItsMessage)
{
    GameRun r = run_game(scratch_dir("startup_no_video"), "no_such_video_driver", false);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("Unable to initialize SDL: ", 0), 0u) << r.err;
}

TEST(Startup, QuitAtTheTitleEndsWithStatusZeroWhenTheMenuIsMissing)
{
    if (access("/usr/gp2x/gp2xmenu", X_OK) == 0)
        GTEST_SKIP() << "this machine has the handheld's menu program";
    GameRun r = run_game(shell_romdisk_make("startup_quit"), "dummy", true);
    ASSERT_TRUE(r.exited) << r.err;
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(has(r.out, "Found 0 joysticks\n")) << r.out;
    EXPECT_TRUE(has(r.out, "Resolution 320x240\n")) << r.out;
    EXPECT_EQ(r.err, "");
}

// The missing joystick leaves its text as SDL's last error; the audio message
// must not repeat it. (The classic library fails to open the device; sdl12-compat
// already refuses the driver when SDL starts.)
TEST(Startup, WithoutAnAudioDriverTheMessageNamesTheAudio)
{
    GameRun r = run_game(shell_romdisk_make("startup_no_audio"), "dummy", false,
                         "no_such_audio_driver");
    ASSERT_TRUE(r.exited) << r.err;
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.find("joystick"), std::string::npos) << r.err;
    std::string lower;
    for (char c : r.err)
        lower += (char)tolower((unsigned char)c);
    EXPECT_TRUE(has(lower, "audio")) << r.err;
    size_t colon = r.err.find(": ");
    ASSERT_NE(colon, std::string::npos) << r.err;
    EXPECT_GT(r.err.size(), colon + 3) << "no reason after the colon: " << r.err;
}

}  // namespace
