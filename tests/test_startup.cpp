// Start-up and shutdown of the real game binary, run as a child process.
#include <gtest/gtest.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "tests/support/headless.h"
#include "tests/support/shell_romdisk.h"

namespace {

enum { CHILD_TIMEOUT_MS = 60000, POLL_STEP_MS = 2 };

struct RunResult {
    int exited;     // 1 when the child ended by exit, not by a signal
    int status;     // its exit status
    std::string out, err;
};

std::string file_text(const std::string &path)
{
    std::string text;
    FILE *f = fopen(path.c_str(), "rb");
    if (!f)
        return text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    fclose(f);
    return text;
}

void pause_ms(int ms)
{
    struct timespec ts = { ms / 1000, (ms % 1000) * 1000000L };
    nanosleep(&ts, 0);
}

// Whether the process has its own handler for SIGTERM, which SDL installs
// when it starts its video; from then on SIGTERM arrives as SDL_QUIT.
bool catches_sigterm(pid_t pid)
{
    std::string status = file_text("/proc/" + std::to_string(pid) + "/status");
    size_t at = status.find("SigCgt:");
    if (at == std::string::npos)
        return false;
    unsigned long long mask = strtoull(status.c_str() + at + 7, 0, 16);
    return (mask >> (SIGTERM - 1)) & 1;
}

// Runs the game in dir with the dummy drivers (or the given video driver).
// With terminate, sends SIGTERM once SDL is up. A child that outlives the
// timeout is killed and counts as not exited.
RunResult run_game(const std::string &dir, const char *video_driver, bool terminate)
{
    std::string out_path = dir + "/stdout.txt", err_path = dir + "/stderr.txt";
    pid_t pid = fork();
    if (pid == 0) {
        int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || chdir(dir.c_str()) != 0)
            _exit(127);
        dup2(out, 1);
        dup2(err, 2);
        setenv("SDL_VIDEODRIVER", video_driver, 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        signal(SIGTERM, SIG_DFL);
        execl(BALLBURST_BINARY, BALLBURST_BINARY, (char *)0);
        _exit(127);
    }
    RunResult result = { 0, -1, "", "" };
    if (pid < 0)
        return result;
    bool sent = false;
    int status = 0;
    for (int waited = 0; waited < CHILD_TIMEOUT_MS; waited += POLL_STEP_MS) {
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            result.exited = WIFEXITED(status);
            result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        if (terminate && !sent && catches_sigterm(pid)) {
            kill(pid, SIGTERM);
            sent = true;
        }
        pause_ms(POLL_STEP_MS);
    }
    if (!result.exited && waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    result.out = file_text(out_path);
    result.err = file_text(err_path);
    return result;
}

bool has(const std::string &text, const char *part)
{
    return text.find(part) != std::string::npos;
}

TEST(Startup, WithoutRomdiskTheSheetLoadFailsAfterTheSilentSoundLoads)
{
    RunResult r = run_game(scratch_dir("startup_empty"), "dummy", false);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Found 0 joysticks\nResolution 320x240\n");
    // The one message is the picture's: the five missing sounds say nothing.
    EXPECT_EQ(r.err.rfind("Error: ", 0), 0u) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

TEST(Startup, SdlThatCannotStartEndsWithItsMessage)
{
    RunResult r = run_game(scratch_dir("startup_no_video"), "no_such_video_driver", false);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("Unable to initialize SDL: ", 0), 0u) << r.err;
}

TEST(Startup, QuitAtTheTitleEndsWithStatusZeroWhenTheMenuIsMissing)
{
    if (access("/usr/gp2x/gp2xmenu", X_OK) == 0)
        GTEST_SKIP() << "this machine has the handheld's menu program";
    RunResult r = run_game(shell_romdisk_make("startup_quit"), "dummy", true);
    ASSERT_TRUE(r.exited) << r.err;
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(has(r.out, "Found 0 joysticks\n")) << r.out;
    EXPECT_TRUE(has(r.out, "Resolution 320x240\n")) << r.out;
    EXPECT_EQ(r.err, "");
}

}  // namespace
