// tests/support/game_child.h -- the real game binary run as a child process
#pragma once
#include <string>
#include <vector>

// How a child process of the game ended, and what it wrote.
struct GameRun {
    int exited;     // 1 when it ended by exit
    int status;     // its exit status, or -1
    int signal;     // the signal that ended it, or 0
    std::string out, err;
};

// Runs the real game in dir with the given video driver and the dummy audio
// driver. With terminate, sends one SIGTERM once SDL is up (SDL turns it into
// a quit event). A child that outlives timeout_ms is killed and counts as not exited.
// args follow the program's name on its command line.
GameRun game_child_run(const std::string &dir, const char *video_driver, bool terminate,
                       int timeout_ms, const std::vector<std::string> &args = {});

// The whole content of a file, or "" when it cannot be read.
std::string file_text(const std::string &path);
