// tests/support/game_child.cpp -- the real game binary run as a child process
#include "tests/support/game_child.h"

#include "tests/support/emulator.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

enum { POLL_STEP_MS = 2 };

std::string tool_missing(const char *program)
{
    const char *path = getenv("PATH");
    std::string folders = path ? path : "";
    size_t start = 0;
    for (;;) {
        size_t colon = folders.find(':', start);
        std::string folder = folders.substr(start, colon == std::string::npos ? colon : colon - start);
        if (access(((folder.empty() ? "." : folder) + "/" + program).c_str(), X_OK) == 0)
            return "";
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    return std::string(program) + " is not installed (./test installs it)";
}

static void pause_ms(int ms)
{
    struct timespec ts = { ms / 1000, (ms % 1000) * 1000000L };
    nanosleep(&ts, 0);
}

// The game installs its SIGTERM handler right after SDL starts and only then
// prints its first line, with stdout line-buffered: once that line is in the
// file, a SIGTERM becomes a quit. (The signal mask in /proc is no sign of this:
// under an emulator such as qemu-user it shows the emulator's own handlers.)
static bool started(const std::string &out_path)
{
    return file_text(out_path).find("Found ") != std::string::npos;
}

GameRun game_child_run(const std::string &dir, const char *video_driver, bool terminate,
                       int timeout_ms, const char *audio_driver)
{
    std::string out_path = dir + "/stdout.txt", err_path = dir + "/stderr.txt";
    std::vector<std::string> command = emulated_command(BALLBURST_BINARY);
    std::vector<char *> argv;
    for (std::string &word : command)
        argv.push_back(&word[0]);
    argv.push_back(0);
    pid_t pid = fork();
    if (pid == 0) {
        int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || chdir(dir.c_str()) != 0)
            _exit(127);
        dup2(out, 1);
        dup2(err, 2);
        setenv("SDL_VIDEODRIVER", video_driver, 1);
        setenv("SDL_AUDIODRIVER", audio_driver, 1);
        signal(SIGTERM, SIG_DFL);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    GameRun run = { 0, -1, 0, "", "" };
    if (pid < 0)
        return run;
    bool sent = false;
    bool done = false;
    int status = 0;
    for (int waited = 0; waited < timeout_ms; waited += POLL_STEP_MS) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            done = true;
            break;
        }
        if (terminate && !sent && started(out_path)) {
            kill(pid, SIGTERM);
            sent = true;
        }
        pause_ms(POLL_STEP_MS);
    }
    if (!done) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    } else {
        run.exited = WIFEXITED(status);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    run.out = file_text(out_path);
    run.err = file_text(err_path);
    return run;
}
