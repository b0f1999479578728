// platform/signals.cpp -- SIGINT and SIGTERM turned into a quit that the event poll delivers
#include "platform/signals.h"

#include <signal.h>

static volatile sig_atomic_t quit_signalled;

// Only what is safe inside a signal handler: one flag set.
static void quit_signal_catch(int)
{
    quit_signalled = 1;
}

void signals_install()
{
    struct sigaction action = {};
    action.sa_handler = quit_signal_catch;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, 0);
    sigaction(SIGTERM, &action, 0);
}

int signals_quit_take()
{
    if (!quit_signalled)
        return 0;
    quit_signalled = 0;
    return 1;
}
