// platform/signals.h -- SIGINT and SIGTERM turned into a quit that the event poll delivers
#pragma once

// Installs the game's own SIGINT and SIGTERM handlers over SDL's. Called right
// after SDL starts: SDL 1.2's handler pushes a quit event from inside the
// signal, which deadlocks when the signal lands while the game thread holds
// the event queue's lock. Ours only set a flag.
void signals_install();

// 1 once when a SIGINT or SIGTERM arrived since the last call, then 0 again.
int signals_quit_take();
