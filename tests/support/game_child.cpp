// tests/support/game_child.cpp -- child processes of the tests: the real game, a tool, a server; spawn, wait, kill
#include "tests/support/game_child.h"

#include "tests/support/emulator.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { WAIT_STEP_MS = 2 };

long child_now_ms()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000L + ts.tv_nsec / 1000000L;
}

void child_sleep_ms(int ms)
{
    struct timespec ts = { ms / 1000, (ms % 1000) * 1000000L };
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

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

// In the child: fd becomes target, opened from path (or /dev/null).
static void child_redirect(const std::string &path, int target)
{
    const char *name = path.empty() ? "/dev/null" : path.c_str();
    int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        _exit(127);
    dup2(fd, target);
    close(fd);
}

static pid_t spawn_with(const std::vector<std::string> &argv, const std::vector<ChildEnv> &env,
                        const std::string &dir, const std::string &out_path,
                        const std::string &err_path, int keep_fd, int out_pipe)
{
    pid_t pid = fork();
    if (pid != 0)
        return pid;
    // The child: its own process group, and killed should the test die without
    // its clean-up, so no server or game outlives a crashed test.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    int null_in = open("/dev/null", O_RDONLY);
    if (null_in >= 0) {
        dup2(null_in, 0);
        close(null_in);
    }
    if (out_pipe >= 0) {
        dup2(out_pipe, 1);
        close(out_pipe);
    } else {
        child_redirect(out_path, 1);
    }
    child_redirect(err_path, 2);
    for (int fd = 3; fd < 1024; fd++)
        if (fd != keep_fd)
            close(fd);
    for (const ChildEnv &setting : env) {
        if (setting.value.empty())
            unsetenv(setting.name.c_str());
        else
            setenv(setting.name.c_str(), setting.value.c_str(), 1);
    }
    if (!dir.empty() && chdir(dir.c_str()) != 0)
        _exit(127);
    signal(SIGTERM, SIG_DFL);
    signal(SIGPIPE, SIG_DFL);
    std::vector<char *> args;
    for (const std::string &arg : argv)
        args.push_back(const_cast<char *>(arg.c_str()));
    args.push_back(0);
    execvp(args[0], args.data());
    _exit(127);
}

pid_t child_spawn(const std::vector<std::string> &argv, const std::vector<ChildEnv> &env,
                  const std::string &dir, const std::string &out_path,
                  const std::string &err_path, int keep_fd)
{
    return spawn_with(argv, env, dir, out_path, err_path, keep_fd, -1);
}

static int status_code(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

// Reaps pid if it ended: 1 with *raw set to its wait status, 0 while it runs,
// -1 when it is no child of ours.
static int reaped(pid_t pid, int *raw)
{
    pid_t done = waitpid(pid, raw, WNOHANG);
    return done == pid ? 1 : done < 0 ? -1 : 0;
}

int child_wait(pid_t pid, int timeout_ms, int *status)
{
    long deadline = child_now_ms() + timeout_ms;
    for (;;) {
        int raw = 0;
        int r = reaped(pid, &raw);
        if (r == 1) {
            *status = status_code(raw);
            return 1;
        }
        if (r < 0 || child_now_ms() >= deadline)
            return 0;
        child_sleep_ms(WAIT_STEP_MS);
    }
}

void child_kill(pid_t pid)
{
    if (pid <= 0)
        return;
    int raw = 0;
    if (waitpid(pid, &raw, WNOHANG) != 0)
        return;     // already reaped, or ended and reaped now
    kill(pid, SIGKILL);
    waitpid(pid, &raw, 0);
}

std::string child_output(const std::vector<std::string> &argv, const std::vector<ChildEnv> &env,
                         int *status, int timeout_ms)
{
    std::string out;
    *status = -1;
    int fds[2];
    if (pipe(fds) != 0)
        return out;
    pid_t pid = spawn_with(argv, env, "", "", "", -1, fds[1]);
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return out;
    }
    long deadline = child_now_ms() + timeout_ms;
    char buf[65536];
    for (;;) {
        long left = deadline - child_now_ms();
        if (left <= 0)
            break;
        struct pollfd p = { fds[0], POLLIN, 0 };
        int ready = poll(&p, 1, (int)left);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        out.append(buf, (size_t)n);
    }
    close(fds[0]);
    long left = deadline - child_now_ms();
    if (!child_wait(pid, left > 0 ? (int)left : 0, status)) {
        child_kill(pid);
        *status = -1;
    }
    return out;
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
                       int timeout_ms, const char *audio_driver,
                       const std::vector<std::string> &args)
{
    std::string out_path = dir + "/stdout.txt", err_path = dir + "/stderr.txt";
    GameRun run = { 0, -1, 0, "", "" };
    std::vector<std::string> argv = emulated_command(BALLBURST_BINARY);
    argv.insert(argv.end(), args.begin(), args.end());
    pid_t pid = child_spawn(argv,
                            { { "SDL_VIDEODRIVER", video_driver }, { "SDL_AUDIODRIVER", audio_driver } },
                            dir, out_path, err_path);
    if (pid < 0)
        return run;
    bool sent = false;
    int raw = 0;
    int done = 0;
    for (long deadline = child_now_ms() + timeout_ms; child_now_ms() < deadline;) {
        done = reaped(pid, &raw);
        if (done)
            break;
        if (terminate && !sent && started(out_path)) {
            kill(pid, SIGTERM);
            sent = true;
        }
        child_sleep_ms(WAIT_STEP_MS);
    }
    if (done == 1) {
        run.exited = WIFEXITED(raw);
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
    } else {
        child_kill(pid);
    }
    run.out = file_text(out_path);
    run.err = file_text(err_path);
    return run;
}
