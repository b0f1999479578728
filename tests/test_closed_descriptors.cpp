// Started with standard input, output or error closed, the game still opens its window and quits cleanly.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "tests/support/e2e_x11.h"
#include "tests/support/emulator.h"
#include "tests/support/game_child.h"
#include "tests/support/shell_romdisk.h"

namespace {

enum {
    WINDOW_MS = 20000,  // from the start to a visible window
    QUIT_MS = 10000     // from the SIGTERM to the end
};

// The game with the X11 driver on the server's display and the given
// descriptors closed, everything else of the test's own left behind.
pid_t game_start_closed(const E2eXServer &server, const std::string &dir,
                        const std::vector<int> &closed)
{
    std::vector<std::string> command = emulated_command(BALLBURST_BINARY);
    pid_t pid = fork();
    if (pid != 0)
        return pid;
    setpgid(0, 0);
    for (int fd = 3; fd < 1024; fd++)
        close(fd);
    for (int fd : closed)
        close(fd);
    setenv("DISPLAY", server.display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    signal(SIGTERM, SIG_DFL);
    if (chdir(dir.c_str()) != 0)
        _exit(126);
    std::vector<char *> argv;
    for (std::string &word : command)
        argv.push_back(&word[0]);
    argv.push_back(0);
    execvp(argv[0], argv.data());
    _exit(127);
}

// With a descriptor closed, the X connection used to take its number and the
// game's first lines went into the X protocol stream: it exited with an X
// error, or blocked for ever once both output and error were closed.
TEST(ClosedDescriptors, TheGameOpensItsWindowAndQuitsOnSigterm)
{
    for (const char *tool : { "Xvfb", "xdotool" }) {
        std::string missing = tool_missing(tool);
        if (!missing.empty())
            GTEST_SKIP() << missing;
    }
    if (access("/usr/gp2x/gp2xmenu", X_OK) == 0)
        GTEST_SKIP() << "this machine has the handheld's menu program, which would take over";
    std::string dir = shell_romdisk_make("closed_descriptors");
    E2eXServer server;
    std::string why;
    if (!e2e_xvfb_start(&server, dir, &why))
        GTEST_SKIP() << "no X server could be started: " << why;

    const std::vector<int> cases[] = { { 1 }, { 2 }, { 1, 2 }, { 0, 1, 2 } };
    for (const std::vector<int> &closed : cases) {
        std::string name = "closed:";
        for (int fd : closed)
            name += " " + std::to_string(fd);
        SCOPED_TRACE(name);
        pid_t game = game_start_closed(server, dir, closed);
        ASSERT_GT(game, 0);
        std::string window = e2e_window_find(server, "ballburst", WINDOW_MS);
        EXPECT_NE(window, "") << "no window appeared";
        kill(game, SIGTERM);
        int status = -1;
        if (!child_wait(game, QUIT_MS, &status)) {
            child_kill(game);
            ADD_FAILURE() << "still running after the SIGTERM";
            continue;
        }
        EXPECT_EQ(status, 0);
    }
    e2e_xvfb_stop(&server);
}

}  // namespace
