// tests/support/headless.cpp -- SDL with the dummy drivers, for tests
#include "tests/support/headless.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string>

#include "graphics/image.h"
#include "sound/sound.h"

void headless_video()
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_NOPARACHUTE);
        // As the game does: SDL is shut down before the process ends. A test
        // that exits with the audio device open otherwise leaves SDL's audio
        // thread running while the libraries unload (sdl12-compat's then
        // calls through a cleared pointer).
        static int registered;
        if (!registered) {
            atexit(SDL_Quit);
            registered = 1;
        }
    }
    if (!screen)
        screen = SDL_SetVideoMode(SCREEN_W, SCREEN_H, SCREEN_BPP, SDL_HWSURFACE | SDL_DOUBLEBUF);
}

void headless_audio()
{
    static int opened;
    headless_video();
    if (!SDL_WasInit(SDL_INIT_AUDIO))
        SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (!opened) {
        audio_init();
        opened = 1;
    }
}

std::string scratch_dir(const std::string &name)
{
    // Each test runs as a process of its own, in parallel with the others: the
    // folder carries the test's name, so no two tests share one.
    std::string dir = std::string(BALLBURST_BINARY_DIR) + "/scratch/" + name;
    if (const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info())
        dir += std::string("/") + test->test_suite_name() + "." + test->name();
    std::string command = "rm -rf '" + dir + "' && mkdir -p '" + dir + "'";
    if (system(command.c_str()) != 0)
        abort();
    return dir;
}
