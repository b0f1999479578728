// tests/support/bad_content.cpp -- romdisk copies with one file broken, the real game run on them, and broken files made to order
#include "tests/support/bad_content.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <vector>

#include "tests/support/game_child.h"
#include "tests/support/headless.h"
#include "tests/support/png_save.h"

void bad_content_text_write(const std::string &path, const std::string &text)
{
    if (!file_write(path, text))
        abort();
}

std::string bad_content_scratch(const std::string &name)
{
    const char *suffix = getenv("BALLBURST_SCRATCH_SUFFIX");
    return scratch_dir(suffix ? name + suffix : name);
}

std::string bad_content_romdisk_copy(const std::string &name)
{
    std::string dir = bad_content_scratch(name);
    std::string command = "cp -r '" BALLBURST_GAME_DIR "/romdisk' '" + dir + "/romdisk'";
    if (system(command.c_str()) != 0)
        abort();
    return dir;
}

BadContentRun bad_content_game_run(const std::string &dir, bool terminate, int timeout_ms)
{
    return game_child_run(dir, "dummy", terminate, timeout_ms);
}

// --- files made to order -----------------------------------------------------

void bad_content_wav_write(const std::string &path, const BadWav &w)
{
    bad_content_text_write(path, wav_bytes(w, std::string(w.data_bytes, w.bits == 8 ? '\x80' : '\0')));
}

void bad_content_png_write_grey(const std::string &path, int w, int h)
{
    // Every row: alternating stripes, so the picture is not blank.
    int row_bytes = (w + 7) / 8;
    std::string rows;
    rows.reserve((size_t)row_bytes * h);
    for (int y = 0; y < h; y++)
        rows += std::string(row_bytes, (y / 16) % 2 ? '\xF0' : '\x0F');
    png_file_write(path, w, h, 1, 0, rows);   // 1 bit per pixel, greyscale
}
