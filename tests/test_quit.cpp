// Quitting by signal: SIGTERM on every screen of the game, many times over, each ending with status 0.
#include <SDL/SDL.h>
#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdio.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <string>

#include "platform/buttons.h"
#include "platform/events.h"
#include "shell/game.h"
#include "tests/support/button_script.h"
#include "tests/support/game_child.h"
#include "tests/support/shell_romdisk.h"
#include "world/ball.h"

namespace {

enum {
    BATCH = 4,                  // children at once; every scene's run count is a multiple
    CHILD_DEADLINE_MS = 10000,  // a missed signal leaves the child waiting for ever
    NEVER = -1
};

// One scripted press or release, pushed when its poll begins.
struct Press {
    int poll, button, pressed;
};

// What a child does: its presses, a change of the game made at one poll to
// reach a screen quickly, and the poll at which it tells the test that it is
// where the signal should find it: the ready_count-th poll in ready_state.
struct Scene {
    const char *name;
    int runs;
    Press presses[8];
    int press_count;
    int change_poll;
    void (*change)();
    int ready_state;
    int ready_count;
};

// From the title into play: A pressed at poll 0 and released at poll 1.
#define START { 0, BUTTON_A, 1 }, { 1, BUTTON_A, 0 }

static const Scene scenes[] = {
    { "title", 100, {}, 0, NEVER, 0, STATE_TITLE, 1 },
    { "play", 100, { START }, 2, NEVER, 0, STATE_PLAY, 3 },
    // X pressed and released: the pause then waits for the second press.
    { "pause", 100, { START, { 4, BUTTON_X, 1 }, { 5, BUTTON_X, 0 } }, 4,
      NEVER, 0, STATE_PLAY, 6 },
    // No ball left: the next pass finds the level cleared, then its wait.
    { "level_cleared", 20, { START }, 2, 4, balls_clear, STATE_LEVEL_CLEARED, 3 },
    // The dying sequence (70 frames without a poll) is where the signal lands;
    // with no life left it goes on to the game-over slide and its wait.
    { "dying", 8, { START }, 2, 4, [] { game_state = STATE_DYING; }, STATE_DYING, 1 },
    { "game_over", 8, { START }, 2, 4, [] { game_state = STATE_GAME_OVER; },
      STATE_GAME_OVER, 2 },
};

// The child's side: the scene it plays and the pipe it reports on.
const Scene *child_scene;
int child_ready_fd = -1;
int child_polls_in_state;

void child_feed(unsigned poll)
{
    const Scene &scene = *child_scene;
    for (int i = 0; i < scene.press_count; i++) {
        const Press &p = scene.presses[i];
        if (p.poll != (int)poll)
            continue;
        button_push(p.button, p.pressed);
    }
    if ((int)poll == scene.change_poll)
        scene.change();
    if (game_state == scene.ready_state && ++child_polls_in_state == scene.ready_count) {
        char state = (char)game_state;
        if (write(child_ready_fd, &state, 1) != 1)
            _exit(120);
    }
}

// The game, in a child of this test process: start-up, the loop with the
// scene's presses, the normal shutdown. Ends as the game's process would.
[[noreturn]] void child_run(const std::string &dir, const Scene &scene, int ready_fd)
{
    int null_out = open("/dev/null", O_WRONLY);
    if (null_out >= 0)
        dup2(null_out, 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (chdir(dir.c_str()) != 0)
        _exit(121);
    child_scene = &scene;
    child_ready_fd = ready_fd;
    events_set_feed(child_feed);
    game_run();
    game_shutdown();
    SDL_Quit();     // what the game's atexit does when the menu program is missing
    _exit(0);
}

// Reads the child's readiness byte (its game state); -1 when it never came.
int ready_read(int fd, long deadline)
{
    struct pollfd p = { fd, POLLIN, 0 };
    while (child_now_ms() < deadline) {
        int r = poll(&p, 1, (int)(deadline - child_now_ms()));
        if (r < 0 && errno == EINTR)
            continue;
        char state;
        if (r == 1 && read(fd, &state, 1) == 1)
            return state;
        return -1;
    }
    return -1;
}

// One child of a batch: its pid and the pipe it reports on.
struct Child {
    pid_t pid;
    int ready_fd;
};

Child child_start(const std::string &dir, const Scene &scene)
{
    int fds[2];
    if (pipe(fds) != 0)
        return { -1, -1 };
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        child_run(dir, scene, fds[1]);
    }
    close(fds[1]);
    return { pid, fds[0] };
}

// The child reaches the scene, gets a SIGTERM `delay_ms` later and must end
// with status 0. Returns "" or what went wrong.
std::string child_finish(const Child &child, int expected_state, int delay_ms, long deadline,
                         long *exit_ms)
{
    if (child.pid < 0)
        return "fork failed";
    int state = ready_read(child.ready_fd, deadline);
    close(child.ready_fd);
    std::string fault;
    if (state != expected_state)
        fault = "reached state " + std::to_string(state) + " instead;";
    // The pause only varies the moment the signal lands.
    struct timespec pause = { 0, delay_ms * 1000000L };
    nanosleep(&pause, 0);
    kill(child.pid, SIGTERM);
    long sent = child_now_ms();
    int status = 0;     // the exit status, or 128 + the signal
    int ended = child_wait(child.pid, (int)(deadline - sent), &status);
    *exit_ms = child_now_ms() - sent;
    if (!ended) {
        child_kill(child.pid);
        return fault + " still running after the SIGTERM";
    }
    if (status >= 128)
        return fault + " ended by signal " + std::to_string(status - 128);
    if (status != 0)
        return fault + " exit status " + std::to_string(status);
    return fault;
}

class Quit : public ::testing::TestWithParam<int> {};

TEST_P(Quit, SigtermEndsTheGameEveryTime)
{
    if (access("/usr/gp2x/gp2xmenu", X_OK) == 0)
        GTEST_SKIP() << "this machine has the handheld's menu program, which would take over";
    const Scene &scene = scenes[GetParam()];
    int expected_state = scene.ready_state;
    std::string dir = shell_romdisk_make("quit");
    int missed = 0;
    long slowest_ms = 0;
    // A few children at once: each spends most of its time waiting on its frames.
    for (int first = 0; first < scene.runs; first += BATCH) {
        Child batch[BATCH];
        for (Child &child : batch)
            child = child_start(dir, scene);
        long deadline = child_now_ms() + CHILD_DEADLINE_MS;
        for (int i = 0; i < BATCH; i++) {
            long exit_ms = 0;
            std::string fault = child_finish(batch[i], expected_state, i % 3, deadline, &exit_ms);
            if (exit_ms > slowest_ms)
                slowest_ms = exit_ms;
            if (!fault.empty()) {
                ADD_FAILURE() << scene.name << ", run " << first + i << ": " << fault;
                missed++;
            }
        }
    }
    EXPECT_EQ(missed, 0);
    printf("%s: %d runs, slowest exit %ld ms after the SIGTERM\n", scene.name, scene.runs,
           slowest_ms);
}

INSTANTIATE_TEST_SUITE_P(Screens, Quit, ::testing::Range(0, (int)(sizeof scenes / sizeof scenes[0])),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(scenes[info.param].name);
                         });

}  // namespace
