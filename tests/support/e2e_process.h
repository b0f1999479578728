// tests/support/e2e_process.h -- child processes for the end-to-end tests: spawn, wait, kill, run a tool
#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

#include "tests/support/game_child.h"

// One NAME=VALUE setting for a child, set over the test's own environment;
// an empty value removes the variable.
struct E2eEnv {
    std::string name, value;
};

// Starts argv[0] (looked up in PATH) in dir (empty: the test's own), with the
// settings applied and its stdout and stderr sent to the given files (empty:
// /dev/null). keep_fd, when not -1, stays open in the child. Returns the pid,
// or -1 when fork failed; a program that cannot be run exits with status 127.
pid_t e2e_spawn(const std::vector<std::string> &argv, const std::vector<E2eEnv> &env,
                const std::string &dir, const std::string &out_path,
                const std::string &err_path, int keep_fd = -1);

// Waits up to timeout_ms for pid to end. Returns 1 with *status set to its
// exit status (or 128 + signal), 0 when it still runs.
int e2e_wait(pid_t pid, int timeout_ms, int *status);

// Kills pid with SIGKILL and reaps it; nothing for pid <= 0 or one already reaped.
void e2e_kill(pid_t pid);

// Runs a tool to its end with DISPLAY set to display and returns what it wrote
// on stdout; *status is its exit status, or -1 when it ran past timeout_ms and
// was killed.
std::string e2e_tool(const std::string &display, const std::vector<std::string> &argv,
                     int *status, int timeout_ms = 20000);

// Milliseconds on the monotonic clock, and a sleep between screen polls.
long e2e_now_ms();
void e2e_sleep_ms(int ms);

