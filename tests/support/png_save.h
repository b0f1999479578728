// tests/support/png_save.h -- PNG files written by the tests themselves, uncompressed
#pragma once
#include <SDL/SDL.h>
#include <string>

// Writes a PNG of w x h pixels from its rows (each row's bytes
// without the filter byte) with the given bit depth and colour type, in
// stored (uncompressed) deflate blocks. Aborts if the file cannot be written.
void png_file_write(const std::string &path, int w, int h, int bit_depth, int colour_type,
                    const std::string &rows);

// Saves any surface as a 24-bit RGB PNG, the format the game's pictures have.
void png_save(SDL_Surface *surface, const std::string &path);
