// tests/support/demo_replay.h -- a recorded game of tests/demos/ played in this process
#pragma once
#include <string>

// The recorded games and their expected summaries, in the source tree.
std::string demo_dir();
std::string demo_path(const std::string &name);     // demo_dir()/NAME.demo

// A replay (tests/support/replay.h) whose input is the journal at path: fresh
// globals and start-up, then the journal delivers its events at their polls.
// Returns 0, with a test failure, when the journal does not load.
int demo_replay_start(const std::string &path);
// Drops the journal and finishes the replay.
void demo_replay_finish();
