// Leaks: the sanitizer build's game quits cleanly on either SDL library, with an X server or none, its libraries' own memory not counted as ours.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "tests/support/e2e_x11.h"
#include "tests/support/emulator.h"
#include "tests/support/sanitizer.h"
#include "tests/support/game_child.h"
#include "tests/support/shell_romdisk.h"

namespace {

enum { CHILD_MS = 60000 };

// The game in dir with the settings given, ended by a SIGTERM once it is up;
// returns its status and fills *err with its stderr.
int game_quit_status(const std::string &dir, const std::vector<ChildEnv> &env, std::string *err)
{
    std::string out_path = dir + "/stdout.txt", err_path = dir + "/stderr.txt";
    pid_t pid = child_spawn(emulated_command(BALLBURST_BINARY), env, dir, out_path, err_path);
    if (pid <= 0)
        return -1;
    long deadline = child_now_ms() + CHILD_MS;
    int status = -1;
    bool sent = false;
    while (child_now_ms() < deadline && !child_wait(pid, 5, &status)) {
        if (!sent && file_text(out_path).find("Resolution ") != std::string::npos) {
            kill(pid, SIGTERM);
            sent = true;
        }
    }
    child_kill(pid);
    *err = file_text(err_path);
    return status;
}

}  // namespace

// A quit ends with status 0 and no leak report, whichever library runs the
// game and whether the X server is there (SDL then picks another driver) or
// not: what SDL 2, D-Bus and the libraries they load hold to the end is
// theirs, and tests/lsan.supp names them only by library.
TEST(LibraryLeaks, ACleanQuitReportsNoLeakOnEitherLibrary)
{
    if (!under_address_sanitizer())
        GTEST_SKIP() << "only the address sanitizer's build checks for leaks";
    if (under_emulator())
        GTEST_SKIP() << "no address sanitizer under the emulator";
    if (access("/usr/gp2x/gp2xmenu", X_OK) == 0)
        GTEST_SKIP() << "this machine has the handheld's menu program, which would take over";
    for (const char *tool : { "Xvfb", "xdotool" }) {
        std::string missing = tool_missing(tool);
        if (!missing.empty())
            GTEST_SKIP() << missing;
    }
    std::string dir = shell_romdisk_make("library_leaks");
    E2eXServer server;
    std::string why;
    if (!e2e_xvfb_start(&server, dir, &why))
        GTEST_SKIP() << "no X server could be started: " << why;

    const char *asan = getenv("ASAN_OPTIONS");
    // Without the __tls_get_addr hook: the leak checker's tracer has been seen to
    // read a glibc dynamic-TLS block as a range of its own and fault at exit,
    // depending only on where the heap put things.
    std::string asan_options = std::string(asan ? asan : "") + ":detect_leaks=1:intercept_tls_get_addr=0";
    std::string lsan_options = "suppressions=" BALLBURST_SOURCE_DIR "/tests/lsan.supp:print_suppressions=0";
    struct Library {
        const char *name;
        std::string folder;     // put first in the loader's path, or "" for the classic library
    };
    std::vector<Library> libraries = { { "SDL 1.2", "" } };
    if (std::string(SDL12_COMPAT_DIR).empty())
        ADD_FAILURE() << "sdl12-compat is not installed (package libsdl1.2-compat; ./test installs it)";
    else
        libraries.push_back({ "sdl12-compat", SDL12_COMPAT_DIR });
    for (const Library &library : libraries) {
        for (bool x_server : { true, false }) {
            SCOPED_TRACE(std::string(library.name) + (x_server ? ", X11 window" : ", no X server"));
            std::vector<ChildEnv> env = {
                { "ASAN_OPTIONS", asan_options }, { "LSAN_OPTIONS", lsan_options },
                { "LD_LIBRARY_PATH", library.folder }, { "LD_PRELOAD", "" },
                { "SDL_VIDEODRIVER", x_server ? "x11" : "" },
                { "DISPLAY", x_server ? server.display : "" }, { "SDL_AUDIODRIVER", "dummy" },
            };
            std::string err;
            EXPECT_EQ(game_quit_status(dir, env, &err), 0) << err;
            EXPECT_EQ(err.find("LeakSanitizer"), std::string::npos) << err;
        }
    }
    e2e_xvfb_stop(&server);
}
