// tests/support/e2e_process.cpp -- child processes for the end-to-end tests
#include "tests/support/e2e_process.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { WAIT_STEP_MS = 2 };

long e2e_now_ms()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000L + ts.tv_nsec / 1000000L;
}

void e2e_sleep_ms(int ms)
{
    struct timespec ts = { ms / 1000, (ms % 1000) * 1000000L };
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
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

static pid_t spawn_with(const std::vector<std::string> &argv, const std::vector<E2eEnv> &env,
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
    for (const E2eEnv &setting : env) {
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

pid_t e2e_spawn(const std::vector<std::string> &argv, const std::vector<E2eEnv> &env,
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

int e2e_wait(pid_t pid, int timeout_ms, int *status)
{
    long deadline = e2e_now_ms() + timeout_ms;
    for (;;) {
        int raw = 0;
        pid_t done = waitpid(pid, &raw, WNOHANG);
        if (done == pid) {
            *status = status_code(raw);
            return 1;
        }
        if (done < 0)
            return 0;
        if (e2e_now_ms() >= deadline)
            return 0;
        e2e_sleep_ms(WAIT_STEP_MS);
    }
}

void e2e_kill(pid_t pid)
{
    if (pid <= 0)
        return;
    int raw = 0;
    if (waitpid(pid, &raw, WNOHANG) != 0)
        return;     // already reaped, or ended and reaped now
    kill(pid, SIGKILL);
    waitpid(pid, &raw, 0);
}

std::string e2e_tool(const std::string &display, const std::vector<std::string> &argv,
                     int *status, int timeout_ms)
{
    std::string out;
    *status = -1;
    int fds[2];
    if (pipe(fds) != 0)
        return out;
    pid_t pid = spawn_with(argv, { { "DISPLAY", display } }, "", "", "", -1, fds[1]);
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return out;
    }
    long deadline = e2e_now_ms() + timeout_ms;
    char buf[65536];
    for (;;) {
        long left = deadline - e2e_now_ms();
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
    long left = deadline - e2e_now_ms();
    if (!e2e_wait(pid, left > 0 ? (int)left : 0, status)) {
        e2e_kill(pid);
        *status = -1;
    }
    return out;
}
