// Quitting by signal: SIGTERM at the title and in play, many times over, each ending cleanly.
#include <SDL/SDL.h>
#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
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
#include "tests/support/shell_romdisk.h"

namespace {

enum {
    RUNS = 100,
    BATCH = 4,                  // RUNS is a multiple of it
    CHILD_DEADLINE_MS = 10000,  // a missed signal leaves the child waiting for ever
    NO_POLL = -1
};

// One scripted press or release, pushed when its poll begins.
struct Press {
    int poll, button, pressed;
};

// What a child does: its presses, and the poll at which it tells the test it
// is where the signal should find it.
struct Scene {
    const char *name;
    Press presses[4];
    int press_count;
    int ready_poll;
};

static const Scene scenes[] = {
    // The title's wait polls from its first pass on.
    { "title", {}, 0, 0 },
    // A starts the game at poll 1; from poll 2 on every poll ends a play pass.
    { "play", { { 0, BUTTON_A, 1 }, { 1, BUTTON_A, 0 } }, 2, 4 },
};

// The child's side: the scene it plays and the pipe it reports on.
const Scene *child_scene;
int child_ready_fd = -1;

void child_feed(unsigned poll)
{
    for (int i = 0; i < child_scene->press_count; i++) {
        const Press &p = child_scene->presses[i];
        if (p.poll != (int)poll)
            continue;
        button_push(p.button, p.pressed);
    }
    if ((int)poll == child_scene->ready_poll) {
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

long now_ms()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000L + ts.tv_nsec / 1000000L;
}

// Waits for the child to end; returns 1 with its raw wait status, or 0 after the deadline.
int child_wait(pid_t pid, long deadline, int *status)
{
    while (now_ms() < deadline) {
        if (waitpid(pid, status, WNOHANG) == pid)
            return 1;
        struct timespec step = { 0, 1000000L };
        nanosleep(&step, 0);
    }
    return 0;
}

// Reads the child's readiness byte (its game state); -1 when it never came.
int ready_read(int fd, long deadline)
{
    struct pollfd p = { fd, POLLIN, 0 };
    while (now_ms() < deadline) {
        int r = poll(&p, 1, (int)(deadline - now_ms()));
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
std::string child_finish(const Child &child, int expected_state, int delay_ms, long deadline)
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
    int status = 0;
    if (!child_wait(child.pid, deadline, &status)) {
        kill(child.pid, SIGKILL);
        waitpid(child.pid, &status, 0);
        return fault + " still running after the SIGTERM";
    }
    if (!WIFEXITED(status))
        return fault + " ended by signal " + std::to_string(WTERMSIG(status));
    if (WEXITSTATUS(status) != 0)
        return fault + " exit status " + std::to_string(WEXITSTATUS(status));
    return fault;
}

class Quit : public ::testing::TestWithParam<int> {};

TEST_P(Quit, SigtermEndsTheGameEveryTime)
{
    if (access("/usr/gp2x/gp2xmenu", X_OK) == 0)
        GTEST_SKIP() << "this machine has the handheld's menu program, which would take over";
    const Scene &scene = scenes[GetParam()];
    int expected_state = GetParam() == 0 ? STATE_TITLE : STATE_PLAY;
    std::string dir = shell_romdisk_make("quit");
    int missed = 0;
    // A few children at once: each spends most of its time waiting on its frames.
    for (int first = 0; first < RUNS; first += BATCH) {
        Child batch[BATCH];
        for (Child &child : batch)
            child = child_start(dir, scene);
        long deadline = now_ms() + CHILD_DEADLINE_MS;
        for (int i = 0; i < BATCH; i++) {
            std::string fault = child_finish(batch[i], expected_state, i % 3, deadline);
            if (!fault.empty()) {
                ADD_FAILURE() << scene.name << ", run " << first + i << ": " << fault;
                missed++;
            }
        }
    }
    EXPECT_EQ(missed, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, Quit, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(scenes[info.param].name);
                         });

}  // namespace
