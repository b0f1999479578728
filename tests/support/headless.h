// tests/support/headless.h -- SDL with the dummy video and audio drivers, for tests
#pragma once
#include <string>

// Sets the dummy drivers, starts SDL's video and makes `screen` a 320x240
// 16-bit surface, as start-up does. Safe to call from every test.
void headless_video();

// Also opens the (dummy) audio device with the game's own audio_init.
void headless_audio();

// A fresh empty folder under the build tree, for fixtures that need files;
// it is the running test's own, so tests in parallel never share one.
std::string scratch_dir(const std::string &name);
