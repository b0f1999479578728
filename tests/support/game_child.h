// tests/support/game_child.h -- child processes of the tests: the real game, a tool, a server; spawn, wait, kill
#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

#include "tests/support/files.h"

// ---- any program

// One NAME=VALUE setting for a child, set over the test's own environment;
// an empty value removes the variable.
struct ChildEnv {
    std::string name, value;
};

// Starts argv[0] (looked up in PATH) in dir (empty: the test's own), with the
// settings applied and its stdout and stderr sent to the given files (empty:
// /dev/null). keep_fd, when not -1, stays open in the child; every other
// descriptor past stderr is closed. The child has its own process group and is
// killed should the test die first. Returns the pid, or -1 when fork failed; a
// program that cannot be run exits with status 127.
pid_t child_spawn(const std::vector<std::string> &argv, const std::vector<ChildEnv> &env,
                  const std::string &dir, const std::string &out_path,
                  const std::string &err_path, int keep_fd = -1);

// Waits up to timeout_ms for pid to end. Returns 1 with *status set to its
// exit status (or 128 + signal), 0 when it still runs.
int child_wait(pid_t pid, int timeout_ms, int *status);

// Kills pid with SIGKILL and reaps it; nothing for pid <= 0 or one already reaped.
void child_kill(pid_t pid);

// Runs a program to its end with the settings applied and returns what it
// wrote on stdout; *status is its exit status, or -1 when it ran past
// timeout_ms and was killed.
std::string child_output(const std::vector<std::string> &argv, const std::vector<ChildEnv> &env,
                         int *status, int timeout_ms = 20000);

// Milliseconds on the monotonic clock, and a sleep between two polls of a child.
long child_now_ms();
void child_sleep_ms(int ms);

// Why a test that runs program cannot run here: "" when program is on PATH,
// else a reason for GTEST_SKIP naming it.
std::string tool_missing(const char *program);

// ---- the game

// How a child process of the game ended, and what it wrote.
struct GameRun {
    int exited;     // 1 when it ended by exit
    int status;     // its exit status, or -1
    int signal;     // the signal that ended it, or 0
    std::string out, err;
};

// Runs the real game in dir with the given video and audio drivers, its output
// in dir's stdout.txt and stderr.txt. With terminate, sends one SIGTERM once
// the game has printed its first line (its handler is in place by then and
// turns the signal into a quit). A child that outlives timeout_ms is killed
// and counts as not exited. args follow the program's name on its command line.
GameRun game_child_run(const std::string &dir, const char *video_driver, bool terminate,
                       int timeout_ms, const char *audio_driver = "dummy",
                       const std::vector<std::string> &args = {});
