// platform/descriptors.h -- standard input, output and error made sure to be open
#pragma once

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. Called
// first thing, before SDL: a closed one would otherwise be the next file
// opened (the X connection, say), and the game's messages would go into it.
void standard_descriptors_open();
