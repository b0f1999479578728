// tests/support/shell_romdisk.h -- a folder with stand-in pictures for start-up and the screens
#pragma once
#include <string>

// Makes a fresh scratch folder holding romdisk/ with every picture the game
// reads (sheet, title, level-cleared pictures, nine backgrounds), each a plain
// white 640x480 picture stored as BMP under its .png name; no sounds. White is
// the sheet's transparent colour, so no sprite has a solid pixel and nothing
// touches. Returns the folder (the one to start the game in).
std::string shell_romdisk_make(const std::string &name);
