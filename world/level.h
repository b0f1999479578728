// world/level.h -- the 25 level layouts
#pragma once

// Empties the world's tables and builds the layout of level (1..25).
void level_setup(int level);
