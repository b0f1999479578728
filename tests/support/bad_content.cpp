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
    FILE *f = fopen(path.c_str(), "wb");
    if (!f)
        abort();
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
}

std::string bad_content_scratch(const std::string &name)
{
    const char *suffix = getenv("BALLBURST_SCRATCH_SUFFIX");
    return scratch_dir(suffix ? name + suffix : name);
}

std::string bad_content_romdisk_copy(const std::string &name)
{
    std::string dir = bad_content_scratch(name);
    std::string command = "cp -r '" BALLBURST_SOURCE_DIR "/romdisk' '" + dir + "/romdisk'";
    if (system(command.c_str()) != 0)
        abort();
    return dir;
}

BadContentRun bad_content_game_run(const std::string &dir, bool terminate, int timeout_ms)
{
    return game_child_run(dir, "dummy", terminate, timeout_ms);
}

// --- files made to order -----------------------------------------------------

static void put16(std::string &s, uint32_t v)
{
    s += (char)(v & 0xFF);
    s += (char)((v >> 8) & 0xFF);
}

static void put32(std::string &s, uint32_t v)
{
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

void bad_content_wav_write(const std::string &path, const BadWav &w)
{
    int align = w.block_align >= 0 ? w.block_align : w.channels * w.bits / 8;
    std::string fmt;
    put16(fmt, w.format);
    put16(fmt, w.channels);
    put32(fmt, w.rate);
    put32(fmt, (uint32_t)((uint64_t)w.rate * (uint32_t)align));
    put16(fmt, (uint32_t)align);
    put16(fmt, w.bits);
    put16(fmt, 0);  // the extension size of a longer format chunk
    int fmt_bytes = w.fmt_bytes >= 0 ? w.fmt_bytes : (int)(w.fmt_size < 18 ? w.fmt_size : 18);
    fmt.resize(fmt_bytes);

    std::string body = "WAVE";
    body += "fmt ";
    put32(body, w.fmt_size);
    body += fmt;
    body += "data";
    put32(body, w.data_claim >= 0 ? (uint32_t)w.data_claim : (uint32_t)w.data_bytes);
    body += std::string(w.data_bytes, w.bits == 8 ? '\x80' : '\0');
    std::string file = "RIFF";
    put32(file, (uint32_t)body.size());
    bad_content_text_write(path, file + body);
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
