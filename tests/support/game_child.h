// tests/support/game_child.h -- the real game binary run as a child process
#pragma once
#include <string>

#include "tests/support/files.h"

// How a child process of the game ended, and what it wrote.
struct GameRun {
    int exited;     // 1 when it ended by exit
    int status;     // its exit status, or -1
    int signal;     // the signal that ended it, or 0
    std::string out, err;
};

// Runs the real game in dir with the given video and audio drivers. With
// terminate, sends one SIGTERM once the game has printed its first line (its
// handler is in place by then and turns the signal into a quit). A child that
// outlives timeout_ms is killed and counts as not exited.
GameRun game_child_run(const std::string &dir, const char *video_driver, bool terminate,
                       int timeout_ms, const char *audio_driver = "dummy");

// Why a test that runs program cannot run here: "" when program is on PATH,
// else a reason for GTEST_SKIP naming it.
std::string tool_missing(const char *program);
