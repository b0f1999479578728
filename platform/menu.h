// platform/menu.h -- handing the handheld back to its menu program
#pragma once

// Changes to "/usr/gp2x" and replaces the process with "/usr/gp2x/gp2xmenu".
// Returns only when the menu program cannot be started.
void menu_exec();
