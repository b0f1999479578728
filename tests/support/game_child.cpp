// tests/support/game_child.cpp -- the real game binary run as a child process
#include "tests/support/game_child.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { POLL_STEP_MS = 2 };

std::string file_text(const std::string &path)
{
    std::string text;
    FILE *f = fopen(path.c_str(), "rb");
    if (!f)
        return text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    fclose(f);
    return text;
}

static void pause_ms(int ms)
{
    struct timespec ts = { ms / 1000, (ms % 1000) * 1000000L };
    nanosleep(&ts, 0);
}

// SDL installs its own SIGTERM handler when its video starts; from then on
// the signal arrives as a quit event.
static bool catches_sigterm(pid_t pid)
{
    std::string status = file_text("/proc/" + std::to_string(pid) + "/status");
    size_t at = status.find("SigCgt:");
    if (at == std::string::npos)
        return false;
    unsigned long long mask = strtoull(status.c_str() + at + 7, 0, 16);
    return (mask >> (SIGTERM - 1)) & 1;
}

GameRun game_child_run(const std::string &dir, const char *video_driver, bool terminate,
                       int timeout_ms, const std::vector<std::string> &args)
{
    std::string out_path = dir + "/stdout.txt", err_path = dir + "/stderr.txt";
    std::vector<char *> argv;
    argv.push_back((char *)BALLBURST_BINARY);
    for (const std::string &arg : args)
        argv.push_back((char *)arg.c_str());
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
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        signal(SIGTERM, SIG_DFL);
        execv(BALLBURST_BINARY, argv.data());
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
        if (terminate && !sent && catches_sigterm(pid)) {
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
